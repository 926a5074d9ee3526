#pragma once
// The connection to the game server as the session sees it: opening it,
// the connection check that sends the login, the watchdog, the arrival and
// close events, the keep-alive, and one reconnection attempt.

#include "client/session/client_context.h"

#include <QByteArray>

namespace kesto::session {

// Direct mode: remote address and port from the launch parameters, start
// connecting, arm the connection check. The caller starts TimerBong.
void OpenDirectConnection(ClientContext& ctx);

// Slot 2: tell the lobby the client is connecting; once the socket is up,
// send the login (or the reconnection request) straight on it.
void ConnectionCheckDuty(ClientContext& ctx);

// Slot 5: a lost connection after an accepted login starts the reconnection.
void WatchdogDuty(ClientContext& ctx);

// The socket's arrival handler: bytes only go to the receive ring.
void OnBytesArrived(ClientContext& ctx, const QByteArray& bytes);
// The peer closed: close our side and forget the piece of a message that
// will never be completed; the watchdog notices the loss.
void OnClosedByPeer(ClientContext& ctx);

// Every outgoing message goes through here; a queue holding 127 unsent
// messages means the server has stopped reading for good.
void EnqueueMessage(ClientContext& ctx, const protocol::MessageBuffer& message);

void StartKeepAlive(ClientContext& ctx);
void StopKeepAlive(ClientContext& ctx);
// One expiry of TimerKeepAlive.
void SendKeepAlive(ClientContext& ctx);

// One reconnection attempt: the login becomes the type-28 request with the
// session and deal tokens, the socket is closed and connected again.
void SendReconnectionRequest(ClientContext& ctx);

} // namespace kesto::session
