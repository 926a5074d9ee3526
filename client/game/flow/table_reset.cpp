/*
 * Returns the table to its waiting look between hands. It hides the last hand's pictures, buttons
 * and animations, puts the play buttons and bomb animation back in their scaled places, and
 * empties every seat's played-cards record. It also resets the hand's view flags and counters in
 * the table state. It leaves the seats' own records alone; ResetTableAndSeats pairs this with
 * ClearSeats.
 */
#include "client/game/flow/table_reset.h"

#include "client/displays/table_displays.h"
#include "client/model/table_records.h"
#include "client/view/layout/display_scale.h"
#include "client/view/table/table_view.h"
#include "client/view/widgets/animated_gif.h"
#include "client/view/widgets/image_element.h"

#include <QLabel>

namespace kesto::game {

namespace {

constexpr int kPlayButtonsLeft = 400;
constexpr double kPlayButtonStep = 1.3; // widths of button 0 between two buttons
constexpr int kBombSize = 225;
constexpr int kBombLeft = 400;
constexpr int kBombTop = 280;

// Button 0 goes to the scaled left edge and keeps its height; buttons 1 and 2 each stand 1.3 of
// button 0's width right of the one before. With width 80 and button 0 at 400, they land at 400,
// 504 and 608.
void PlaceMainPlayButtons(view::TableView& view) {
    auto& op = view.window.Elements().buttons.Operation;
    const int width = op[0]->width();
    op[0]->move(view::ScaledLength(kPlayButtonsLeft, view.scale), op[0]->y());
    op[1]->move(op[0]->x() + static_cast<int>(kPlayButtonStep * width), op[1]->y());
    op[2]->move(op[1]->x() + static_cast<int>(kPlayButtonStep * width), op[2]->y());
}

// Each seat's record becomes a default-constructed PlayedCards, so no shown, former or wild-frame
// entries carry into the next hand.
void ClearPlayBookkeeping(model::TableState& table) {
    for (model::PlayedCards& played : table.played) {
        played = model::PlayedCards{};
    }
}

} // namespace

void ResetTable(session::ClientContext& ctx) {
    model::TableState& t = ctx.records.table;
    view::TableView& view = ctx.view;
    view::TableElements& e = view.window.Elements();
    displays::TableDisplays& d = ctx.displays;
    const double s = view.scale;

    t.dealReceived = false;
    e.cards.imgDipaiTask->hide();
    PlaceMainPlayButtons(view);

    // Besides hiding the bomb animation, this drops its frames and restores its scaled 225-pixel
    // square at (400, 280), wherever the last hand placed it.
    view::AnimatedGifControl* bomb = e.information.bombPlayer;
    bomb->hide();
    bomb->ClearAnimatedGIF();
    bomb->setGeometry(view::ScaledLength(kBombLeft, s), view::ScaledLength(kBombTop, s),
                      view::ScaledLength(kBombSize, s), view::ScaledLength(kBombSize, s));
    d.bankerMarker.Clear();
    d.played.HideRemaining();
    for (view::AnimatedGifControl* lamp : e.seats.Waring) {
        lamp->ClearAnimatedGIF();
        lamp->hide();
    }
    d.bidBubbles.HideAll();
    view.dialogs.Talk.hide();
    view.dialogs.huifu.hide();

    // The anchors are set for the current scale, so the next hand's pictures are laid out from
    // them.
    model::SetInitialLayoutAnchors(t, s);
    // The hand's pictures, the stacks, the deck and the flying card.
    d.hand.Reset();
    d.bottomCards.Hide();

    for (view::ImageElement* button : e.buttons.Operation) {
        button->hide();
    }
    d.bidButtons.HideAll();
    d.stakes.Hide();
    d.wildRank.Hide();
    d.clock.Hide();

    ClearPlayBookkeeping(t);
    for (view::ImageElement* frame : e.cards.imgVrkuang) {
        frame->hide();
    }
    for (view::ImageElement* marker : e.cards.imgVorla) {
        marker->hide();
    }
    // Resets the hand's view flags and counters together, so that no bubble, bid or doubling state
    // from the last hand reaches the next one.
    t.skipNextPassBubble = true;
    t.bubblePosition = 0;
    t.timeoutCountingOff = false;
    t.biddingPhase = false;
    t.offeredBidKind = 0;
    t.handDoublings = 0;
    t.bombsThisHand = 0;
    t.bubbleImageIndex = 0;

    QFont font = e.information.lblBeishu->font();
    // The multiplier label's font is 18 points with large pictures and 12 otherwise, before
    // SetFontSize adjusts it for the scale.
    font.setPointSizeF(view::SetFontSize(view::UsesLargePictures(s) ? 18 : 12, s));
    e.information.lblBeishu->setFont(font);
    e.buttons.Bank->show();
    e.buttons.Bank->raise();
    for (QLabel* rule : e.information.lbfont) {
        rule->hide();
    }
    // Before the visit's first hand the hand list has no totals to show.
    if (ctx.records.settlement.handCounter == 0) {
        d.settlementPanel.ClearTotals();
    }
    // With no wealth on record, the label reads "1" and the wealth display stays hidden.
    if (ctx.records.session.latestWealth == 0) {
        e.information.lbwealth->setText(QStringLiteral("1"));
        d.wealth.Hide();
    }
    t.nextHandImage = 0;
    // Set to -1 so that the next play has nothing marked for clearing.
    t.clearOnNextPlay = -1;
}

// The table is reset before the seats are cleared.
void ResetTableAndSeats(session::ClientContext& ctx) {
    ResetTable(ctx);
    model::ClearSeats(ctx.records.table, ctx.records.session);
}

} // namespace kesto::game
