#pragma once
// The connection to the game server as the session sees it: the one way a
// connection is opened, the connection check that sends the login, the
// bounded attempts of a first login, the watchdog, the arrival and close
// events, the keep-alive, and one reconnection attempt.

#include "client/session/client_context.h"
#include "client/session/login.h"

#include <QByteArray>

namespace kesto::session {

// How many connection attempts a first login makes before the client gives
// up, how long one attempt may take, and the pause after a refused one, in
// connection checks (200 ms each).
inline constexpr int kConnectAttempts = 3;
inline constexpr int kChecksPerAttempt = 50;
inline constexpr int kChecksAfterRefusal = 10;

// The one way a connection is opened, by start-up, by the lobby's connect
// request and by each reconnection attempt: direct to the server from the
// launch parameters, or through the SOCKS5 proxy, with the connection check
// armed. The caller starts TimerBong.
void OpenConnection(ClientContext& ctx);

// A first login's connection: the attempt count starts again.
void ConnectForLogin(ClientContext& ctx);

// The connection check (Slot::ConnectionCheck, every 4 ticks): tell the lobby the client is connecting; once the socket is up,
// send the login (or the reconnection request) straight on it. A first login
// that cannot connect tries again a bounded number of times, then tells the
// player and ends the client.
void ConnectionCheckDuty(ClientContext& ctx);

// The watchdog (Slot::Watchdog, every 2 ticks): a lost connection after an
// accepted login starts the reconnection.
void WatchdogDuty(ClientContext& ctx);

// The socket's events: arriving bytes only go to the receive ring; a closed
// connection forgets the piece of a message that will never be completed
// (the watchdog notices the loss); a failed attempt is noted for the check.
// The turn's and the bid's buttons greyed while the connection is down, and
// usable again once the server has taken the client back.
void ShowConnectionDown(ClientContext& ctx, bool down);

void OnBytesArrived(ClientContext& ctx, const QByteArray& bytes);
void OnClosedByPeer(ClientContext& ctx);
void OnConnectFailed(ClientContext& ctx);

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
