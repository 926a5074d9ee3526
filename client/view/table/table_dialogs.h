#pragma once

#include "client/view/dialogs/chat_windows.h"
#include "client/view/dialogs/exit_dialogs.h"
#include "client/view/dialogs/information_popup.h"
#include "client/view/dialogs/rules_window.h"
#include "client/view/dialogs/score_panels.h"
#include "client/view/dialogs/select_dialog.h"
#include "client/view/dialogs/settings_windows.h"

#include <array>

namespace kesto::view {

struct PictureTables;

// The small windows that belong to the table, by the behaviour's names.
// Built before the table window, which hides and shows them.
struct TableDialogs {
    TableDialogs(const PictureCatalogue& catalogue, const PictureTables& tables, double scale)
        : frmSelect(catalogue, scale), frmExit(catalogue), frmOtherExit(catalogue),
          Score(catalogue), Hero(catalogue), Information(catalogue), Talk(catalogue),
          huifu(catalogue, scale), VosSet(catalogue, tables), FrmDialect(catalogue),
          frmRules(catalogue, tables, scale) {
        ScaleWithTable(scale);
    }

    // Every small window takes the table's scale: those built at their
    // design size when the table is built, all of them when it is laid out
    // again at another scale.
    void ScaleWithTable(double scale) {
        for (DialogWindow* window : Windows()) {
            window->ScaleWithTable(scale);
        }
    }

    void RepaintAll() {
        for (QWidget* window : Windows()) {
            window->update();
            for (QWidget* child : window->findChildren<QWidget*>()) {
                child->update();
            }
        }
    }

    std::array<DialogWindow*, 11> Windows() {
        return {&frmSelect, &frmExit, &frmOtherExit, &Score,      &Hero,    &Information,
                &Talk,      &huifu,   &VosSet,       &FrmDialect, &frmRules};
    }

    SelectDialog frmSelect;
    ExitDialog frmExit;
    NoticeDialog frmOtherExit;
    ScorePanel Score;
    HeroPanel Hero;
    InformationPopup Information;
    TalkWindow Talk;
    PhraseWindow huifu;
    SettingsWindow VosSet;
    DialectWindow FrmDialect;
    RulesWindow frmRules;
};

} // namespace kesto::view
