#pragma once
// One player's information (type 20, server to client); the local player's
// comes first. Every 64-bit value is little-endian (the byte at the highest
// offset most significant) and is held as a double.
//   6          low nibble: the local seat mask (used while the client does
//              not know its seat yet); the whole byte is also compared with 16
//   16..47     nickname, double-byte text
//   48..63     avatar id, single-byte text; empty becomes "m1"
//   64         gender
//   72..79     location, double-byte text
//   80..87     points
//   88..95     credit
//   96..103    coins
//   104..111   the further balance that follows the coins
//   112..127   level text, double-byte text
//   128..151   three 64-bit values that follow the level text
//   152..167   logins, disconnects, wins, losses, 32-bit little-endian each
//   168..183   account name, single-byte text
//   184..207   name tag, double-byte text
//   208        1 = the player is ready
//   210..217   dialect id, single-byte text, then replaced by the four-digit
//              form of n (bytes 214..217, 32-bit big-endian) when n < 1000
//   226        low nibble: the described player's seat mask; the same byte
//              is also the lowest byte of the 64-bit value 226..233
//   226..233   the last value of the record
//   234..237   the player's wealth value, 32-bit little-endian (0 = none)
//   239        1 = show the table-rules banner
//   255        not 0 = the props plug-in must stay disabled for this client

#include "core/protocol/message_buffer.h"

#include <array>
#include <cstdint>
#include <string>

namespace kesto::protocol {

struct PlayerInfoMessage {
    std::uint8_t seatByte = 0; // byte 6, whole
    std::string name;
    std::string avatarId; // read: "m1" when the field is empty
    std::uint8_t gender = 0;
    std::string location;
    double points = 0;
    double credit = 0;
    double coins = 0;
    double balance = 0;
    std::string levelText;
    std::array<double, 3> levelValues{};
    std::uint32_t logins = 0;
    std::uint32_t disconnects = 0;
    std::uint32_t wins = 0;
    std::uint32_t losses = 0;
    std::string accountName;
    std::string nameTag;
    bool ready = false; // byte 208 = 1
    // Builder: the four characters of bytes 210..213 and the number n of
    // 214..217. Reader: dialectId is the final text, dialectNumber n.
    std::string dialectId;
    std::uint32_t dialectNumber = 0;
    std::uint8_t describedSeatMask = 0; // low nibble of byte 226
    // Bytes 226..233. The builder keeps the high nibble of its lowest byte
    // and puts the seat mask into the low nibble.
    double lastValue = 0;
    std::uint32_t wealth = 0;
    bool showRulesBanner = false; // byte 239 = 1
    bool propsDisabled = false;   // byte 255 != 0

    std::uint8_t LocalSeatMask() const { return seatByte & 0x0F; }
};
MessageBuffer BuildPlayerInfo(const PlayerInfoMessage& info);
PlayerInfoMessage ReadPlayerInfo(const MessageBuffer& message);

} // namespace kesto::protocol
