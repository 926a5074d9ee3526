/*
 * Builds and reads the session messages of types 16, 21, 22 and 24 as fixed-layout MessageBuffers
 * with fields at set offsets. The ready and leave requests share one shape from RequestOfKind and
 * differ only in byte 15. Each reader checks the type through ExpectType first. The departure
 * builder and reader move the first name byte in opposite directions, so a shifted name survives a
 * round trip.
 */
#include "core/protocol/messages/session_messages.h"

#include "core/protocol/message_types.h"
#include "core/protocol/messages/expect_type.h"
#include "core/protocol/text.h"

namespace kesto::protocol {
namespace {

MessageBuffer RequestOfKind(std::uint8_t seatMask, std::uint8_t request) {
    MessageBuffer m = MessageBuffer::OfType(kTypeTableStatus, seatMask);
    m.SetU8(15, request);
    return m;
}

} // namespace

MessageBuffer BuildReadyMessage(std::uint8_t ownSeatMask) {
    return RequestOfKind(ownSeatMask, kTableRequestReady);
}

MessageBuffer BuildLeaveMessage(std::uint8_t ownSeatMask) {
    return RequestOfKind(ownSeatMask, kTableRequestLeave);
}

MessageBuffer BuildKeepAlive(std::uint8_t ownSeatMask) {
    return MessageBuffer::OfType(kTypeKeepAlive, ownSeatMask);
}

TableRequest ReadTableRequest(const MessageBuffer& message) {
    ExpectType(message, kTypeTableStatus);
    return {message.SeatMask(), message.U8(15)};
}

MessageBuffer BuildTableStatus(const TableStatusMessage& status) {
    MessageBuffer m = MessageBuffer::OfType(kTypeTableStatus);
    m.SetU8(MessageBuffer::kSeatMaskByte, status.seatByte);
    m.SetU8(11, status.seatChange);
    m.SetU8(13, status.seatChangeNow);
    m.SetU8(15, status.subKind);
    m.SetU32LE(16, status.wealthMultiplier);
    return m;
}

TableStatusMessage ReadTableStatus(const MessageBuffer& message) {
    ExpectType(message, kTypeTableStatus);
    TableStatusMessage status;
    status.subKind = message.U8(15);
    status.seatByte = message.U8(MessageBuffer::kSeatMaskByte);
    status.seatChange = message.U8(11);
    status.seatChangeNow = message.U8(13);
    status.wealthMultiplier = message.U32LE(16);
    return status;
}

MessageBuffer BuildDeparture(const DepartureMessage& departure) {
    MessageBuffer m = MessageBuffer::OfType(kTypeDeparture);
    m.SetU8(8, departure.firstCharacterShifted ? 1 : 0);
    m.SetU8(11, departure.countdownByte);
    WriteSingleByteText(m, 16, 31, departure.accountName);
    // The shift is applied after the name is written. An empty name keeps byte 16 at 0, so the
    // reader still sees an empty text.
    if (departure.firstCharacterShifted && m.U8(16) != 0) {
        // 0xFF plus one would wrap to 0 and the name would read as empty.
        if (m.U8(16) == 0xFF) {
            throw MessageFormatError("a shifted departure name cannot start with code 0xFF");
        }
        m.SetU8(16, static_cast<std::uint8_t>(m.U8(16) + 1));
    }
    return m;
}

DepartureMessage ReadDeparture(const MessageBuffer& message) {
    ExpectType(message, kTypeDeparture);
    DepartureMessage departure;
    departure.firstCharacterShifted = message.U8(8) == 1;
    departure.countdownByte = message.U8(11);
    // The shift is undone on a copy, so the caller's message stays untouched.
    MessageBuffer name = message;
    if (departure.firstCharacterShifted && name.U8(16) != 0) {
        name.SetU8(16, static_cast<std::uint8_t>(name.U8(16) - 1));
        // A wire byte of 1 undoes to 0, and reading from byte 16 would stop there at once. So the
        // rest is read from byte 17 and the 0 is put in front by hand.
        if (name.U8(16) == 0) {
            // Code 0 is a character here, not the end of the text.
            departure.accountName = std::string(1, '\0') + ReadSingleByteText(name, 17, 31);
            return departure;
        }
    }
    departure.accountName = ReadSingleByteText(name, 16, 31);
    return departure;
}

MessageBuffer BuildTableClosed(const TableClosedMessage& closed) {
    MessageBuffer m = MessageBuffer::OfType(kTypeTableClosed);
    WriteDoubleByteText(m, 16, 215, closed.notice);
    return m;
}

TableClosedMessage ReadTableClosed(const MessageBuffer& message) {
    ExpectType(message, kTypeTableClosed);
    return {ReadDoubleByteText(message, 16, 215)};
}

} // namespace kesto::protocol
