#pragma once
// Session messages: table requests and table status (type 16, both
// directions), a player's departure (21), the table closed by the server
// (22) and the keep-alive (24).
//
// Type 16, client to server (ready or leaving), and type 24 (keep-alive):
//   6        own seat mask
//   15       type 16: 1 ready for the next hand, 0 leaving the table;
//            type 24: 0
//   every other byte 0
//
// Type 16, server to client; byte 15 selects the sub-kind:
//   15       0 table status; 1 and 2 acknowledgements (no body);
//            3 or more coin shortage
//   table status (0):
//     11     1 = the seats change at random before the next hand
//     13     1 = start the seat-change display at once
//     16..19 the table's wealth multiplier, 32-bit little-endian
//   coin shortage (3 or more):
//     6      masks of the players who ran out of coins (low nibble)
//     11     masks of the players who may change rooms
//
// Type 21, server to client, a player has left:
//   8        1 = the first character's code is one less than byte 16
//   11       1 = the next start countdown is 10 seconds, else 12
//   16..31   account name, single-byte text
//
// Type 22, server to client, the server closes the table for the client:
//   16..215  notice, double-byte text

#include "core/protocol/message_buffer.h"

#include <cstdint>
#include <string>

namespace kesto::protocol {

inline constexpr std::uint8_t kTableRequestLeave = 0;
inline constexpr std::uint8_t kTableRequestReady = 1;

MessageBuffer BuildReadyMessage(std::uint8_t ownSeatMask);
MessageBuffer BuildLeaveMessage(std::uint8_t ownSeatMask);
MessageBuffer BuildKeepAlive(std::uint8_t ownSeatMask);

struct TableRequest {
    std::uint8_t seatMask = 0;
    std::uint8_t request = kTableRequestReady; // byte 15
    bool Ready() const { return request == kTableRequestReady; }
    bool Leaving() const { return request == kTableRequestLeave; }
};
TableRequest ReadTableRequest(const MessageBuffer& message);

inline constexpr std::uint8_t kTableStatus = 0;
inline constexpr std::uint8_t kTableAckFirst = 1;
inline constexpr std::uint8_t kTableAckSecond = 2;
inline constexpr std::uint8_t kCoinShortage = 3; // and every value above

struct TableStatusMessage {
    std::uint8_t subKind = kTableStatus; // byte 15
    std::uint8_t seatByte = 0;           // byte 6, whole
    // Byte 11: table status: 1 = the seats change at random before the next
    // hand; coin shortage: masks of the players who may change rooms.
    std::uint8_t seatChange = 0;
    std::uint8_t seatChangeNow = 0;     // byte 13, table status only
    std::uint32_t wealthMultiplier = 0; // bytes 16..19, table status only

    bool IsStatus() const { return subKind == kTableStatus; }
    bool IsAcknowledgement() const {
        return subKind == kTableAckFirst || subKind == kTableAckSecond;
    }
    bool IsCoinShortage() const { return subKind >= kCoinShortage; }
    std::uint8_t ShortOfCoinsMasks() const { return seatByte & 0x0F; }
    std::uint8_t MayChangeRoomsMasks() const { return seatChange; }
};
MessageBuffer BuildTableStatus(const TableStatusMessage& status);
TableStatusMessage ReadTableStatus(const MessageBuffer& message);

struct DepartureMessage {
    // The name as it is meant: with byte 8 = 1 the wire carries the first
    // character's code plus one; the builder and the reader apply that.
    std::string accountName;
    bool firstCharacterShifted = false; // byte 8 = 1
    std::uint8_t countdownByte = 0;     // byte 11: 1 = 10 seconds, else 12
    int StartCountdownSeconds() const { return countdownByte == 1 ? 10 : 12; }
};
// Throws MessageFormatError when the name is shifted and its first character
// has code 0xFF (code plus one would not fit the byte).
MessageBuffer BuildDeparture(const DepartureMessage& departure);
DepartureMessage ReadDeparture(const MessageBuffer& message);

struct TableClosedMessage {
    std::string notice;
};
MessageBuffer BuildTableClosed(const TableClosedMessage& closed);
TableClosedMessage ReadTableClosed(const MessageBuffer& message);

} // namespace kesto::protocol
