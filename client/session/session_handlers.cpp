/*
 * Handles the session-level server messages: the login and reconnection replies, table status,
 * departures, table closure and coin changes. Each handler reads its message through the protocol
 * reader, then updates the records, displays and system-message strips. The login and reconnection
 * replies either settle the session or end the client through EndWithMessage. Table status sends a
 * coin shortage down its own path, which, when the local player is short, vacates the other
 * positions and leaves the table. dealNotice is shared state: the login reply sets it, table
 * status and departure each consume it once, and departure sets it again.
 */
#include "client/session/session_handlers.h"

#include "client/displays/table_displays.h"
#include "client/net/lobby_link/window_messages.h"
#include "client/session/connection.h"
#include "client/session/leaving.h"
#include "client/session/lobby_operations.h"
#include "client/session/player_info_handler.h"
#include "client/session/system_messages.h"
#include "client/view/table/table_view.h"
#include "client/view/widgets/image_element.h"
#include "core/protocol/message_types.h"
#include "core/protocol/messages/coin_change.h"
#include "core/protocol/messages/login_message.h"
#include "core/protocol/messages/session_messages.h"
#include "core/protocol/seats.h"
#include "core/protocol/text.h"

#include <QDateTime>

namespace kesto::session {

namespace {

// Milliseconds the closing dialog stays up before the client ends; this pause happens only when
// the main window is not minimised.
constexpr int kTableClosedPauseMs = 2000;

view::TableElements& Elements(ClientContext& ctx) {
    return ctx.view.window.Elements();
}

// show comes after the flag change because Qt hides a visible window whose flags change; the
// dialog then sits above every window, centred over the table window.
void ShowCentredOnTop(ClientContext& ctx, view::DialogWindow& window) {
    window.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    window.CentreOver(ctx.view.window);
    window.show();
    window.raise();
}

// The fields are not zero-padded, so 9:05:03 reads "9:5:3". The strip is cleared first, so only
// this departure line remains in it.
void ShowLocalTime(ClientContext& ctx, const QString& nickname) {
    const QTime now = QDateTime::fromMSecsSinceEpoch(ctx.clock.NowMs()).time();
    const QString time =
        QStringLiteral("%1:%2:%3").arg(now.hour()).arg(now.minute()).arg(now.second());
    ClearSystemMessages(Elements(ctx).chat.Sysmsg[0]);
    AddSystemMessage(Elements(ctx).chat.Sysmsg[0], nickname + QStringLiteral("退出了游戏 ") + time);
}

void StartBidCountdown(ClientContext& ctx, int seconds) {
    model::TableState& table = ctx.records.table;
    // The seconds are narrowed to 16 bits. The countdown slot is armed and the current time is
    // stamped as its last step before the clock display starts from the same number.
    table.countdownSeconds = static_cast<std::int16_t>(seconds);
    ctx.transport.timers.Arm(net::Slot::BidCountdown);
    table.bidCountdownLastStepMs = ctx.clock.NowMs();
    ctx.displays.clock.Show(seconds);
}

void LeaveAfterServerEndedTable(ClientContext& ctx) {
    // Both timers are disarmed before the table is dropped, so the watchdog cannot start a
    // reconnection to a table the server has ended.
    ctx.transport.timers.Disarm(net::Slot::BidCountdown);
    ctx.transport.timers.Disarm(net::Slot::Watchdog);
    ctx.records.table.handInProgress = false;
    ctx.records.table.tableCleared = false;
    DropTable(ctx);
    LeaveTable(ctx);
}

// Each short player gets a strip line and ends the hand. Because the strip is cleared before each
// line, only the last short player's line stays. Only the local player's own shortage (position 0)
// shows the score dialog and a notice, vacates every other seated position, stops keep-alive and
// leaves the table.
void HandleCoinShortage(ClientContext& ctx, const protocol::TableStatusMessage& status) {
    model::ClientRecords& r = ctx.records;
    const std::uint8_t own = r.table.seats[0].seatMask;
    for (std::uint8_t mask : protocol::kSeatMasks) {
        if ((status.ShortOfCoinsMasks() & mask) == 0) {
            continue;
        }
        const int p = protocol::PositionOf(mask, own);
        const QString nickname = QString::fromStdString(r.custom[static_cast<std::size_t>(p)].name);
        ClearSystemMessages(Elements(ctx).chat.Sysmsg[0]);
        AddSystemMessage(Elements(ctx).chat.Sysmsg[0], QStringLiteral("玩家") + nickname +
                                                           QStringLiteral("金币不够，退出游戏！"));
        r.table.handInProgress = false;
        r.table.tableCleared = false;
        if (p != 0) {
            continue;
        }
        ShowCentredOnTop(ctx, ctx.view.dialogs.Score);
        // The room-change wording is chosen when the may-change-rooms masks include the local
        // seat. When the main window is minimised, the notice goes into frmOtherExit's label
        // instead of a notice box.
        const bool mayChangeRooms = (status.MayChangeRoomsMasks() & own) != 0;
        const QString notice = mayChangeRooms
                                   ? QStringLiteral("您的金币不够，请更换房间或充值后继续游戏！")
                                   : QStringLiteral("您的金币不够，请领取低保或充值后继续游戏！");
        if (!MainWindowMinimised(ctx)) {
            ShowNotice(ctx, notice);
        } else {
            ctx.view.dialogs.frmOtherExit.Label1->setText(notice);
        }
        for (int other = 1; other < model::kPositions; ++other) {
            if (r.custom[static_cast<std::size_t>(other)].IsSeated()) {
                VacatePosition(ctx, other);
            }
        }
        StopKeepAlive(ctx);
        LeaveAfterServerEndedTable(ctx);
    }
}

} // namespace

void HandleLoginReply(ClientContext& ctx, const protocol::MessageBuffer& message) {
    const protocol::LoginReply reply = protocol::ReadLoginReply(message);
    model::ClientRecords& r = ctx.records;
    view::TableElements& e = Elements(ctx);
    // Both outcomes start keep-alive, empty the parked slots and reset the settlement and deal
    // flags. Setting dealNotice lets the next table status or departure run its once-per-deal
    // step.
    StartKeepAlive(ctx);
    for (model::ParkedMessage& parked : r.session.parked) {
        parked = model::ParkedMessage{};
    }
    r.session.settlementShowing = false;
    r.table.dealtSinceEntry = false;
    r.table.hiddenBidMode = false;
    r.session.connectedAwaitingLogin = false;
    r.session.dealNotice = true;

    if (reply.result == protocol::kLoginAccepted) {
        r.session.countdownsActive = true;
        r.table.leavingTable = false;
        ctx.view.dialogs.frmExit.hide();
        ctx.view.dialogs.frmOtherExit.hide();
        ClearSystemMessages(e.chat.Sysmsg[1]);
        // The connected line is added only to an empty first strip, so a line already there, such
        // as the proxy's tunnel text, is kept.
        if (FirstSystemMessage(e.chat.Sysmsg[0]).isEmpty()) {
            AddSystemMessage(e.chat.Sysmsg[0], QStringLiteral("连接服务器成功！"));
        }
        AddSystemMessage(e.chat.Sysmsg[1], QStringLiteral("欢迎进入") + ctx.webAddress);
        e.chat.Chat->clear();
        r.session.voiceSlotTaken.fill(false);
        PostToLobby(ctx, lobby_link::kMsgLeave);
        r.table.timeoutLimit = 2;
        // Once the session is established, a later proxy failure only shows in the strip, and
        // ConnectThroughProxy keeps queued messages for a reconnection.
        r.session.sessionEstablished = true;
        // In hidden mode the default countdown is 2 whatever the reply says.
        r.table.defaultCountdown = r.table.hiddenMode
                                       ? std::int16_t{2}
                                       : static_cast<std::int16_t>(reply.defaultCountdown);
        if (!reply.advertAddress.empty()) {
            // No embedded web view here: the page is only remembered for
            // the seat-change display.
            r.session.seatChangePage = reply.advertAddress + ".gamead";
        }
        return;
    }
    // On refusal the lobby gets kMsgConnect instead of kMsgLeave. The start-failed result has its
    // own wording, and every other non-accepted result gets the verification wording.
    PostToLobby(ctx, lobby_link::kMsgConnect);
    const QString why = reply.result == protocol::kLoginStartFailed
                            ? QStringLiteral("启动游戏失败，请重新在大厅就座后进入游戏！")
                            : QStringLiteral("验证错误，请重新在大厅就座后进入游戏！");
    ClearSystemMessages(e.chat.Sysmsg[0]);
    AddSystemMessage(e.chat.Sysmsg[0], why);
    // The player reads why before the window goes.
    EndWithMessage(ctx, ExitCode::LoginRefused, why);
}

void HandleTableStatus(ClientContext& ctx, const protocol::MessageBuffer& message) {
    const protocol::TableStatusMessage status = protocol::ReadTableStatus(message);
    // A coin shortage takes precedence over an ordinary status, and a message that is neither is
    // ignored.
    if (status.IsCoinShortage()) {
        HandleCoinShortage(ctx, status);
        return;
    }
    if (!status.IsStatus()) {
        return;
    }
    model::SessionState& s = ctx.records.session;
    // The seat-change fields are read only on the first status after dealNotice was set.
    if (s.dealNotice) {
        s.dealNotice = false;
        if (status.seatChange == 1) {
            s.seatChangePending = true;
        }
        s.seatChangeAnnounced = true;
        if (status.seatChangeNow == 1) {
            ctx.displays.seatChange.Start();
        }
    }
    if (s.latestWealth != 0) {
        ctx.displays.wealth.Show(status.wealthMultiplier);
    } else {
        ctx.displays.wealth.Hide();
    }
}

void HandleDeparture(ClientContext& ctx, const protocol::MessageBuffer& message) {
    const protocol::DepartureMessage departure = protocol::ReadDeparture(message);
    model::ClientRecords& r = ctx.records;
    ctx.displays.seatChange.End();
    // A departure naming the local account terminates the client. An empty account name matches
    // neither this check nor any position below.
    if (!departure.accountName.empty() && departure.accountName == r.launch.accountName) {
        ctx.exits.Terminate(ExitCode::LocalPlayerLeft);
    }
    for (int p = 1; p < model::kPositions; ++p) {
        const auto i = static_cast<std::size_t>(p);
        if (departure.accountName.empty() ||
            r.table.seats[i].accountName != departure.accountName) {
            continue;
        }
        r.table.tableCleared = false;
        // seatedCount drops once for each matching position, undoing the increment made by player
        // information.
        --r.session.seatedCount;
        const QString nickname = QString::fromStdString(r.custom[i].name);
        VacatePosition(ctx, p);
        ShowLocalTime(ctx, nickname);
        ClearSystemMessages(Elements(ctx).chat.Sysmsg[1]);
        // The departed position's wealth is zeroed only while the table shows wealth; otherwise
        // the badge is hidden.
        if (r.session.latestWealth != 0) {
            r.session.wealth[i] = 0;
            ctx.displays.wealth.ShowTableMultiplier();
        } else {
            ctx.displays.wealth.Hide();
        }
    }
    // dealNotice still set means no status has consumed it since the login or the last departure.
    // The start button then unlocks and a bid countdown begins: 1 second in hidden mode, otherwise
    // the message's own seconds.
    if (r.session.dealNotice) {
        r.session.dealNotice = false;
        r.table.buttonLocked[model::kStartButton] = false;
        r.table.handInProgress = false;
        r.table.tableCleared = false;
        const int seconds = r.table.hiddenMode ? 1 : departure.StartCountdownSeconds();
        StartBidCountdown(ctx, seconds);
    }
    // A keep-alive stopped earlier, for example by the coin-shortage path, is started again.
    if (!ctx.timerKeepAlive.IsRunning()) {
        StartKeepAlive(ctx);
    }
    // dealNotice is set again whichever way the departure went, so the next status or departure
    // sees it.
    r.session.dealNotice = true;
}

void HandleTableClosed(ClientContext& ctx, const protocol::MessageBuffer& message) {
    // The server said it is closing: nothing may try to bring the connection
    // back, neither during the pause below nor after it.
    ctx.transport.timers.Disarm(net::Slot::Watchdog);
    if (ctx.hooks.stopReconnection) {
        ctx.hooks.stopReconnection();
    }
    // A settlement still waiting for the props plug-in shuts it down when it
    // runs.
    if (ctx.records.props.scoreWaitPhase == 1) {
        ctx.records.props.closeAfterSettlement = true;
    }
    // When the main window is minimised the dialog and the pause are skipped, and the client ends
    // at once.
    if (!MainWindowMinimised(ctx)) {
        ShowCentredOnTop(ctx, ctx.view.dialogs.Hero);
        ctx.wait.Wait(kTableClosedPauseMs);
    }
    const protocol::TableClosedMessage closed = protocol::ReadTableClosed(message);
    // The player reads the server's own words in front of every window,
    // then the lobby comes back and the client ends saying why.
    const QString words = closed.notice.empty() ? QStringLiteral("服务器关闭了牌桌，请稍后再来！")
                                                : QString::fromStdString(closed.notice);
    EndWithMessage(ctx, ExitCode::ServerClosedTable, words);
}

void HandleReconnectionReply(ClientContext& ctx, const protocol::MessageBuffer& message) {
    const protocol::ReconnectionReply reply = protocol::ReadReconnectionReply(message);
    view::ChatElements& chat = Elements(ctx).chat;
    // Accepted: countdowns resume, ShowConnectionDown gets false, hasReconnected is set, both
    // strips are reset to the waiting line, and the props plug-in is told the connection is back.
    // Any other reply ends the client.
    if (reply.Accepted()) {
        ctx.records.session.countdownsActive = true;
        ShowConnectionDown(ctx, false);
        ctx.records.session.hasReconnected = true;
        ClearSystemMessages(chat.Sysmsg[0]);
        ClearSystemMessages(chat.Sysmsg[1]);
        AddSystemMessage(chat.Sysmsg[0], QStringLiteral("正在重连服务器，请等待...！"));
        if (ctx.hooks.propsConnection) {
            ctx.hooks.propsConnection(true);
        }
        return;
    }
    // The player reads why before the window goes.
    EndWithMessage(ctx, ExitCode::ReconnectRefused,
                   QStringLiteral("重连服务器失败，退出后请重新入座！"));
}

void HandleCoinChange(ClientContext& ctx, const protocol::MessageBuffer& message) {
    const protocol::CoinChangeMessage change = protocol::ReadCoinChange(message);
    model::ClientRecords& r = ctx.records;
    // Coins are clamped at zero, so 30 coins and an amount of -50 give 0, and the panel shows 0.
    const auto apply = [&](int p) {
        model::PlayerInfo& player = r.custom[static_cast<std::size_t>(p)];
        player.coins += change.Amount();
        if (player.coins < 0) {
            player.coins = 0;
        }
        ctx.displays.seatPanels.SetCoins(p, player.coins);
    };
    // Own-coin messages apply to position 0 alone. Any other type applies to each other position
    // whose seat account equals a non-empty account name.
    if (message.Type() == protocol::kTypeOwnCoins) {
        apply(0);
        return;
    }
    for (int p = 1; p < model::kPositions; ++p) {
        if (!change.accountName.empty() &&
            r.table.seats[static_cast<std::size_t>(p)].accountName == change.accountName) {
            apply(p);
        }
    }
}

} // namespace kesto::session
