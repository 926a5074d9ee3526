#include "client/session/lobby_operations.h"

#include "client/view/table/table_view.h"

#include <cstdlib>

namespace kesto::session {

void RestoreLobby(ClientContext& ctx) {
    if (ctx.lobby.Restore() == LobbyCommandOutcome::LobbyGone) {
        ctx.exits.Terminate(ExitCode::LobbyGone);
    }
}

void MinimizeLobby(ClientContext& ctx) {
    if (ctx.lobby.Minimize() == LobbyCommandOutcome::LobbyGone) {
        ctx.exits.Terminate(ExitCode::LobbyGone);
    }
}

void PostToLobby(ClientContext& ctx, std::uint32_t message) {
    ctx.lobby.Post(message);
}

void ReturnToLobby(ClientContext& ctx) {
    if (!ctx.lobby.Exists()) {
        ctx.exits.Terminate(ExitCode::LobbyGone);
    }
    ctx.view.window.showMinimized();
    RestoreLobby(ctx);
}

void RestoreLobbyAndEnd(ClientContext& ctx, ExitCode code) {
    RestoreLobby(ctx);
    ctx.exits.Terminate(code);
    // Terminate never returns; the compiler cannot see that through the
    // virtual call.
    std::abort();
}

void EndWithMessage(ClientContext& ctx, ExitCode code, const QString& text) {
    // Nothing may run behind the message box: no tick, no keep-alive, no
    // reconnection attempt.
    ctx.transport.timers.DisarmAll();
    ctx.timerBong.Stop();
    ctx.timerKeepAlive.Stop();
    if (ctx.hooks.stopReconnection) {
        ctx.hooks.stopReconnection();
    }
    if (ctx.hooks.showMessageBox) {
        ctx.hooks.showMessageBox(QStringLiteral("提示"), text);
    }
    RestoreLobbyAndEnd(ctx, code);
}

void ShowNotice(ClientContext& ctx, const QString& text) {
    view::NoticeDialog& notice = ctx.view.dialogs.frmOtherExit;
    notice.Label1->setTextFormat(Qt::PlainText);
    notice.Label1->setText(text);
    notice.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    notice.CentreOver(ctx.view.window);
    notice.show();
    // In front of every other window of the client (the panels stay on top
    // too), with the keyboard, so the player can answer it.
    notice.raise();
    notice.activateWindow();
}

bool MainWindowMinimised(const ClientContext& ctx) {
    return ctx.view.window.isMinimized();
}

} // namespace kesto::session
