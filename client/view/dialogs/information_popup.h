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

    std::array<QLabel*, 9> captions{};
    std::array<QLabel*, 9> Inf{}; // values, sized to their text
};

} // namespace kesto::view
