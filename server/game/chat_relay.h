#pragma once
// Where a chat message (type 19) from a seat goes: public lines to the whole
// table, whispers to the target and the sender, dialect announcements to all;
// each connection within an allowance. The engine delivers what is decided
// here; items shown (props relays) are decided in props_relay.h.

#include "core/protocol/message_buffer.h"
#include "server/game/clock.h"
#include "server/game/event_log.h"
#include "server/game/table.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kesto::server {

// Chat lines and stock phrases one connection may send: a burst of
// kChatBurstLines, then one line per kChatLineMs. A person typing or
// clicking phrases stays well inside it; a flood is cut to a trickle.
inline constexpr int kChatBurstLines = 5;
inline constexpr Millis kChatLineMs = 600;

// A token bucket kept as milliseconds of credit, one message costing
// kChatLineMs. Starts full.
class ChatAllowance {
public:
    explicit ChatAllowance(Millis now = 0) : at_(now) {}

    // Takes one message at `now`; false when none is left. The dropping is
    // logged when it starts, naming the connection `conn` and the messages
    // (`what`, `unit`: "chat", "lines"), not per message: a flood cannot fill
    // the log.
    bool Take(Millis now, ConnId conn, const char* what, const char* unit, const EventLog& log);

private:
    Millis credit_ = kChatBurstLines * kChatLineMs;
    Millis at_ = 0;
    bool throttled_ = false; // messages are being dropped; logged once
};

// Chat lines (with stock phrases and items shown) and dialect announcements
// each have an allowance of their own, so that a flood of lines never holds
// back the announcement of a dialect.
struct ChatAllowances {
    explicit ChatAllowances(Millis now = 0) : lines(now), announcements(now) {}
    ChatAllowance lines;
    ChatAllowance announcements;
};

// What a chat message becomes: `message` for the seats in `to` (seat masks);
// `kind` names it in the log.
struct ChatRoute {
    protocol::MessageBuffer message;
    std::uint8_t to = 0;
    const char* kind = "";
};

// Who sends: the connection, its seat and table, and the nickname its seat
// was introduced with.
struct ChatSender {
    ConnId conn = 0;
    int tableId = -1;
    int seat = -1;
    std::string nickname;
};

// The route of a chat line, stock phrase or dialect announcement (anything
// but a props relay); nothing when it is dropped (logged).
std::optional<ChatRoute> RouteChat(const ChatSender& from, const protocol::MessageBuffer& m,
                                   ChatAllowances& allowances, Millis now, const EventLog& log);

} // namespace kesto::server
