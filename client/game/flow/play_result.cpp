#include "client/game/flow/play_result.h"

#include "client/displays/table_displays.h"
#include "client/game/flow/countdown_start.h"
#include "client/game/flow/play_action.h"
#include "client/game/flow/show_play.h"
#include "client/game/flow/sound_cues.h"
#include "client/game/panel_windows.h"
#include "client/view/table/table_view.h"
#include "core/protocol/messages/play_result.h"
#include "core/protocol/seats.h"

#include <string>

namespace kesto::game {

namespace {

// Every turn of an unattended table lasts a second.
constexpr std::int16_t kHiddenTurnSeconds = 1;
// The pass bubble of positions 1..3 in the play bubbles table, in the green
// and the blue colour set.
constexpr int kPassBubble[4] = {-1, 3, 17, 7};
constexpr int kBluePassBubble[4] = {-1, 11, 16, 15};
constexpr const char* kPassEffect = "sys080.wav";

int PositionOf(const session::ClientContext& ctx, std::uint8_t mask) {
    return protocol::PositionOf(mask, ctx.records.table.seats[0].seatMask);
}

// A seat mask names exactly one of the four seats.
bool NamesOneSeat(std::uint8_t mask) {
    for (std::uint8_t seat : protocol::kSeatMasks) {
        if (mask == seat) {
            return true;
        }
    }
    return false;
}

void ClearTrick(session::ClientContext& ctx) {
    model::TableState& t = ctx.records.table;
    for (int p = 0; p < model::kPositions; ++p) {
        const model::PlayedCards& played = t.played[static_cast<std::size_t>(p)];
        ctx.displays.played.Hide(p, played.shown);
        ctx.displays.played.HideWildFrames(played);
    }
}

// The position's shown play becomes its hidden one (the previous-trick
// button brings that back); the pictures all go.
void PutAwayShownPlay(session::ClientContext& ctx, int position) {
    model::PlayedCards& played = ctx.records.table.played[static_cast<std::size_t>(position)];
    ctx.displays.played.Hide(position, played.hidden);
    played.hidden = played.shown;
    ctx.displays.played.Hide(position, played.hidden);
    ctx.displays.played.HideWildFrames(played);
    played.shown.count = 0;
}

void ShowPass(session::ClientContext& ctx, int position) {
    model::TableState& t = ctx.records.table;
    if (t.skipNextPassBubble) {
        // The opening message of the play names nobody who really passed.
        t.skipNextPassBubble = false;
    } else if (position >= 1 && position <= 3) {
        const int index =
            ctx.view.window.BlueColourSet() ? kBluePassBubble[position] : kPassBubble[position];
        t.bubbleImageIndex = static_cast<std::int16_t>(index);
        ctx.displays.bidBubbles.ShowPlay(position, index);
        PlayEffectCue(ctx, kPassEffect);
    }
    ctx.transport.timers.Arm(net::Slot::BubbleTimer);
    if (t.bubblePosition > 0 && t.bubblePosition != position) {
        ctx.displays.bidBubbles.Hide(t.bubblePosition);
    }
    t.bubblePosition = static_cast<std::int16_t>(position);
    PutAwayShownPlay(ctx, position);
}

std::int16_t TurnSeconds(const model::TableState& t, const protocol::PlayResultMessage& m) {
    return t.hiddenMode ? kHiddenTurnSeconds : static_cast<std::int16_t>(m.TurnSeconds());
}

void StartOwnTurn(session::ClientContext& ctx, const protocol::PlayResultMessage& m) {
    model::TableState& t = ctx.records.table;
    model::PlayedCards& own = t.played[0];
    ctx.displays.played.Hide(0, own.hidden);
    ctx.displays.played.Hide(0, own.shown);
    ctx.displays.played.HideWildFrames(own);
    // A click that waited for the table sees the turn not yet open.
    ctx.wait.Wait(0);

    // Nothing of the client's covers the turn's buttons or the own hand.
    StepAsideForTheGame(ctx);
    if (m.newTrick) {
        t.tableType = 0;
        ctx.displays.turnButtons.OfferLead();
    } else {
        ctx.displays.turnButtons.OfferFollow();
    }
    BeginOwnTurn(ctx);
    ctx.displays.clock.LoadAnimationOnce();
    ctx.displays.clock.PlaceAt(0);
    t.myPlayTurn = true;
    t.countdownSeconds = TurnSeconds(t, m);
    ctx.displays.clock.Show(t.countdownSeconds);
    StartTurnCountdown(ctx);
    t.autoPassSent = false;
    t.playAllowed = true;
}

void StartOtherTurn(session::ClientContext& ctx, const protocol::PlayResultMessage& m) {
    model::TableState& t = ctx.records.table;
    t.myPlayTurn = false;
    ctx.displays.clock.LoadAnimationOnce();
    if (const int q = PositionOf(ctx, m.nextSeatByte); q != 0) {
        ctx.displays.clock.PlaceAt(q);
    }
    t.countdownSeconds = TurnSeconds(t, m);
    ctx.displays.clock.Show(t.countdownSeconds);
    StartTurnCountdown(ctx);
}

// The last card of the hand was played: the end of the hand follows and no
// seat is on turn meanwhile.
void EndTurns(session::ClientContext& ctx) {
    ctx.records.table.myPlayTurn = false;
    ctx.transport.timers.Disarm(net::Slot::TurnCountdown);
    ctx.displays.clock.Hide();
}

} // namespace

void HandlePlayResult(session::ClientContext& ctx, const protocol::MessageBuffer& message) {
    const protocol::PlayResultMessage m = protocol::ReadPlayResult(message);
    model::TableState& t = ctx.records.table;
    if (m.nextSeatByte != 0 && !NamesOneSeat(m.nextSeatByte)) {
        throw protocol::MessageFormatError("play result names next seat " +
                                           std::to_string(m.nextSeatByte) +
                                           ", which is no seat of the table");
    }
    t.biddingPhase = false;
    if (m.newTrick) {
        ClearTrick(ctx);
    }
    if (!m.IsPass()) {
        if (t.clearOnNextPlay >= 0 && t.clearOnNextPlay < model::kPositions) {
            // A seat that played out keeps its last cards up until now.
            ctx.displays.played.Hide(t.clearOnNextPlay,
                                     t.played[static_cast<std::size_t>(t.clearOnNextPlay)].shown);
        }
        t.clearOnNextPlay = -1;
        ShowPlay(ctx, m);
    } else {
        ShowPass(ctx, PositionOf(ctx, m.actingSeatMask));
    }

    if (m.nextSeatByte == 0) {
        EndTurns(ctx);
    } else if (m.nextSeatByte == t.seats[0].seatMask) {
        StartOwnTurn(ctx, m);
    } else {
        StartOtherTurn(ctx, m);
    }
}

} // namespace kesto::game
