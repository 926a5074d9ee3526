/*
 * Converts between PlayMessage and the type-7 buffer. The builders throw std::invalid_argument for
 * counts that cannot be sent, while ReadPlayMessage never throws and reports a bad message as a
 * PlayMessageError inside PlayMessageRead. A pass writes and reads only the seat mask and the
 * action byte. The PlayMessage overload of the builder checks the struct's counts and then hands
 * its spans to the span overload.
 */
#include "core/protocol/messages/play_message.h"

#include <stdexcept>

namespace kesto::protocol {

using L = PlayMessageLayout;

MessageBuffer BuildPlayMessage(std::uint8_t seatMask, std::uint8_t handType,
                               std::span<const std::uint8_t> cardIds,
                               std::span<const std::uint32_t> wildRecords) {
    // The limit of 20 matches the card-id room: ids fill bytes 20..39, so a 21st id would land on
    // byte 40, the first wild record.
    if (cardIds.empty() || cardIds.size() > static_cast<std::size_t>(L::kMaxCards)) {
        throw std::invalid_argument("a play holds 1 to 20 cards");
    }
    // With at most 20 records of 4 bytes each, the records end by byte 119.
    if (wildRecords.size() > cardIds.size()) {
        throw std::invalid_argument("a play holds no more wild records than cards");
    }
    MessageBuffer m = MessageBuffer::OfType(kPlayMessageType, seatMask);
    m.SetU8(L::kAction, static_cast<std::uint8_t>(PlayAction::Play));
    m.SetU8(L::kWildCount, static_cast<std::uint8_t>(wildRecords.size()));
    m.SetU8(L::kCardCount, static_cast<std::uint8_t>(cardIds.size()));
    m.SetU8(L::kHandType, handType);
    for (std::size_t i = 0; i < cardIds.size(); ++i) {
        m.SetU8(L::kCardIds + i, cardIds[i]);
    }
    for (std::size_t w = 0; w < wildRecords.size(); ++w) {
        // Record w starts at 40 + 4w, e.g. w = 2 fills bytes 48..51.
        m.SetU32LE(L::kWildRecords + L::kWildRecordSize * w, wildRecords[w]);
    }
    return m;
}

MessageBuffer BuildPassMessage(std::uint8_t seatMask) {
    MessageBuffer m = MessageBuffer::OfType(kPlayMessageType, seatMask);
    m.SetU8(L::kAction, static_cast<std::uint8_t>(PlayAction::Pass));
    return m;
}

MessageBuffer BuildPlayMessage(const PlayMessage& m) {
    if (m.action == PlayAction::Pass) {
        return BuildPassMessage(m.seatMask);
    }
    // Checked here because CardIds() and WildRecords() build spans of cardCount and wildCount
    // entries over 20-element arrays, and a larger count would make a span run past its array; a
    // cardCount of 0 is still refused by the span overload's empty check.
    if (m.cardCount > L::kMaxCards || m.wildCount > L::kMaxCards) {
        throw std::invalid_argument("a play holds 1 to 20 cards");
    }
    return BuildPlayMessage(m.seatMask, m.handType, m.CardIds(), m.WildRecords());
}

std::string_view DescribePlayMessageError(PlayMessageError e) {
    switch (e) {
    case PlayMessageError::None:
        return "no error";
    case PlayMessageError::WrongType:
        return "not a play message (type 7)";
    case PlayMessageError::UnknownAction:
        return "byte 15 is neither play (2) nor pass (1)";
    case PlayMessageError::CardCountOutOfRange:
        return "a play must hold 1 to 20 cards";
    case PlayMessageError::WildCountAboveCardCount:
        return "more wild records than played cards";
    }
    // Reached only for a value outside the listed enumerators, e.g. one cast from an integer.
    return "unknown error";
}

PlayMessageRead ReadPlayMessage(const MessageBuffer& m) {
    PlayMessageRead read;
    if (m.Type() != kPlayMessageType) {
        read.error = PlayMessageError::WrongType;
        return read;
    }
    PlayMessage& p = read.message;
    p.seatMask = m.SeatMask();
    const std::uint8_t action = m.U8(L::kAction);
    if (action == static_cast<std::uint8_t>(PlayAction::Pass)) {
        p.action = PlayAction::Pass;
        // A pass returns without reading bytes 16 onward, so its counts and arrays stay at their
        // defaults whatever the message holds there.
        return read;
    }
    if (action != static_cast<std::uint8_t>(PlayAction::Play)) {
        read.error = PlayMessageError::UnknownAction;
        return read;
    }
    p.action = PlayAction::Play;
    p.cardCount = m.U8(L::kCardCount);
    p.wildCount = m.U8(L::kWildCount);
    p.handType = m.U8(L::kHandType);
    // Both range checks come before the loops, so cardIds is never indexed past 20 entries and no
    // id is read past byte 39.
    if (p.cardCount < 1 || p.cardCount > L::kMaxCards) {
        read.error = PlayMessageError::CardCountOutOfRange;
        return read;
    }
    // Since wildCount ≤ cardCount ≤ 20, the record loop stays within wildRecords and ends at most
    // at byte 119.
    if (p.wildCount > p.cardCount) {
        read.error = PlayMessageError::WildCountAboveCardCount;
        return read;
    }
    for (std::size_t i = 0; i < p.cardCount; ++i) {
        p.cardIds[i] = m.U8(L::kCardIds + i);
    }
    for (std::size_t w = 0; w < p.wildCount; ++w) {
        p.wildRecords[w] = m.U32LE(L::kWildRecords + L::kWildRecordSize * w);
    }
    return read;
}

} // namespace kesto::protocol
