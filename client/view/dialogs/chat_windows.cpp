/*
 * Builds the two chat dialogs on top of DialogWindow, whose background picture has already sized
 * the window when these constructors run. Every place is therefore taken from width() and
 * height(). The talk window holds one history list. The phrase window holds two phrase lists in
 * the same rectangle under the title strip, and only the first starts visible. Each window puts a
 * white × label in its top-right corner.
 */
#include "client/view/dialogs/chat_windows.h"

#include "client/view/dialogs/score_panels.h"
#include "client/view/layout/display_scale.h"
#include "client/view/pictures/picture_catalogue.h"
#include "client/view/widgets/image_element.h"
#include "client/view/widgets/text_label.h"

namespace kesto::view {
namespace {

QLabel* PlaceCloseLabel(DialogWindow& window) {
    QLabel* close = MakeTextLabel(&window, QStringLiteral("Label1"), -1, 14, Qt::white);
    close->setText(QStringLiteral("×"));
    close->setAlignment(Qt::AlignCenter);
    // The 20×20 box sits 4 pixels in from the right edge, so a 300-wide window puts it at x 276.
    close->setGeometry(window.width() - 24, 2, 20, 20);
    close->setCursor(Qt::PointingHandCursor);
    return close;
}

// Below the title strip of the background picture.
QRect ListPlace(const QWidget& window) {
    return {12, 36, window.width() - 24, window.height() - 46};
}

} // namespace

TalkWindow::TalkWindow(const PictureCatalogue& catalogue)
    : DialogWindow(catalogue, QStringLiteral("Talk"), pictures::kTalk,
                   {.topmost = true, .translucent = true}) {
    Pic1 = &Background();
    Text1 = MakePanelList(this, QStringLiteral("Text1"), -1, ListPlace(*this));
    Text1->setWordWrap(false);
    Label1 = PlaceCloseLabel(*this);
}

PhraseWindow::PhraseWindow(const PictureCatalogue& catalogue, double scale)
    : DialogWindow(catalogue, QStringLiteral("huifu"), pictures::kPhrases,
                   {.topmost = true, .translucent = true}) {
    SetBuiltScale(scale);
    Pic1 = &Background();
    List1 = MakePanelList(this, QStringLiteral("List1"), -1, ListPlace(*this));
    List2 = MakePanelList(this, QStringLiteral("List2"), -1, ListPlace(*this));
    // The 12-point font is set only at scales that don't use large pictures; otherwise the lists
    // keep the 12-pixel font MakePanelList gives them.
    if (!UsesLargePictures(scale)) {
        for (QListWidget* list : {List1, List2}) {
            QFont font = list->font();
            font.setPointSize(12);
            list->setFont(font);
        }
    }
    // List2 shares List1's rectangle, so it starts hidden to leave List1 alone on view.
    List2->hide();
    Label1 = PlaceCloseLabel(*this);
}

} // namespace kesto::view
