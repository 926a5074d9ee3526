/*
 * Takes the client to the next hand through the start button, the start countdown running out, and
 * other players' ready-state messages (type 23). The button and the countdown both reset the table
 * at most once per hand, guarded by tableCleared, and both send the ready message with the own
 * seat mask. A ready-state message puts a ready mark on every occupied seat whose account name
 * matches. Once positions 1 and 2 both show marks before any deal since entry, the table is reset
 * here as well.
 */
#include "client/game/flow/ready.h"

#include "client/displays/table_displays.h"
#include "client/game/flow/table_reset.h"
#include "client/session/connection.h"
#include "client/session/leaving.h"
#include "client/session/lobby_operations.h"
#include "client/view/table/table_view.h"
#include "core/protocol/messages/ready_state.h"
#include "core/protocol/messages/session_messages.h"

namespace kesto::game {

namespace {

// The table is made ready once per hand.
void ResetTableOnce(session::ClientContext& ctx) {
    model::TableState& t = ctx.records.table;
    // tableCleared is set back to false only on the paths that reset the session, which lets the
    // next reset through.
    if (!t.tableCleared) {
        ResetTableAndSeats(ctx);
        t.tableCleared = true;
    }
}

void SendReady(session::ClientContext& ctx) {
    model::SessionState& s = ctx.records.session;
    session::EnqueueMessage(ctx, protocol::BuildReadyMessage(ctx.records.table.seats[0].seatMask));
    // The seat-change display starts only when the change is both announced and pending; the
    // announced flag is cleared so it starts once.
    if (s.seatChangeAnnounced && s.seatChangePending) {
        ctx.displays.seatChange.Start();
        s.seatChangeAnnounced = false;
    }
}

// A reconnection is under way during a hand: the watchdog is disarmed while
// the controller tries again, and the hand is waited for.
bool ReconnectingDuringAHand(const session::ClientContext& ctx) {
    // A disarmed watchdog while a hand runs is read as a reconnection in progress.
    return ctx.records.table.handInProgress && !ctx.transport.timers.IsArmed(net::Slot::Watchdog);
}

} // namespace

void OnStartButton(session::ClientContext& ctx) {
    model::ClientRecords& r = ctx.records;
    model::TableState& t = r.table;
    // With no connection and no reconnection under way, the press leaves for the lobby and no
    // ready message is sent.
    if (!ctx.socket.IsConnected() && !ReconnectingDuringAHand(ctx)) {
        // Nothing to be ready for: the button leaves the dead table.
        t.tableCleared = false;
        session::ResetSession(ctx);
        session::ReturnToLobby(ctx);
        return;
    }
    t.showStartPicture = false;
    // The lock means repeated presses send only one ready message.
    if (t.buttonLocked[model::kStartButton]) {
        return;
    }
    ctx.view.window.ShowStartPictures(false);
    ctx.displays.seatPanels.ShowReadyMark(0);
    ctx.transport.timers.Disarm(net::Slot::BidCountdown);
    ctx.displays.clock.Hide();
    t.buttonLocked[model::kStartButton] = true;
    if (r.session.noticeDismissed) {
        r.session.noticeDismissed = false;
        ctx.timerBong.Stop();
        ctx.view.dialogs.frmOtherExit.hide();
        // Clears the guard so that ResetTableOnce below resets the table again after the session
        // reset.
        t.tableCleared = false;
        session::ResetSession(ctx);
    }
    ResetTableOnce(ctx);
    SendReady(ctx);
}

void OnStartCountdownExpired(session::ClientContext& ctx) {
    model::TableState& t = ctx.records.table;
    // The own ready mark is not shown here; the button is locked only when the table has not been
    // reset yet.
    if (!t.tableCleared) {
        ctx.view.window.ShowStartPictures(false);
        t.buttonLocked[model::kStartButton] = true;
    }
    ResetTableOnce(ctx);
    SendReady(ctx);
}

void HandleReadyState(session::ClientContext& ctx, const protocol::MessageBuffer& message) {
    const protocol::ReadyStateMessage m = protocol::ReadReadyState(message);
    model::TableState& t = ctx.records.table;
    displays::SeatPanels& panels = ctx.displays.seatPanels;
    // A ready message with an empty account name marks no seat.
    if (m.Ready() && !m.accountName.empty()) {
        for (int p = 0; p < model::kPositions; ++p) {
            if (panels.Occupied(p) &&
                t.seats[static_cast<std::size_t>(p)].accountName == m.accountName) {
                panels.ShowReadyMark(p);
            }
        }
    }
    // Only positions 1 and 2 are checked; the reset happens only while no hand has been dealt
    // since entering the table.
    if (panels.ReadyMarkShown(1) && panels.ReadyMarkShown(2) && !t.dealtSinceEntry) {
        ResetTableAndSeats(ctx);
        t.tableCleared = true;
    }
}

} // namespace kesto::game
