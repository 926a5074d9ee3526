#include "client/game/flow/bidding.h"

#include "client/displays/table_displays.h"
#include "client/game/flow/countdown_start.h"
#include "client/game/flow/game_flow_errors.h"
#include "client/game/panel_windows.h"
#include "client/session/connection.h"
#include "client/view/table/table_view.h"
#include "core/protocol/messages/bidding_messages.h"
#include "core/protocol/seats.h"

#include <algorithm>

namespace kesto::game {

namespace {

constexpr std::int16_t kBidSeconds = 10;
constexpr std::int16_t kHiddenBidSeconds = 1;

int PositionOf(const session::ClientContext& ctx, std::uint8_t mask) {
    return protocol::PositionOf(mask, ctx.records.table.seats[0].seatMask);
}

// The word a bidder said: the one the previous bid state offered it. A
// client that joined the bidding late knows only the current stage, where a
// kick is offered after a grab.
int SpokenBidWord(const model::TableState& t, const protocol::BidStateMessage& m) {
    if (t.offeredBidKind >= protocol::kBidCall && t.offeredBidKind <= protocol::kBidKick) {
        return t.offeredBidKind;
    }
    if (!m.BiddingOver() && m.bidKind == protocol::kBidKick) {
        return protocol::kBidGrab;
    }
    return m.bidKind;
}

void ShowBidBubble(session::ClientContext& ctx, const protocol::BidStateMessage& m) {
    model::TableState& t = ctx.records.table;
    ctx.transport.timers.Arm(net::Slot::BubbleTimer);
    const int p = PositionOf(ctx, m.actingSeatMask);
    if (t.bubblePosition != p) {
        ctx.displays.bidBubbles.Hide(t.bubblePosition);
    }
    t.bubblePosition = static_cast<std::int16_t>(p);
    const int word = SpokenBidWord(t, m);
    // The bubbles follow the table's colour set (the settings window).
    const bool blue = ctx.view.window.BlueColourSet();
    if (p == 0) {
        ctx.displays.bidBubbles.ShowOwn(word, blue);
        return;
    }
    const int index = displays::BidBubbles::PictureIndex(p, word, blue);
    t.bubbleImageIndex = static_cast<std::int16_t>(index);
    ctx.displays.bidBubbles.Show(p, index);
}

// The banker's own client: the bottom cards join the hand and the hand is
// arranged again, wild cards first. The two cards come up raised so the
// player sees which ones they were.
void TakeBottomCards(session::ClientContext& ctx, const protocol::BankerMessage& m) {
    model::SeatState& own = ctx.records.table.seats[0];
    view::HandDisplay& hand = ctx.displays.hand;
    for (int i = 0; i < 2; ++i) {
        const int slot = own.cardCount + i;
        own.Slot(slot) = {m.bottomCards[static_cast<std::size_t>(i)],
                          static_cast<std::int16_t>(slot)};
        if (!hand.ShowArrivedCardRaised(slot)) {
            throw CorruptedHandError("a bottom card has no face");
        }
    }
    own.cardCount = static_cast<std::int16_t>(own.cardCount + 2);
    ctx.records.table.nextHandImage = own.cardCount;
    if (!hand.ArrangeHandByRank(0, own.cardCount, true, 0)) {
        throw CorruptedHandError("a bottom card has no face");
    }
    ctx.records.table.arrangedByRank = true;
    std::array<bool, 2> raised{};
    for (int k = 0; k < own.cardCount; ++k) {
        for (std::size_t i = 0; i < 2; ++i) {
            if (!raised[i] && own.Slot(k).card == m.bottomCards[i]) {
                raised[i] = hand.RaisePosition(k);
                break;
            }
        }
    }
}

// The own bid turn ends: answered, or passed over by the server.
void CloseOwnBidTurn(session::ClientContext& ctx) {
    ctx.records.table.myBidPending = false;
    ctx.displays.bidButtons.HideAll();
}

} // namespace

void HandleBidState(session::ClientContext& ctx, const protocol::MessageBuffer& message) {
    const protocol::BidStateMessage m = protocol::ReadBidState(message);
    model::TableState& t = ctx.records.table;
    net::SoftTimers& timers = ctx.transport.timers;
    timers.Disarm(net::Slot::BidCountdown);
    timers.Disarm(net::Slot::TurnCountdown);
    // The bidding moved on, with or without the own answer (the server's
    // clock may run out first): the buttons go until it is the own turn
    // again, so no bid can be sent out of turn.
    CloseOwnBidTurn(ctx);
    t.biddingPhase = true;
    ctx.displays.clock.LoadAnimationOnce();

    if (m.MadeBid()) {
        ShowBidBubble(ctx, m);
        // Every word said doubles the stake.
        ++t.handDoublings;
        ctx.displays.stakes.ShowDoubling(t.handDoublings, displays::StakeDisplay::Cause::Bid);
    }
    t.offeredBidKind = m.BiddingOver() ? 0 : m.bidKind;
    if (m.BiddingOver()) {
        return; // the banker message follows
    }
    const int next = PositionOf(ctx, m.NextBidderMask());
    t.countdownSeconds = t.hiddenBidMode ? kHiddenBidSeconds : kBidSeconds;
    if (next != 0) {
        ctx.displays.clock.PlaceAt(next);
        t.myPlayTurn = false;
        StartTurnCountdown(ctx);
    } else {
        StepAsideForTheGame(ctx);
        ctx.displays.bidButtons.Offer(m.bidKind);
        ctx.displays.clock.PlaceAt(0);
        StartBidCountdown(ctx);
        t.myBidPending = true;
    }
    ctx.displays.clock.Show(t.countdownSeconds);
}

void SendOwnBid(session::ClientContext& ctx, bool bid) {
    CloseOwnBidTurn(ctx);
    ctx.displays.clock.Hide();
    ctx.transport.timers.Disarm(net::Slot::BidCountdown);
    session::EnqueueMessage(ctx, protocol::BuildBid({ctx.records.table.seats[0].seatMask, bid}));
}

void OnBidButton(session::ClientContext& ctx, int index) {
    // Only an offered turn is answered: a click that was already on its way
    // when the bidding moved on sends nothing.
    if (!ctx.records.session.countdownsActive || !ctx.records.table.myBidPending || index < 0 ||
        index > displays::BidButtons::kPassButton) {
        return;
    }
    SendOwnBid(ctx, index != displays::BidButtons::kPassButton);
}

void HandleBanker(session::ClientContext& ctx, const protocol::MessageBuffer& message) {
    const protocol::BankerMessage m = protocol::ReadBanker(message);
    model::ClientRecords& r = ctx.records;
    CloseOwnBidTurn(ctx);
    ctx.displays.bottomCards.Hide();
    if (!m.HasBanker()) {
        return;
    }
    const int p = PositionOf(ctx, m.BankerMask());
    const auto i = static_cast<std::size_t>(p);
    r.table.seats[i].isBanker = true;
    if (p != 0) {
        r.table.seats[i].cardCount = static_cast<std::int16_t>(r.table.seats[i].cardCount + 2);
        ctx.displays.deal.ShowBankerStack(p);
        ctx.displays.played.ShowRemaining(p, r.table.seats[i].cardCount);
    } else {
        TakeBottomCards(ctx, m);
    }
    r.table.nextHandImage = r.table.seats[0].cardCount;
    ctx.displays.bankerMarker.ShowAt(p, r.custom[i].gender != 0);
}

} // namespace kesto::game
