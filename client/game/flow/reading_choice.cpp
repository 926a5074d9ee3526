/*
 * Connects the reading chooser's labels and image buttons to their handlers and plays the reading
 * that is clicked. One event filter, owned by the dialog, turns a left-button release on a reading
 * label into that label's index. Page, cancel and hover signals go to the readings_dialog
 * functions. OnReadingChosen reads the raised cards again and checks the chosen reading against
 * the table before sending it.
 */
#include "client/game/flow/reading_choice.h"

#include "client/displays/table_displays.h"
#include "client/game/flow/play_action.h"
#include "client/game/flow/readings_dialog.h"
#include "client/view/table/table_view.h"
#include "client/view/widgets/image_element.h"
#include "core/rules/play.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace kesto::game {

namespace {

// The reading labels are plain text labels: a left click on one chooses it.
class ReadingClicks final : public QObject {
public:
    ReadingClicks(session::ClientContext& ctx, QObject* parent) : QObject(parent), ctx_(ctx) {}

protected:
    // Only a left-button release on one of the reading labels is taken; every other event goes on
    // to the base filter.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            const int k = ReadingLabelIndex(ctx_, watched);
            if (k >= 0) {
                OnReadingChosen(ctx_, k);
                // Returning true consumes the release, so the label itself never sees it.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    session::ClientContext& ctx_;
};

} // namespace

void ConnectReadingsDialog(session::ClientContext& ctx) {
    view::SelectDialog& dialog = ctx.view.dialogs.frmSelect;
    // Parented to the dialog, so Qt deletes it with the dialog; one filter instance serves all
    // nine labels.
    auto* clicks = new ReadingClicks(ctx, &dialog);
    for (QLabel* label : dialog.lbSelect) {
        label->installEventFilter(clicks);
    }
    // The lambdas hold ctx by reference, so the context has to outlive the dialog.
    QObject::connect(dialog.imgnext, &view::ImageElement::Clicked, &dialog,
                     [&ctx] { OnReadingsPage(ctx); });
    QObject::connect(dialog.imgCancel, &view::ImageElement::Clicked, &dialog,
                     [&ctx] { OnReadingsCancel(ctx); });
    QObject::connect(dialog.imgnext, &view::ImageElement::MouseMoved, &dialog,
                     [&ctx](QPoint) { OnReadingsPointer(ctx, ReadingsPointer::NextButton); });
    QObject::connect(dialog.imgCancel, &view::ImageElement::MouseMoved, &dialog,
                     [&ctx](QPoint) { OnReadingsPointer(ctx, ReadingsPointer::CancelButton); });
    QObject::connect(&dialog.Background(), &view::ImageElement::MouseMoved, &dialog,
                     [&ctx](QPoint) { OnReadingsPointer(ctx, ReadingsPointer::Background); });
}

void OnReadingChosen(session::ClientContext& ctx, int k) {
    // Drops stale clicks: a closed chooser, an index past the readings, or a label disabled
    // because its page is hidden.
    if (!ReadingOffered(ctx, k)) {
        return;
    }
    model::TableState& t = ctx.records.table;
    ctx.view.window.setEnabled(true);
    ctx.view.dialogs.Score.hide();
    ctx.view.dialogs.Hero.hide();
    // The main window took no input while the chooser was open, so the
    // raised cards are still the ones the readings were made of.
    const rules::Selection selection = CurrentSelection(ctx);
    // The label index is the entry index, because OpenReadingsDialog captioned label k from entry
    // k.
    const rules::Reading reading = t.readings.entries[static_cast<std::size_t>(k)];
    if (ReadingPlayable(ctx, reading)) {
        SendReading(ctx, reading, selection);
    } else {
        ctx.displays.invalidPlay.ShowAgain();
    }
    // Runs on both outcomes, so an unplayable choice also closes the chooser and leaves the cards
    // raised.
    CloseReadingsDialog(ctx);
}

} // namespace kesto::game
