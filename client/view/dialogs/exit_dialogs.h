#pragma once

#include "client/view/dialogs/dialog_window.h"

#include <QLabel>

namespace kesto::view {

// frmExit: leave the table or stay. Its background tells whether a hand runs.
class ExitDialog : public DialogWindow {
    Q_OBJECT
public:
    explicit ExitDialog(const PictureCatalogue& catalogue);

    // The first background while no hand runs, the second while one does.
    void ShowBackgroundFor(bool handRunning);

    ImageElement* pbCloseMe = nullptr;
    ImageElement* pbCancel = nullptr;
};

// frmOtherExit: the notice dialog with its text and two buttons.
class NoticeDialog : public DialogWindow {
    Q_OBJECT
public:
    explicit NoticeDialog(const PictureCatalogue& catalogue);

    QLabel* Label1 = nullptr;
    ImageElement* imgOK = nullptr;
    ImageElement* imgCancel = nullptr;
};

} // namespace kesto::view
