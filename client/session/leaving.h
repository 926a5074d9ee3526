#pragma once
// The end of a table visit: telling the server, closing the connection,
// clearing every per-table state, and the two dialogs that lead there.

#include "client/session/client_context.h"

namespace kesto::session {

// Tells the server the client leaves (straight on the socket, while it is
// connected), stops the timers and pauses so the message goes out.
void LeaveTable(ClientContext& ctx);

// Closes the connection, clears every per-table state, stops any
// reconnection, and resets the table and its view.
void ResetSession(ClientContext& ctx);

// A player gone from a position: the seat panel emptied, the player record,
// account and mask cleared and the player's voice slot given back.
void VacatePosition(ClientContext& ctx, int position);

// The server has ended the table for this client (coin shortage, table
// closed): the other seats cleared, the socket closed, the hand list and
// the score panel shown.
void DropTable(ClientContext& ctx);

// The exit dialog's two buttons and the notice dialog's two buttons.
void OnExitDialogLeave(ClientContext& ctx);
void OnExitDialogStay(ClientContext& ctx);
void OnNoticeOk(ClientContext& ctx);
void OnNoticeCancel(ClientContext& ctx);

} // namespace kesto::session
