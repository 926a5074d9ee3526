#pragma once

#include "client/view/dialogs/chat_windows.h"
#include "client/view/dialogs/exit_dialogs.h"
#include "client/view/dialogs/information_popup.h"
#include "client/view/dialogs/rules_window.h"
#include "client/view/dialogs/score_panels.h"
#include "client/view/dialogs/select_dialog.h"
#include "client/view/dialogs/settings_windows.h"

#include <initializer_list>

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
        // The windows built at their design size take the table's scale;
        // the select, phrase and rules windows lay themselves out at it.
        for (DialogWindow* window :
             std::initializer_list<DialogWindow*>{&frmExit, &frmOtherExit, &Score, &Hero,
                                                  &Information, &Talk, &VosSet, &FrmDialect}) {
            window->ScaleWithTable(scale);
        }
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
