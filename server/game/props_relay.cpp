/*
 * Checks a props relay sent by a seated plug-in and builds the message passed on to the other
 * seats. The relay must read as an item shown, must take a line from the sender's chat allowance,
 * and must name an item the account holds with a count above zero. Each refusal is logged and
 * yields nothing.
 */
#include "server/game/props_relay.h"

#include "core/protocol/messages/chat_message.h"
#include "core/protocol/messages/props_messages.h"

#include <algorithm>

namespace kesto::server {

std::optional<ChatRoute> RouteItemShown(const ChatSender& from, const std::string& account,
                                        const protocol::MessageBuffer& m, ChatAllowance& lines,
                                        PropsLedger& props, Millis now, const EventLog& log) {
    const std::string who = "connection " + std::to_string(from.conn) + ": props relay ";
    const std::optional<std::string> item = protocol::ReadPropsItemShow(m);
    if (!item) {
        log(who + "of kind " + std::to_string(protocol::ChatKind(m)) +
            " that is not an item shown dropped");
        return std::nullopt;
    }
    // Shown items share the chat allowance: a flood of them is a flood.
    if (!lines.Take(now, from.conn, "chat", "lines", log)) {
        return std::nullopt;
    }
    const std::vector<protocol::PropsItem>& held = props.Items(account);
    const bool holds = std::any_of(held.begin(), held.end(), [&](const protocol::PropsItem& i) {
        return i.name == *item && i.count > 0;
    });
    if (!holds) {
        log(who + "showing an item the account does not hold dropped");
        return std::nullopt;
    }
    // Rebuilt from the name: nothing else the sender wrote is passed on.
    const std::uint8_t senderMask = MaskOf(from.seat);
    ChatRoute route;
    route.message = protocol::BuildPropsItemShow(senderMask, *item);
    // One bit per seat in the low four bits, with the sender's own bits cleared. RelayChat then
    // delivers only to seats whose bit is set.
    route.to = static_cast<std::uint8_t>(0x0F & ~senderMask);
    route.kind = "props relay";
    return route;
}

} // namespace kesto::server
