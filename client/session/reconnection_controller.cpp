#include "client/session/reconnection_controller.h"

#include "client/session/connection.h"
#include "client/session/lobby_operations.h"

namespace kesto::session {

ReconnectionController::ReconnectionController(ClientContext& ctx, net::PeriodicTimer::Mode mode)
    : ctx_(ctx), startTimer_(1, mode), attemptTimer_(kAttemptIntervalMs, mode) {
    startTimer_.SetHandler([this] { OnStartTimer(); });
    attemptTimer_.SetHandler([this] { OnAttemptTimer(); });
}

void ReconnectionController::Start() {
    attempts_ = 0;
    attemptTimer_.Stop();
    startTimer_.Start();
}

void ReconnectionController::Stop() {
    Finish();
    attempts_ = 0;
}

void ReconnectionController::OnStartTimer() {
    startTimer_.Stop();
    attemptTimer_.Start();
}

void ReconnectionController::Finish() {
    startTimer_.Stop();
    attemptTimer_.Stop();
}

void ReconnectionController::OnAttemptTimer() {
    // Through the proxy the socket is up before the tunnel is: only an open
    // game stream ends the attempts.
    if (GameStreamConnected(ctx_)) {
        // The reconnection reply tells whether the server took the client back.
        Finish();
        return;
    }
    if (attempts_ >= kMaxAttempts) {
        Finish();
        ctx_.records.table.handInProgress = false;
        ShowNotice(ctx_, QStringLiteral("重连失败，请检查您的网络！"));
        return;
    }
    ++attempts_;
    SendReconnectionRequest(ctx_);
}

} // namespace kesto::session
