#include "client/game/flow/countdowns.h"

#include "client/game/flow/bidding.h"
#include "client/game/flow/ready.h"
#include "client/game/flow/sound_cues.h"
#include "client/game/table_displays.h"
#include "client/view/table/table_view.h"
#include "client/view/widgets/image_element.h"

namespace kesto::game {

namespace {

// The three main play buttons: play, hint, pass.
constexpr int kMainPlayButtons = 3;

} // namespace

void StartTurnCountdown(session::ClientContext& ctx) {
    ctx.transport.timers.Arm(net::Slot::TurnCountdown);
    ctx.records.table.turnCountdownLastStepMs = ctx.clock.NowMs();
}

void StartBidCountdown(session::ClientContext& ctx) {
    ctx.transport.timers.Arm(net::Slot::BidCountdown);
    ctx.records.table.bidCountdownLastStepMs = ctx.clock.NowMs();
}

void TurnCountdownStep(session::ClientContext& ctx) {
    model::TableState& t = ctx.records.table;
    if (t.countdownSeconds >= 1) {
        --t.countdownSeconds;
        ctx.displays.clock.SetSeconds(t.countdownSeconds);
        if (t.countdownSeconds < CountdownClock::kWarningSeconds) {
            PlayCountdownWarning(ctx);
        }
        return;
    }
    if (!ctx.socket.IsConnected()) {
        return; // the time-out acts once the connection is back
    }
    t.playAllowed = false;
    for (int j = 0; j < kMainPlayButtons; ++j) {
        ctx.view.window.Elements().buttons.Operation[static_cast<std::size_t>(j)]->hide();
    }
    // The own turn's time-out action belongs to the play turns; another
    // seat's countdown only ends.
    ctx.displays.clock.Hide();
    ctx.transport.timers.Disarm(net::Slot::TurnCountdown);
}

void BidCountdownStep(session::ClientContext& ctx) {
    model::TableState& t = ctx.records.table;
    if (t.countdownSeconds > 0) {
        --t.countdownSeconds;
        ctx.displays.clock.SetSeconds(t.countdownSeconds);
        return;
    }
    ctx.displays.clock.Hide();
    if (t.myBidPending) {
        SendOwnBid(ctx, false); // the clock ran out: the player passes
    } else {
        OnStartCountdownExpired(ctx);
    }
    ctx.transport.timers.Disarm(net::Slot::BidCountdown);
}

void BubbleTimerStep(session::ClientContext& ctx) {
    const int position = ctx.records.table.bubblePosition;
    if (position >= 1 && position <= 3) {
        ctx.displays.bidBubbles.Hide(position);
    }
}

} // namespace kesto::game
