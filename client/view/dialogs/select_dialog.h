#pragma once

#include "client/view/dialogs/dialog_window.h"

#include <QLabel>
#include <array>

namespace kesto::view {

// frmSelect: the readings of a selection with wild cards, four to a page.
class SelectDialog : public DialogWindow {
    Q_OBJECT
public:
    SelectDialog(const PictureCatalogue& catalogue, double scale);

    std::array<QLabel*, 9> lbSelect{};
    ImageElement* imgnext = nullptr;
    QLabel* lbNext = nullptr;
    ImageElement* imgCancel = nullptr;
    QLabel* lbCancel = nullptr;
    ImageElement* Pic1 = nullptr; // the background used at the small scale
};

} // namespace kesto::view
