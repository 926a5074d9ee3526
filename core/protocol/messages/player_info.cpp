/*
 * Converts PlayerInfoMessage to and from the type-20 record. Counters kept as doubles are clamped
 * to unsigned 64-bit integers by CounterOf on write and read back with U64LEAsDouble. Two pairs of
 * fields share bytes: the dialect text and number both cover bytes 214..217, and the seat mask and
 * the last value both use byte 226, so the order of writes and reads decides what each field ends
 * up holding.
 */
#include "core/protocol/messages/player_info.h"

#include "core/protocol/message_types.h"
#include "core/protocol/messages/chat_message.h"
#include "core/protocol/messages/expect_type.h"
#include "core/protocol/text.h"

#include <limits>

namespace kesto::protocol {
namespace {

// Counters are whole and never negative on the wire.
std::uint64_t CounterOf(double value) {
    // Written as a negated comparison because any comparison with NaN is false, so NaN, zero and
    // negative values all give 0.
    if (!(value > 0)) {
        return 0; // negative values and NaN
    }
    // This constant is 2^64; casting a double at or above it to uint64_t is undefined behaviour,
    // so such values are clamped to the largest counter instead.
    if (value >= 18446744073709551616.0) {
        return std::numeric_limits<std::uint64_t>::max();
    }
    // The fraction is dropped, e.g. 12.9 becomes 12.
    return static_cast<std::uint64_t>(value);
}

} // namespace

MessageBuffer BuildPlayerInfo(const PlayerInfoMessage& info) {
    MessageBuffer m = MessageBuffer::OfType(kTypePlayerInfo);
    m.SetU8(MessageBuffer::kSeatMaskByte, info.seatByte);
    WriteDoubleByteText(m, 16, 47, info.name);
    WriteSingleByteText(m, 48, 63, info.avatarId);
    m.SetU8(64, info.gender);
    WriteDoubleByteText(m, 72, 79, info.location);
    m.SetU64LE(80, CounterOf(info.points));
    m.SetU64LE(88, CounterOf(info.credit));
    m.SetU64LE(96, CounterOf(info.coins));
    m.SetU64LE(104, CounterOf(info.balance));
    WriteDoubleByteText(m, 112, 127, info.levelText);
    for (std::size_t i = 0; i < info.levelValues.size(); ++i) {
        m.SetU64LE(128 + 8 * i, CounterOf(info.levelValues[i]));
    }
    m.SetU32LE(152, info.logins);
    m.SetU32LE(156, info.disconnects);
    m.SetU32LE(160, info.wins);
    m.SetU32LE(164, info.losses);
    WriteSingleByteText(m, 168, 183, info.accountName);
    WriteDoubleByteText(m, 184, 207, info.nameTag);
    m.SetU8(208, info.ready ? 1 : 0);
    // The text fills 210..213 and the number 214..217, so the two fields sit side by side and do
    // not overlap here.
    WriteSingleByteText(m, 210, 213, info.dialectId);
    m.SetU32BE(214, info.dialectNumber);
    m.SetU64LE(226, CounterOf(info.lastValue));
    // Must follow the 64-bit write: it keeps the high nibble of byte 226 and replaces the low one,
    // e.g. a lowest value byte of 0x35 with seat mask 2 gives 0x32.
    m.SetU8(226, static_cast<std::uint8_t>((m.U8(226) & 0xF0) | (info.describedSeatMask & 0x0F)));
    m.SetU32LE(234, info.wealth);
    m.SetU8(239, info.showRulesBanner ? 1 : 0);
    m.SetU8(255, info.propsDisabled ? 1 : 0);
    return m;
}

PlayerInfoMessage ReadPlayerInfo(const MessageBuffer& message) {
    ExpectType(message, kTypePlayerInfo);
    PlayerInfoMessage info;
    info.seatByte = message.U8(MessageBuffer::kSeatMaskByte);
    info.name = ReadDoubleByteText(message, 16, 47);
    info.avatarId = ReadSingleByteText(message, 48, 63);
    if (info.avatarId.empty()) {
        // An empty avatar field falls back to "m1".
        info.avatarId = "m1";
    }
    info.gender = message.U8(64);
    info.location = ReadDoubleByteText(message, 72, 79);
    info.points = message.U64LEAsDouble(80);
    info.credit = message.U64LEAsDouble(88);
    info.coins = message.U64LEAsDouble(96);
    info.balance = message.U64LEAsDouble(104);
    info.levelText = ReadDoubleByteText(message, 112, 127);
    for (std::size_t i = 0; i < info.levelValues.size(); ++i) {
        info.levelValues[i] = message.U64LEAsDouble(128 + 8 * i);
    }
    info.logins = message.U32LE(152);
    info.disconnects = message.U32LE(156);
    info.wins = message.U32LE(160);
    info.losses = message.U32LE(164);
    info.accountName = ReadSingleByteText(message, 168, 183);
    info.nameTag = ReadDoubleByteText(message, 184, 207);
    info.ready = message.U8(208) == 1;
    info.dialectNumber = message.U32BE(214);
    const auto fourDigits = DialectIdText(info.dialectNumber);
    // When DialectIdText gives a four-digit form of the number, that form is used; otherwise bytes
    // 210..217 are read as text, including the number bytes.
    info.dialectId = fourDigits ? *fourDigits : ReadSingleByteText(message, 210, 217);
    info.describedSeatMask = message.U8(226) & 0x0F;
    // The value includes the seat-mask nibble, so it does not round-trip: a lastValue of 53 (0x35)
    // built with mask 2 reads back as 50 (0x32).
    info.lastValue = message.U64LEAsDouble(226);
    info.wealth = message.U32LE(234);
    info.showRulesBanner = message.U8(239) == 1;
    // Any non-zero byte counts here, while the ready and banner flags need exactly 1.
    info.propsDisabled = message.U8(255) != 0;
    return info;
}

} // namespace kesto::protocol
