#pragma once

#include "client/view/dialogs/dialog_window.h"

#include <QLabel>
#include <QListWidget>

namespace kesto::view {

// Talk: the chat history.
class TalkWindow : public DialogWindow {
    Q_OBJECT
public:
    explicit TalkWindow(const PictureCatalogue& catalogue);

    QListWidget* Text1 = nullptr;
    ImageElement* Pic1 = nullptr; // the background
    QLabel* Label1 = nullptr;     // close
};

// huifu: the two lists of stock phrases.
class PhraseWindow : public DialogWindow {
    Q_OBJECT
public:
    PhraseWindow(const PictureCatalogue& catalogue, double scale);

    QListWidget* List1 = nullptr;
    QListWidget* List2 = nullptr;
    ImageElement* Pic1 = nullptr; // the background
    QLabel* Label1 = nullptr;     // close
};

} // namespace kesto::view
