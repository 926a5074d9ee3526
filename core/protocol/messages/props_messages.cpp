/*
 * Builds and reads props messages: the account request, the item list, the box outcome and two
 * relays carried inside chat messages. The props kind is stored at bytes 8..9 as kind × 8,
 * big-endian, and PropsMessageKind divides it back. Texts are converted to GBK and stored in
 * fixed-width, zero-terminated fields by WriteGbkField and ReadGbkField. Readers that return an
 * optional give nullopt, without throwing, when the type, kind, count or flag byte does not match.
 */
#include "core/protocol/messages/props_messages.h"

#include "core/protocol/gbk.h"
#include "core/protocol/message_types.h"
#include "core/protocol/messages/chat_message.h"

#include <algorithm>

namespace kesto::protocol {

std::uint16_t PropsMessageKind(const MessageBuffer& message) {
    // Integer division drops the low three bits, e.g. bytes 8..9 holding 0x002A (42) give kind 5.
    return static_cast<std::uint16_t>(message.U16BE(8) / 8);
}

MessageBuffer BuildPropsMessage(std::uint8_t type, std::uint8_t seatMask, std::uint16_t kind) {
    MessageBuffer m = MessageBuffer::OfType(type, seatMask);
    m.SetU16BE(8, static_cast<std::uint16_t>(kind * 8));
    return m;
}

namespace {

// GBK text cut whole characters at a time so it fits `width` bytes with at
// least one 0 byte after it.
void WriteGbkField(MessageBuffer& m, std::size_t at, std::size_t width, const std::string& utf8) {
    const std::string gbk = Utf8ToGbk(utf8);
    std::size_t n = 0;
    while (n < gbk.size()) {
        // A byte of 0x81 or above starts a two-byte GBK character unless it is the last byte, so a
        // character's two bytes are never split.
        const bool pair = static_cast<unsigned char>(gbk[n]) >= 0x81 && n + 1 < gbk.size();
        const std::size_t step = pair ? 2 : 1;
        // The cut is at width - 1 bytes, which always leaves at least one 0 after the text; a
        // two-byte character that would reach the last byte is dropped whole.
        if (n + step > width - 1) {
            break;
        }
        n += step;
    }
    // The whole field is rewritten, with zeros past the text, so no earlier bytes remain after the
    // terminator.
    for (std::size_t i = 0; i < width; ++i) {
        m.SetU8(at + i, i < n ? static_cast<std::uint8_t>(gbk[i]) : 0);
    }
}

std::string ReadGbkField(const MessageBuffer& m, std::size_t at, std::size_t width) {
    const auto field = m.Field(at, at + width - 1);
    std::size_t n = 0;
    // The text ends at the first 0 or at the end of the field, whichever comes first.
    while (n < field.size() && field[n] != 0) {
        ++n;
    }
    return GbkToUtf8(field.first(n));
}

} // namespace

MessageBuffer BuildPropsRequest(std::uint16_t kind, std::uint8_t seatMask,
                                const std::string& account) {
    MessageBuffer m = BuildPropsMessage(kTypePropsB, seatMask, kind);
    WriteGbkField(m, 16, kPropsAccountBytes, account);
    return m;
}

std::string ReadPropsRequestAccount(const MessageBuffer& message) {
    return ReadGbkField(message, 16, kPropsAccountBytes);
}

MessageBuffer BuildPropsItemList(std::uint8_t seatMask, const std::vector<PropsItem>& items) {
    MessageBuffer m = BuildPropsMessage(kTypePropsA, seatMask, kPropsKindListItems);
    // Items past kPropsMaxItems are dropped, and the count byte records only the items actually
    // written.
    const std::size_t n = std::min(items.size(), kPropsMaxItems);
    m.SetU8(10, static_cast<std::uint8_t>(n));
    for (std::size_t i = 0; i < n; ++i) {
        // Each item takes a 24-byte slot: the name field, followed by its 32-bit big-endian count.
        const std::size_t at = 16 + 24 * i;
        WriteGbkField(m, at, kPropsItemNameBytes, items[i].name);
        m.SetU32BE(at + kPropsItemNameBytes, items[i].count);
    }
    return m;
}

std::optional<std::vector<PropsItem>> ReadPropsItemList(const MessageBuffer& message) {
    if (message.Type() != kTypePropsA || PropsMessageKind(message) != kPropsKindListItems) {
        return std::nullopt;
    }
    const std::size_t n = message.U8(10);
    // A count over the maximum makes the whole list unreadable rather than being cut down.
    if (n > kPropsMaxItems) {
        return std::nullopt;
    }
    std::vector<PropsItem> items;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t at = 16 + 24 * i;
        items.push_back({ReadGbkField(message, at, kPropsItemNameBytes),
                         message.U32BE(at + kPropsItemNameBytes)});
    }
    return items;
}

