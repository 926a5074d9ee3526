#pragma once

#include "client/view/dialogs/dialog_window.h"

#include <QLabel>
#include <QScrollArea>
#include <vector>

namespace kesto::view {

struct PictureTables;

// frmRules: the rules of the game (core/rules/rules_guide.h), scrollable,
// with the cards of every example drawn from the hand's card faces. Sized by
// the display scale like the table it opens over.
class RulesWindow : public DialogWindow {
    Q_OBJECT
public:
    RulesWindow(const PictureCatalogue& catalogue, const PictureTables& tables, double scale);

    QScrollArea* scroller = nullptr;
    ImageElement* Image1 = nullptr; // close
    std::vector<QLabel*> titles;    // one per section
    std::vector<QLabel*> texts;     // every paragraph, in order
    std::vector<QLabel*> pictures;  // the cards of every example, in order
};

} // namespace kesto::view
