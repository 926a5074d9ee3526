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

    // The profile of the seat at screen position `position`: placed at
    // `place` (screen pixels), filled and shown.
    void ShowProfileOf(int position, QPoint place, const std::array<QString, kRows>& values);
    // The position whose profile shows; -1 while the pop-up is hidden.
    int ShownPosition() const;
    // The pointer left the portrait of `position`: its profile goes.
    void HideProfileOf(int position);

    std::array<QLabel*, kRows> captions{};
    std::array<QLabel*, kRows> Inf{}; // values, sized to their text

private:
    int position_ = -1;
};

} // namespace kesto::view
