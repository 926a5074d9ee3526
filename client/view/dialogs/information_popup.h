#pragma once

#include "client/view/dialogs/dialog_window.h"

#include <QLabel>
#include <array>

namespace kesto::view {

// Information: one player's profile while the pointer rests on a portrait.
class InformationPopup : public DialogWindow {
    Q_OBJECT
public:
    explicit InformationPopup(const PictureCatalogue& catalogue);

    static constexpr int kRows = 9;

    // One player's values, row by row, each label sized to its text.
    void SetValues(const std::array<QString, kRows>& values);

    std::array<QLabel*, kRows> captions{};
    std::array<QLabel*, kRows> Inf{}; // values, sized to their text
};

} // namespace kesto::view