MessageBuffer BuildPropsBoxOutcome(std::uint8_t seatMask, const PropsBoxOutcome& outcome) {
    MessageBuffer m = BuildPropsMessage(kTypePropsScore, seatMask, kPropsKindBoxOutcome);
    m.SetU8(10, outcome.round ? 1 : 0);
    // The hand number is big-endian at 11..14, while the coin values at 16 and 44 are 64-bit
    // little-endian.
    m.SetU32BE(11, outcome.handNumber);
    m.SetU64LE(16, outcome.prizeCoins);
    WriteGbkField(m, 24, kPropsItemNameBytes, outcome.prizeItem);
    m.SetU64LE(44, outcome.coinsAfter);
    return m;
}

std::optional<PropsBoxOutcome> ReadPropsBoxOutcome(const MessageBuffer& message) {
    if (message.Type() != kTypePropsScore || PropsMessageKind(message) != kPropsKindBoxOutcome ||
        message.U8(10) > 1) {
        return std::nullopt;
    }
    PropsBoxOutcome o;
    o.round = message.U8(10) == 1;
    o.handNumber = message.U32BE(11);
    o.prizeCoins = message.U64LE(16);
    o.prizeItem = ReadGbkField(message, 24, kPropsItemNameBytes);
    o.coinsAfter = message.U64LE(44);
    return o;
}

namespace {

MessageBuffer PropsRelay(std::uint32_t kind, std::uint8_t seatMask) {
    // Relays are chat messages whose 32-bit big-endian kind at kChatKindByte tells them apart from
    // one another and from other chat.
    MessageBuffer m = MessageBuffer::OfType(kTypeChat, seatMask);
    m.SetU32BE(kChatKindByte, kind);
    return m;
}

bool IsRelayOfKind(const MessageBuffer& message, std::uint32_t kind) {
    return message.Type() == kTypeChat && message.U32BE(kChatKindByte) == kind;
}

} // namespace

MessageBuffer BuildPropsPrizeNews(std::uint8_t winnerSeatMask, const PropsPrizeNews& news) {
    MessageBuffer m = PropsRelay(kChatKindPropsRelayA, winnerSeatMask);
    m.SetU64LE(16, news.prizeCoins);
    WriteGbkField(m, 24, kPropsItemNameBytes, news.prizeItem);
    return m;
}

std::optional<PropsPrizeNews> ReadPropsPrizeNews(const MessageBuffer& message) {
    if (!IsRelayOfKind(message, kChatKindPropsRelayA)) {
        return std::nullopt;
    }
    return PropsPrizeNews{message.U64LE(16), ReadGbkField(message, 24, kPropsItemNameBytes)};
}

MessageBuffer BuildPropsItemShow(std::uint8_t seatMask, const std::string& item) {
    MessageBuffer m = PropsRelay(kChatKindPropsRelayB, seatMask);
    WriteGbkField(m, 16, kPropsItemNameBytes, item);
    return m;
}

std::optional<std::string> ReadPropsItemShow(const MessageBuffer& message) {
    if (!IsRelayOfKind(message, kChatKindPropsRelayB)) {
        return std::nullopt;
    }
    std::string item = ReadGbkField(message, 16, kPropsItemNameBytes);
    // An empty item name is reported as no show at all, the same as a message of another kind.
    if (item.empty()) {
        return std::nullopt;
    }
    return item;
}

} // namespace kesto::protocol
