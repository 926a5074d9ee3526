#include "server/game/chat_relay.h"

#include "core/protocol/messages/chat_message.h"

#include <algorithm>
#include <string_view>

namespace kesto::server {

bool ChatAllowance::Take(Millis now, ConnId conn, const char* what, const char* unit,
                         const EventLog& log) {
    constexpr Millis kFull = kChatBurstLines * kChatLineMs;
    credit_ = std::min(kFull, credit_ + std::max<Millis>(0, now - at_));
    at_ = now;
    if (credit_ == kFull) {
        throttled_ = false; // quiet long enough: a new flood is logged again
    }
    if (credit_ < kChatLineMs) {
        if (!throttled_) {
            throttled_ = true;
            log("connection " + std::to_string(conn) + ": " + what + " faster than " +
                std::to_string(kChatBurstLines) + " " + unit + " then one per " +
                std::to_string(kChatLineMs) + " ms; " + unit + " dropped until it slows down");
        }
        return false;
    }
    credit_ -= kChatLineMs;
    return true;
}

std::optional<ChatRoute> RouteChat(const ChatSender& from, const protocol::MessageBuffer& m,
                                   ChatAllowances& allowances, Millis now, const EventLog& log) {
    ChatRoute route;
    route.message = m;
    const std::uint8_t senderMask = MaskOf(from.seat);
    route.message.SetSeatMask(senderMask); // a client speaks only for its own seat
    const std::string where = "table " + std::to_string(from.tableId) + ": ";
    if (protocol::ChatKind(m) == protocol::kChatKindDialect) {
        if (!allowances.announcements.Take(now, from.conn, "dialect", "announcements", log)) {
            return std::nullopt;
        }
        route.to = 0x0F;
        route.kind = "dialect announcement";
        return route;
    }
    // Lines and stock phrases: counted first, so that even lines dropped for
    // another reason (and logged) come no faster than the allowance.
    if (!allowances.lines.Take(now, from.conn, "chat", "lines", log)) {
        return std::nullopt;
    }
    const std::uint8_t target = m.U8(11);
    if (target == 0) {
        // The client writes its speaker's name into a public line
        // ("NAME说道： ..." or "NAME对..."), and the receivers show it as it
        // is: it must be the nickname this seat was introduced with.
        const std::string text = protocol::ReadChatMessage(m).text;
        const std::string& own = from.nickname;
        const std::string_view rest =
            text.starts_with(own) ? std::string_view(text).substr(own.size()) : std::string_view();
        if (own.empty() || !(rest.starts_with("说道： ") || rest.starts_with("对"))) {
            log(where + "chat from seat " + std::to_string(from.seat) +
                " with a speaker name not its own dropped");
            return std::nullopt;
        }
        route.to = 0x0F;
        route.kind = "chat";
        return route;
    }
    if (target == 1 || target == 2 || target == 4 || target == 8) {
        // The receivers compose the names from the seat masks; the text is
        // the bare line.
        route.to = static_cast<std::uint8_t>(target | senderMask);
        route.kind = "whisper";
        return route;
    }
    log(where + "chat with bad target dropped");
    return std::nullopt;
}

} // namespace kesto::server
