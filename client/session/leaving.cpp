#include "client/session/leaving.h"

#include "client/session/connection.h"
#include "client/session/lobby_operations.h"
#include "client/session/system_messages.h"
#include "client/view/table/table_view.h"
#include "client/view/widgets/image_element.h"
#include "core/protocol/messages/session_messages.h"

namespace kesto::session {

namespace {

constexpr int kLeavePauseMs = 400;
constexpr int kLeavePauseAfterReconnectMs = 800;
// How long the socket may take to report itself closed.
constexpr int kCloseWaitMs = 2000;

void HideSeatChangeDisplay(ClientContext& ctx) {
    view::InformationElements& info = ctx.view.window.Elements().information;
    info.LblShuffle->hide();
    info.ImgShuffle->hide();
    ctx.records.session.seatChangeAnnounced = false;
    ctx.records.session.seatChangeRunning = false;
}

void ResetTableAndView(ClientContext& ctx) {
    if (ctx.hooks.resetTableAndView) {
        ctx.hooks.resetTableAndView();
    }
}

} // namespace

void LeaveTable(ClientContext& ctx) {
    const protocol::MessageBuffer leave =
        protocol::BuildLeaveMessage(ctx.records.table.seats[0].seatMask);
    ctx.transport.timers.DisarmAll();
    ctx.timerBong.Stop();
    StopKeepAlive(ctx);
    if (ctx.socket.IsConnected()) {
        // Straight on the socket: whatever the send queue still holds stays.
        ctx.socket.Send(QByteArray(reinterpret_cast<const char*>(leave.data()),
                                   static_cast<qsizetype>(protocol::kMessageSize)));
    }
    ctx.wait.Wait(ctx.records.session.hasReconnected ? kLeavePauseAfterReconnectMs : kLeavePauseMs);
    ctx.records.session.sessionEstablished = false;
    HideSeatChangeDisplay(ctx);
}

void ClearSeatPanel(ClientContext& ctx, int position) {
    view::SeatElements& seats = ctx.view.window.Elements().seats;
    const auto p = static_cast<std::size_t>(position);
    seats.Tou[p]->ClearPicture();
    seats.Tou[p]->hide();
    seats.OK[p]->hide();
    seats.Nid[p]->clear();
    seats.Cash[p]->clear();
    seats.Level[p]->clear();
    view::TableDialogs& dialogs = ctx.view.dialogs;
    dialogs.Score.ID[p]->clear();
    dialogs.Hero.ID[p]->clear();
}

void ClearPosition(ClientContext& ctx, int position) {
    const auto p = static_cast<std::size_t>(position);
    ctx.records.custom[p] = model::PlayerInfo{};
    ctx.records.table.seats[p].accountName.clear();
    ctx.records.table.seats[p].seatMask = 0;
}

void ResetSession(ClientContext& ctx) {
    model::ClientRecords& r = ctx.records;
    view::TableElements& e = ctx.view.window.Elements();
    r.table.handInProgress = false;
    r.table.buttonLocked[model::kStartButton] = true;
    ctx.transport.timers.DisarmAll();
    ctx.timerBong.Stop();
    StopKeepAlive(ctx);
    ClearSystemMessages(e.chat.Sysmsg[0]);
    ClearSystemMessages(e.chat.Sysmsg[1]);
    e.cards.imgDipaiTask->hide();

    ctx.socket.Close();
    r.session.connectedAwaitingLogin = false;
    r.table.timeoutCountingOff = false;
    r.table.consecutiveTimeouts = 0;
    r.session.settlementShowing = false;
    ctx.wait.Wait(kCloseWaitMs, [&ctx] { return !ctx.socket.IsConnected(); });

    for (int p = 0; p < model::kPositions; ++p) {
        ClearSeatPanel(ctx, p);
        ClearPosition(ctx, p);
    }
    // The own account stays known: it names the local player in departures.
    r.table.seats[0].accountName = r.launch.accountName;
    r.session.voiceSlotTaken.fill(false);

    r.session.seatedCount = 0;
    for (auto* marker : e.cards.imgVorla) {
        marker->hide();
    }
    e.chat.Chat->clear();
    e.information.lbwealth->setText(QStringLiteral("0"));
    e.information.lbwealth->hide();
    e.information.Imgwealth->hide();
    r.session.wealth.fill(0);
    r.session.latestWealth = 0;
}

void DropTable(ClientContext& ctx) {
    for (int p = 1; p < model::kPositions; ++p) {
        ClearSeatPanel(ctx, p);
        ClearPosition(ctx, p);
    }
    ctx.socket.Close();
    ctx.transport.receiveQueue.DropIncompleteMessage();
    for (view::DialogWindow* panel : {static_cast<view::DialogWindow*>(&ctx.view.dialogs.Hero),
                                      static_cast<view::DialogWindow*>(&ctx.view.dialogs.Score)}) {
        panel->CentreOver(ctx.view.window);
        panel->show();
        panel->raise();
    }
}

void OnExitDialogLeave(ClientContext& ctx) {
    if (ctx.socket.IsConnected()) {
        ctx.transport.timers.Disarm(net::Slot::Watchdog);
        LeaveTable(ctx);
    }
    ctx.records.table.tableCleared = false;
    ResetSession(ctx);
    ResetTableAndView(ctx);
    ctx.records.table.leavingTable = true;
    ctx.view.dialogs.frmExit.hide();
    ReturnToLobby(ctx);
}

void OnExitDialogStay(ClientContext& ctx) {
    ctx.view.dialogs.frmExit.hide();
}

void OnNoticeOk(ClientContext& ctx) {
    ctx.records.table.tableCleared = false;
    ResetSession(ctx);
    ResetTableAndView(ctx);
    ctx.view.dialogs.frmOtherExit.hide();
    ReturnToLobby(ctx);
}

void OnNoticeCancel(ClientContext& ctx) {
    if (ctx.records.table.handInProgress) {
        return;
    }
    ctx.records.session.noticeDismissed = true;
    ctx.view.window.showNormal();
    ctx.view.dialogs.frmOtherExit.hide();
}

} // namespace kesto::session
