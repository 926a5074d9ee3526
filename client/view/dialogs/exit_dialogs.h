#pragma once

#include "client/view/dialogs/dialog_window.h"

#include <QLabel>

namespace kesto::view {

// frmExit: leave the table or stay. Its background and its sentence tell
// whether a hand runs and what leaving then costs.
class ExitDialog : public DialogWindow {
    Q_OBJECT
public:
    explicit ExitDialog(const PictureCatalogue& catalogue);

    // The first background while no hand runs, the second while one does,
    // each with the sentence that says what leaving does then.
    void ShowTableState(bool handRunning);

    QLabel* lblLeave = nullptr;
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
