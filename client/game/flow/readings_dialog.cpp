/*
 * Lays out, fills, pages and closes the reading chooser. The readings are copied into TableState,
 * where later clicks and page turns find them. OpenReadingsDialog places up to nine labels on two
 * pages, captions them, shows page 1 and disables the main window. OnReadingsPage switches pages,
 * and CloseReadingsDialog enables the main window again. The page on show is never stored; it is
 * read from the page label's caption. Hover flags keep the button pictures from being reloaded on
 * every mouse move.
 */
#include "client/game/flow/readings_dialog.h"

#include "client/displays/table_displays.h"
#include "client/view/table/table_view.h"
#include "client/view/widgets/image_element.h"
#include "client/view/widgets/show_picture.h"
#include "core/rules/play.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <cmath>

namespace kesto::game {

namespace {

// Page 1 holds labels 0 to 3 and page 2 holds labels 4 to 8, so page 2 can carry five entries.
constexpr int kPerPage = 4;
constexpr int kLabels = 9;
// Rows stand 1.2 label heights apart.
constexpr double kRowStep = 1.2;
constexpr int kNextPicture = 890;
constexpr int kNextHoverPicture = 891;
constexpr int kCancelPicture = 892;
constexpr int kCancelHoverPicture = 893;
constexpr int kPreviousPicture = 894;
constexpr int kPreviousHoverPicture = 895;

const QString kNextCaption = QStringLiteral("下一页");
const QString kPreviousCaption = QStringLiteral("上一页");

view::SelectDialog& Dialog(session::ClientContext& ctx) {
    return ctx.view.dialogs.frmSelect;
}

QLabel* Label(view::SelectDialog& dialog, int k) {
    return dialog.lbSelect[static_cast<std::size_t>(k)];
}

// Page state lives only in this caption: any other text on lbNext makes every check read as page
// 2.
bool OnFirstPage(view::SelectDialog& dialog) {
    return dialog.lbNext->text() == kNextCaption;
}

void SetEntries(view::SelectDialog& dialog, int from, int to, bool shown) {
    // The upper bound is clamped to the label count, so callers may pass a reading count as `to`.
    for (int k = from; k < to && k < kLabels; ++k) {
        Label(dialog, k)->setEnabled(shown);
        Label(dialog, k)->setVisible(shown);
    }
}

void ShowPicture(view::SelectDialog& dialog, view::ImageElement& target, int id) {
    view::ShowResourcePicture(dialog.Catalogue(), id, target);
}

// Page 2 starts again at the top of page 1; with nine readings it starts one
// row higher so that its five entries fit.
void PlaceEntries(view::SelectDialog& dialog, int readingCount) {
    const QRect first = Label(dialog, 0)->geometry();
    const double step = kRowStep * first.height();
    // Example with nine readings: label 4 gets row -1 (one step above label 0) and label 8 gets
    // row 3. With eight readings, label 4 lines up with label 0 at row 0.
    const int pageTwoShift = readingCount == kLabels ? -1 : 0;
    for (int k = 1; k < kLabels; ++k) {
        const int row = k < kPerPage ? k : k - kPerPage + pageTwoShift;
        QLabel* label = Label(dialog, k);
        label->setEnabled(false);
        label->hide();
        // Each row is one step of 1.2 label heights below label 0, rounded to whole pixels.
        label->setGeometry(first.left(), static_cast<int>(std::lround(first.top() + row * step)),
                           first.width(), first.height());
    }
    // Label 0 keeps its own geometry and, like the rest, starts hidden; SetEntries then shows the
    // page.
    Label(dialog, 0)->setEnabled(false);
    Label(dialog, 0)->hide();
}

} // namespace

void OpenReadingsDialog(session::ClientContext& ctx, const rules::Readings& readings,
                        const rules::Selection& selection) {
    model::TableState& t = ctx.records.table;
    view::SelectDialog& dialog = Dialog(ctx);
    t.readings = readings;
    // Readings past the ninth have no label and cannot be chosen.
    const int count = std::min(readings.count, kLabels);
    t.readingsNextHover = false;
    t.readingsCancelHover = false;

    PlaceEntries(dialog, count);
    const bool twoPages = count >= kPerPage;
    dialog.imgnext->setVisible(twoPages);
    dialog.lbNext->setText(kNextCaption);
    dialog.lbNext->setEnabled(twoPages);
    ShowPicture(dialog, *dialog.imgnext, kNextPicture);
    ShowPicture(dialog, *dialog.imgCancel, kCancelPicture);

    for (int k = 0; k < count; ++k) {
        Label(dialog, k)->setText(QString::fromStdString(rules::ReadingCaption(
            readings.entries[static_cast<std::size_t>(k)], selection.Cards())));
    }
    SetEntries(dialog, 0, std::min(count, kPerPage), true);
    // With the main window disabled, the raised cards cannot change while the chooser is open;
    // OnReadingChosen relies on that.
    ctx.view.window.setEnabled(false);
    dialog.CentreOver(ctx.view.window);
    dialog.show();
    dialog.raise();
}

bool ReadingsDialogOpen(const session::ClientContext& ctx) {
    return ctx.view.dialogs.frmSelect.isVisible();
}

void CloseReadingsDialog(session::ClientContext& ctx) {
    // Enables the main window only when it is disabled, so closing an already closed chooser
    // changes nothing but the hide.
    if (!ctx.view.window.isEnabled()) {
        ctx.view.window.setEnabled(true);
    }
    Dialog(ctx).hide();
}

bool ReadingOffered(session::ClientContext& ctx, int k) {
    view::SelectDialog& dialog = Dialog(ctx);
    // The isEnabled check refuses labels on the hidden page, because SetEntries disables those.
    return ReadingsDialogOpen(ctx) && k >= 0 &&
           k < std::min(ctx.records.table.readings.count, kLabels) && Label(dialog, k)->isEnabled();
}

int ReadingLabelIndex(session::ClientContext& ctx, const QObject* object) {
    view::SelectDialog& dialog = Dialog(ctx);
    for (int k = 0; k < kLabels; ++k) {
        if (object == Label(dialog, k)) {
            return k;
        }
    }
    return -1;
}

void OnReadingsPage(session::ClientContext& ctx) {
    view::SelectDialog& dialog = Dialog(ctx);
    const int count = std::min(ctx.records.table.readings.count, kLabels);
    if (!ReadingsDialogOpen(ctx) || dialog.imgnext->isHidden()) {
        return;
    }
    // Page 1 turns to page 2: the caption and picture become the previous-page ones, labels 0 to 3
    // go and labels 4 up to the reading count come up. The other branch reverses this.
    if (OnFirstPage(dialog)) {
        dialog.lbNext->setText(kPreviousCaption);
        ShowPicture(dialog, *dialog.imgnext, kPreviousPicture);
        SetEntries(dialog, 0, kPerPage, false);
        SetEntries(dialog, kPerPage, count, true);
    } else {
        dialog.lbNext->setText(kNextCaption);
        ShowPicture(dialog, *dialog.imgnext, kNextPicture);
        SetEntries(dialog, kPerPage, count, false);
        SetEntries(dialog, 0, std::min(count, kPerPage), true);
    }
}

void OnReadingsCancel(session::ClientContext& ctx) {
    CloseReadingsDialog(ctx);
}

void OnReadingsPointer(session::ClientContext& ctx, ReadingsPointer where) {
    model::TableState& t = ctx.records.table;
    view::SelectDialog& dialog = Dialog(ctx);
    switch (where) {
    case ReadingsPointer::NextButton:
        // The picture is loaded once on entry; only a move over the background clears the flag and
        // restores it.
        if (!t.readingsNextHover) {
            t.readingsNextHover = true;
            ShowPicture(dialog, *dialog.imgnext,
                        OnFirstPage(dialog) ? kNextHoverPicture : kPreviousHoverPicture);
        }
        break;
    case ReadingsPointer::CancelButton:
        if (!t.readingsCancelHover) {
            t.readingsCancelHover = true;
            ShowPicture(dialog, *dialog.imgCancel, kCancelHoverPicture);
        }
        break;
    case ReadingsPointer::Background:
        if (t.readingsNextHover) {
            t.readingsNextHover = false;
            // The restored picture matches the page on show, because the same button serves as
            // both next and previous.
            ShowPicture(dialog, *dialog.imgnext,
                        OnFirstPage(dialog) ? kNextPicture : kPreviousPicture);
        }
        if (t.readingsCancelHover) {
            t.readingsCancelHover = false;
            ShowPicture(dialog, *dialog.imgCancel, kCancelPicture);
        }
        break;
    }
}

} // namespace kesto::game
