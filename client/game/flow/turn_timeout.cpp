#include "client/game/flow/turn_timeout.h"

#include "client/displays/table_displays.h"
#include "client/game/flow/play_action.h"
#include "client/game/flow/unattended_flow.h"
#include "client/session/connection.h"
#include "client/view/table/table_view.h"
#include "core/protocol/messages/play_message.h"
#include "core/rules/card.h"
#include "core/rules/hand_type.h"

#include <cmath>
#include <span>
#include <vector>

namespace kesto::game {

namespace {

// The led card lies this far (design pixels) left of the own play anchor:
// half its width, so it stands centred on it.
constexpr int kLedCardHalfWidth = 45;

// The time-outs' boss key is F1's own: the same windows go, the lobby gets
// its window back, the table is minimised, and the window's boss-key signal
// begins the unattended play.
void EnterUnattendedPlayFully(session::ClientContext& ctx) {
    ctx.view.window.PressBossKey(true);
}

void PassForThePlayer(session::ClientContext& ctx) {
    model::TableState& t = ctx.records.table;
    session::EnqueueMessage(ctx, protocol::BuildPassMessage(t.seats[0].seatMask));
    t.autoPassSent = true;
    ctx.displays.hand.LowerAll();
}

// The last card of the hand, alone: always a play the server takes on a
// lead. A wild card stands for its own rank, as its record says.
void LeadLastCard(session::ClientContext& ctx) {
    model::TableState& t = ctx.records.table;
    model::SeatState& own = t.seats[0];
    if (own.cardCount <= 0) {
        // An empty hand is never on lead: the server's own time-out acts.
        return;
    }
    const model::CardSlot slot = own.Slot(own.cardCount - 1);
    const rules::CardValue card = slot.card;
    std::vector<std::uint32_t> wildRecords;
    if (rules::IsWild(card)) {
        const std::uint8_t wildRank =
            t.wildReference >= 0 ? rules::RankOf(static_cast<rules::CardValue>(t.wildReference))
                                 : rules::RankOf(card);
        wildRecords.push_back(rules::WithSubstitute(card, wildRank));
    }
    const std::uint8_t id = rules::CardIdOf(card);
    session::EnqueueMessage(
        ctx, protocol::BuildPlayMessage(own.seatMask, rules::CodeOf(rules::HandType::Single),
                                        std::span<const std::uint8_t>(&id, 1), wildRecords));

    model::PlayedCards& played = t.played[0];
    ctx.displays.played.Hide(0, played.shown);
    const double s = ctx.view.scale;
    const int left = own.layoutAnchor[0] - static_cast<int>(std::lround(kLedCardHalfWidth * s));
    // The face was on the hand a moment ago, so it is one the table shows.
    (void)ctx.displays.played.LayOwnCard(slot.imageIndex, rules::FaceIndexOf(card), left,
                                         own.layoutAnchor[1]);
    played.shown.pictures[0] = slot.imageIndex;
    played.shown.count = 1;
    ctx.displays.played.HideWildFrames(played);
    played.wildFrameCount = 0;
    if (!wildRecords.empty()) {
        const int frame = displays::PlayedCardsDisplay::FirstWildFrame(0);
        if (ctx.displays.played.ShowWildFrame(frame, 0, slot.imageIndex,
                                              rules::StandsForOf(wildRecords.front()))) {
            played.wildFrames[0] = static_cast<std::int16_t>(frame);
            played.wildFrameCount = 1;
        }
    }
    --own.cardCount;
    ctx.displays.turnButtons.BackToThreeButtonRow();
    ctx.displays.hand.LowerAll();
}

} // namespace

bool OnTurnTimedOut(session::ClientContext& ctx) {
    model::TableState& t = ctx.records.table;
    if (!ctx.view.window.isEnabled()) {
        ctx.view.window.setEnabled(true);
    }
    ctx.view.dialogs.frmSelect.hide();
    if (!ctx.socket.IsConnected()) {
        return false;
    }
    t.playAllowed = false;
    OnOwnTurnTimedOut(ctx);
    ctx.displays.turnButtons.HideAll();
    if (t.myPlayTurn) {
        CountUnattendedTurn(ctx);
        if (!t.timeoutCountingOff) {
            ++t.consecutiveTimeouts;
            if (t.timeoutLimit > 0 && t.consecutiveTimeouts >= t.timeoutLimit) {
                EnterUnattendedPlayFully(ctx);
            }
        }
        if (t.tableType != 0) {
            PassForThePlayer(ctx);
        } else {
            LeadLastCard(ctx);
        }
    }
    ctx.displays.clock.Hide();
    ctx.transport.timers.Disarm(net::Slot::TurnCountdown);
    return true;
}

void OnFormerTrickTimer(session::ClientContext& ctx) {
    model::TableState& t = ctx.records.table;
    const bool ownPlayButtonUp = ctx.displays.turnButtons.Offered(displays::TurnButtons::kPlay);
    for (int p = 0; p < model::kPositions; ++p) {
        model::PlayedCards& played = t.played[static_cast<std::size_t>(p)];
        ctx.displays.played.Hide(p, played.former);
        played.former.count = 0;
        if (p != 0 || !ownPlayButtonUp) {
            ctx.displays.played.Raise(p, played.shown);
        }
    }
    ctx.displays.turnButtons.RaiseShown();
    t.previousTrickAvailable = true;
}

} // namespace kesto::game
