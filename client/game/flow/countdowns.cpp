#include "client/game/flow/countdowns.h"

#include "client/displays/table_displays.h"
#include "client/game/flow/bidding.h"
#include "client/game/flow/ready.h"
#include "client/game/flow/sound_cues.h"
#include "client/game/flow/turn_timeout.h"
#include "client/game/flow/unattended_flow.h"
#include "client/view/table/table_view.h"
#include "client/view/widgets/image_element.h"

namespace kesto::game {

void TurnCountdownStep(session::ClientContext& ctx) {
    model::TableState& t = ctx.records.table;
    if (t.countdownSeconds >= 1) {
        --t.countdownSeconds;
        ctx.displays.clock.SetSeconds(t.countdownSeconds);
        if (t.countdownSeconds < displays::CountdownClock::kWarningSeconds) {
            PlayCountdownWarning(ctx);
        }
        return;
    }
    // While the connection is down nothing happens and the countdown stays
    // at 0: the time-out acts at the first step after it is back.
    OnTurnTimedOut(ctx);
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
        CountUnattendedTurn(ctx);
        SendOwnBid(ctx, false); // the clock ran out: the player passes
    } else {
        OnStartCountdownExpired(ctx);
    }
    ctx.transport.timers.Disarm(net::Slot::BidCountdown);
}

void BubbleTimerStep(session::ClientContext& ctx) {
    const int position = ctx.records.table.bubblePosition;
    if (position >= 0 && position <= 3) {
        ctx.displays.bidBubbles.Hide(position);
    }
    ctx.displays.stakes.HideStamp();
}

} // namespace kesto::game
