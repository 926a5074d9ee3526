#pragma once
// An item shown at the table: a props relay (chat kind 260) from a plug-in,
// passed on to the other seats. Prize news (kind 272) is the server's own, so
// a plug-in cannot announce a prize; an item the account does not hold is not
// shown; and shown items count against the sender's chat lines.

#include "core/protocol/message_buffer.h"
#include "server/game/chat_relay.h"
#include "server/game/props.h"

#include <optional>
#include <string>

namespace kesto::server {

// The route of a props relay from `from`, whose account is `account`: the
// relay rebuilt from the item's name, to the other seats. Nothing when it is
// dropped (logged).
std::optional<ChatRoute> RouteItemShown(const ChatSender& from, const std::string& account,
                                        const protocol::MessageBuffer& m, ChatAllowance& lines,
                                        PropsLedger& props, Millis now, const EventLog& log);

} // namespace kesto::server
