#include "client/session/leaving.h"

#include "client/displays/table_displays.h"
#include "client/session/connection.h"
#include "client/session/lobby_operations.h"
#include "client/session/system_messages.h"
#include "client/session/voice_slot.h"
#include "client/view/table/table_view.h"
#include "client/view/widgets/image_element.h"
#include "core/protocol/messages/session_messages.h"

namespace kesto::session {

namespace {

constexpr int kLeavePauseMs = 400;
constexpr int kLeavePauseAfterReconnectMs = 800;
// How long the socket may take to report itself closed.
constexpr int kCloseWaitMs = 2000;

void ResetTableAndView(ClientContext& ctx) {
    if (ctx.hooks.resetTableAndView) {
        ctx.hooks.resetTableAndView();
    }
}

void StopReconnection(ClientContext& ctx) {
    if (ctx.hooks.stopReconnection) {
        ctx.hooks.stopReconnection();
    }
}

} // namespace

void LeaveTable(ClientContext& ctx) {
    const protocol::MessageBuffer leave =
        protocol::BuildLeaveMessage(ctx.records.table.seats[0].seatMask);
    ctx.transport.timers.DisarmAll();
    ctx.timerBong.Stop();
    StopKeepAlive(ctx);
    // Straight on the socket: whatever the send queue still holds stays. With
    // the socket down nothing goes; the server learns from the closed
    // connection.
    net::SendWholeMessage(ctx.socket, leave);
    ctx.wait.Wait(ctx.records.session.hasReconnected ? kLeavePauseAfterReconnectMs : kLeavePauseMs);
    ctx.records.session.sessionEstablished = false;
    ctx.displays.seatChange.End();
}

void VacatePosition(ClientContext& ctx, int position) {
    ctx.displays.seatPanels.Clear(position);
    const auto p = static_cast<std::size_t>(position);
    model::ClientRecords& r = ctx.records;
    ReleaseVoiceSlot(r.custom[p].voiceSlot, r.session.voiceSlotTaken);
    r.custom[p] = model::PlayerInfo{};
    r.table.seats[p].accountName.clear();
    r.table.seats[p].seatMask = 0;
    if (ctx.hooks.propsClearUser) {
        ctx.hooks.propsClearUser(position);
    }
}

void ResetSession(ClientContext& ctx) {
    model::ClientRecords& r = ctx.records;
    view::TableElements& e = ctx.view.window.Elements();
    // Leaving ends the visit, also while the connection is being brought
    // back: no attempt may reconnect the hidden client or show its notice
    // later, and the next connect request must log in afresh.
    StopReconnection(ctx);
    r.table.handInProgress = false;
    r.table.buttonLocked[model::kStartButton] = true;
    r.table.showStartPicture = true;
    ctx.transport.timers.DisarmAll();
    ctx.timerBong.Stop();
    StopKeepAlive(ctx);
    ClearSystemMessages(e.chat.Sysmsg[0]);
    ClearSystemMessages(e.chat.Sysmsg[1]);
    e.cards.imgDipaiTask->hide();

    ctx.socket.Close();
    r.session.sessionEstablished = false;
    r.session.connectedAwaitingLogin = false;
    r.table.timeoutCountingOff = false;
    r.table.consecutiveTimeouts = 0;
    r.session.settlementShowing = false;
    ctx.wait.Wait(kCloseWaitMs, [&ctx] { return !ctx.socket.IsConnected(); });

    // The table is gone: a settlement the plug-in still held goes with it.
    r.ReleaseHeldSettlement();
    if (ctx.hooks.propsShutDown) {
        ctx.hooks.propsShutDown(0);
    }
    for (int p = 0; p < model::kPositions; ++p) {
        VacatePosition(ctx, p);
    }
    // The own account stays known: it names the local player in departures.
    r.table.seats[0].accountName = r.launch.accountName;
    r.session.voiceSlotTaken.fill(false);
    // The next visit numbers and totals its hands from the start again.
    r.settlement.handCounter = 0;
    r.settlement.runningTotal.fill(0);
    ctx.displays.settlementPanel.ClearHandList();

    r.session.seatedCount = 0;
    for (auto* marker : e.cards.imgVorla) {
        marker->hide();
    }
    e.chat.Chat->clear();
    ctx.displays.wealth.Reset();
    // Every way a visit ends clears the table, so the next table starts from
    // the waiting state and not from the last one's.
    ResetTableAndView(ctx);
}

void DropTable(ClientContext& ctx) {
    for (int p = 1; p < model::kPositions; ++p) {
        VacatePosition(ctx, p);
    }
    ctx.socket.Close();
    ctx.transport.receiveQueue.DropIncompleteMessage();
    for (view::DialogWindow* panel : {static_cast<view::DialogWindow*>(&ctx.view.dialogs.Hero),
                                      static_cast<view::DialogWindow*>(&ctx.view.dialogs.Score)}) {
        panel->CentreOver(ctx.view.window);
        panel->show();
        panel->raise();
    }
    // A notice already up stays in front of the panels, with the keyboard:
    // the player must be able to answer it.
    view::NoticeDialog& notice = ctx.view.dialogs.frmOtherExit;
    if (notice.isVisible()) {
        notice.raise();
        notice.activateWindow();
    }
}

void OnExitDialogLeave(ClientContext& ctx) {
    // Mid-way through a proxy handshake the socket is up but the game's
    // stream is not: a leave message there would land in the handshake.
    if (GameStreamConnected(ctx)) {
        ctx.transport.timers.Disarm(net::Slot::Watchdog);
        LeaveTable(ctx);
    }
    ctx.records.table.tableCleared = false;
    ResetSession(ctx);
    ctx.records.table.leavingTable = true;
    ctx.view.dialogs.frmExit.hide();
    ReturnToLobby(ctx);
}

void OnExitDialogStay(ClientContext& ctx) {
    ctx.view.dialogs.frmExit.hide();
}

void OnNoticeOk(ClientContext& ctx) {
    // The table is empty afterwards; its strip keeps the notice's words, so
    // whoever looks at it again (a desktop that cannot minimise keeps it on
    // the screen) reads why and what to do.
    const QString why = ctx.view.dialogs.frmOtherExit.Label1->text();
    ctx.records.table.tableCleared = false;
    ResetSession(ctx);
    ctx.view.dialogs.frmOtherExit.hide();
    // Each strip is one line high: the notice's words in the first, what to
    // do in the second.
    const auto& strips = ctx.view.window.Elements().chat.Sysmsg;
    ClearSystemMessages(strips[0]);
    ClearSystemMessages(strips[1]);
    AddSystemMessage(strips[0], why);
    AddSystemMessage(strips[1], QStringLiteral("您已离开牌桌，请回到大厅重新入座。"));
    ReturnToLobby(ctx);
}

void OnNoticeCancel(ClientContext& ctx) {
    if (ctx.records.table.handInProgress) {
        return;
    }
    ctx.records.session.noticeDismissed = true;
    ctx.view.window.ShowRestored();
    ctx.view.dialogs.frmOtherExit.hide();
}

} // namespace kesto::session
