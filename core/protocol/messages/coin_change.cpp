/*
 * Builds and reads the coin-change messages 91 and 92. Both share one helper for the sign and
 * magnitude at bytes 16..24, and type 92 adds an account name in bytes 25..41.
 */
#include "core/protocol/messages/coin_change.h"

#include "core/protocol/message_types.h"
#include "core/protocol/messages/expect_type.h"
#include "core/protocol/text.h"

namespace kesto::protocol {
namespace {

MessageBuffer CoinChange(std::uint8_t type, const CoinChangeMessage& change) {
    MessageBuffer m = MessageBuffer::OfType(type);
    // Under ZeroMeansPositive, a positive change writes sign 0 and a negative one writes 1.
    m.SetSignedAmount(16, SignSense::ZeroMeansPositive, change.negative, change.magnitude);
    return m;
}

} // namespace

MessageBuffer BuildOwnCoinChange(const CoinChangeMessage& change) {
    return CoinChange(kTypeOwnCoins, change);
}

MessageBuffer BuildOtherCoinChange(const CoinChangeMessage& change) {
    MessageBuffer m = CoinChange(kTypeOtherCoins, change);
    WriteDoubleByteText(m, 25, 41, change.accountName);
    return m;
}

CoinChangeMessage ReadCoinChange(const MessageBuffer& message) {
    ExpectType(message, kTypeOwnCoins, kTypeOtherCoins);
    CoinChangeMessage change;
    // Any nonzero sign byte counts as negative, matching ZeroMeansPositive; the magnitude is kept
    // as the raw 64-bit value rather than a double.
    change.negative = message.U8(16) != 0;
    change.magnitude = message.U64LE(17);
    if (message.Type() == kTypeOtherCoins) {
        change.accountName = ReadDoubleByteText(message, 25, 41);
    }
    return change;
}

} // namespace kesto::protocol
