#pragma once
// The play result (type 6): after every play or pass the server names who
// acted, what he laid, whether a new trick begins and whose turn is next.
// The table is cleared as the trick demands, the play or the pass is shown,
// and the next turn starts its countdown: with the play buttons when it is
// the local player's.

#include "client/session/client_context.h"
#include "core/protocol/message_buffer.h"

namespace kesto::game {

// Throws MessageFormatError for a body the layout refuses and for a next
// seat that names no seat of the table (byte 11 neither 0 nor one seat's
// mask): a turn nobody can take is a broken message, not a table that waits.
// Byte 11 = 0 is the hand's last play: nobody is next and no clock runs.
void HandlePlayResult(session::ClientContext& ctx, const protocol::MessageBuffer& message);

} // namespace kesto::game
