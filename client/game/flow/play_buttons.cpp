/*
 * Routes the six play buttons to the turn's actions and shows the previous trick. OnPlayButton
 * hides the invalid-play notice, ignores every press while the countdowns are stopped, and sends
 * play, hint and pass on only when play is also allowed. ShowPreviousTrick swaps each position's
 * shown play for its hidden one and starts the former-trick timer. EndPreviousTrick stops that
 * timer and lays the latest plays out again, so each showing is meant to end through it.
 */
#include "client/game/flow/play_buttons.h"

#include "client/displays/table_displays.h"
#include "client/game/flow/hints.h"
#include "client/game/flow/own_turn.h"
#include "client/game/flow/play_action.h"
#include "client/game/flow/turn_timeout.h"

namespace kesto::game {

namespace {

// playAllowed is set when the own turn opens, so outside the own turn these three buttons do
// nothing even with the clock running.
bool TurnButtonsUsable(const session::ClientContext& ctx) {
    return ctx.records.session.countdownsActive && ctx.records.table.playAllowed;
}

// The sort button: the own hand by rank and by groups in turn.
void ArrangeOtherWay(session::ClientContext& ctx) {
    model::TableState& t = ctx.records.table;
    if (!t.handInProgress) {
        return;
    }
    // The flag flips on every press, so presses alternate between the rank arrangement and the
    // group arrangement.
    t.arrangedByRank = !t.arrangedByRank;
    const bool wildFirst = ctx.displays.bankerMarker.Showing();
    if (t.arrangedByRank) {
        (void)ctx.displays.hand.ArrangeHandByRank(0, t.seats[0].cardCount, wildFirst, 0);
    } else {
        (void)ctx.displays.hand.ArrangeHandByGroups(wildFirst);
    }
}

// The wild frames the previous trick hides: those of the latest plays.
constexpr int kFramesOfATrick = 4;

} // namespace

void ShowPreviousTrick(session::ClientContext& ctx) {
    model::TableState& t = ctx.records.table;
    if (!t.handInProgress || !t.previousTrickAvailable) {
        return;
    }
    // Cleared before anything is shown, so a second press within the same trick returns early at
    // the check above.
    t.previousTrickAvailable = false;
    ctx.displays.ownPlay.HideWildFrames(kFramesOfATrick);
    for (int p = 0; p < model::kPositions; ++p) {
        model::PlayedCards& played = t.played[static_cast<std::size_t>(p)];
        ctx.displays.played.Hide(p, played.shown);
        ctx.displays.played.Show(p, played.hidden);
        // Remembers which pictures now stand for this position while the previous trick is up.
        played.former = played.hidden;
    }
    ctx.displays.turnButtons.RaiseShown();
    ctx.displays.formerTrickTimer.Start();
}

void EndPreviousTrick(session::ClientContext& ctx) {
    ctx.displays.formerTrickTimer.Stop();
    OnFormerTrickTimer(ctx);
    // The latest plays come back where the previous trick stood; the own
    // play stays away while the own turn is up (the turn cleared it).
    const bool ownTurnUp = ctx.displays.turnButtons.Offered(displays::TurnButtons::kPlay);
    for (int p = 0; p < model::kPositions; ++p) {
        // Example: with the play button offered, position 0 is skipped and only positions 1 to 3
        // get their latest play back.
        if (p != 0 || !ownTurnUp) {
            ctx.displays.played.Show(p,
                                     ctx.records.table.played[static_cast<std::size_t>(p)].shown);
        }
    }
}

void OnPlayButton(session::ClientContext& ctx, int button) {
    if (button < 0 || button >= kPlayButtonCount) {
        return;
    }
    // Hidden on every in-range press, even one that the countdown check below then refuses.
    ctx.displays.invalidPlay.Hide();
    if (!ctx.records.session.countdownsActive) {
        return;
    }
    model::TableState& t = ctx.records.table;
    switch (button) {
    case kPlayButton:
        if (TurnButtonsUsable(ctx)) {
            PlaySelection(ctx, false);
            // A deliberate play resets the run of timed-out turns.
            t.consecutiveTimeouts = 0;
            t.timeoutCountingOff = false;
        }
        break;
    case kHintButton:
        if (TurnButtonsUsable(ctx)) {
            ShowNextHint(ctx);
        }
        break;
    case kPassButton:
        if (TurnButtonsUsable(ctx)) {
            PassTurn(ctx);
        }
        break;
    // Arrange, previous trick and lower all skip TurnButtonsUsable, so they work outside the own
    // turn.
    case kArrangeButton:
        ArrangeOtherWay(ctx);
        break;
    case kPreviousTrickButton:
        ShowPreviousTrick(ctx);
        break;
    case kLowerAllButton:
        ctx.displays.hand.LowerAll();
        break;
    default:
        break;
    }
}

} // namespace kesto::game
