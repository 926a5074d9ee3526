#pragma once
// Coin changes, server to client: type 91 for the local player, type 92 for
// another player named by account.
//   16       sign: 0 positive, any other value negative
//   17..24   magnitude, 64-bit little-endian
//   25..41   type 92 only: account name, double-byte text

#include "core/protocol/message_buffer.h"

#include <cstdint>
#include <string>

namespace kesto::protocol {

struct CoinChangeMessage {
    bool negative = false;
    std::uint64_t magnitude = 0;
    std::string accountName; // type 92 only
    double Amount() const {
        return negative ? -static_cast<double>(magnitude) : static_cast<double>(magnitude);
    }
};
MessageBuffer BuildOwnCoinChange(const CoinChangeMessage& change);   // type 91
MessageBuffer BuildOtherCoinChange(const CoinChangeMessage& change); // type 92
// Reads both types; the name stays empty for type 91.
CoinChangeMessage ReadCoinChange(const MessageBuffer& message);

} // namespace kesto::protocol
