/*
 * Converts the type-9 end-of-hand result between the EndOfHand struct and the 272-byte message,
 * using the offsets in EndOfHandLayout. ReadEndOfHand and BuildEndOfHand walk the same fields in
 * the same order: the three remaining-cards blocks, the four result rows, the call-doubling flag
 * and the raw note bytes. Amounts pass through ReadAmount and WriteAmount, which use this
 * message's sign sense, where 0 means negative. The note is kept as raw GBK bytes, and NoteText
 * and SetNoteText convert it only at the edge.
 */
#include "core/protocol/messages/end_of_hand.h"

#include "core/protocol/messages/expect_type.h"
#include "core/protocol/text.h"

#include <algorithm>
#include <string>

namespace kesto::protocol {

namespace {

using L = EndOfHandLayout;

SettlementAmount ReadAmount(const MessageBuffer& m, std::size_t signAt, std::size_t magnitudeAt) {
    SettlementAmount a;
    // Sign 0 is negative here, the reverse of the coin changes; the loop reads the eight magnitude
    // bytes little-endian, starting from the highest byte.
    a.negative = m.U8(signAt) == 0;
    const auto bytes = m.Field(magnitudeAt, magnitudeAt + 7);
    for (int i = 7; i >= 0; --i) {
        a.magnitude = (a.magnitude << 8) | bytes[static_cast<std::size_t>(i)];
    }
    return a;
}

void WriteAmount(MessageBuffer& m, std::size_t signAt, std::size_t magnitudeAt,
                 const SettlementAmount& a) {
    // A positive amount writes 1, so a zero amount with negative false goes out as sign 1 with
    // magnitude 0.
    m.SetU8(signAt, a.negative ? 0 : 1);
    m.SetU64LE(magnitudeAt, a.magnitude);
}

std::string_view TrimSpaces(std::string_view s) {
    // Only the space character is trimmed; other whitespace stays.
    while (!s.empty() && s.front() == ' ') {
        s.remove_prefix(1);
    }
    while (!s.empty() && s.back() == ' ') {
        s.remove_suffix(1);
    }
    return s;
}

} // namespace

SettlementAmount SettlementAmount::Of(std::int64_t value) {
    SettlementAmount a;
    a.negative = value < 0;
    // Negating in unsigned arithmetic keeps the most negative value exact.
    const auto bits = static_cast<std::uint64_t>(value);
    // This is two's complement negation: -5 has bits 0xFFFFFFFFFFFFFFFB, and ~bits + 1 gives 5.
    // The most negative value gives magnitude 2^63, which no int64 negation could hold.
    a.magnitude = a.negative ? ~bits + 1 : bits;
    return a;
}

double SettlementAmount::Value() const {
    const auto m = static_cast<double>(magnitude);
    return negative ? -m : m;
}

void RemainingCardsBlock::SetCards(std::span<const std::uint32_t> cardValues) {
    // Checked before any entry changes, so a rejected call leaves the block as it was.
    if (cardValues.size() > entries.size()) {
        throw MessageRangeError("a remaining-cards block holds at most 15 cards, got " +
                                std::to_string(cardValues.size()));
    }
    entries.fill(0);
    for (std::size_t i = 0; i < cardValues.size(); ++i) {
        const std::uint32_t v = cardValues[i];
        // Keeps the low two bytes of the value, the same as v & 0xFFFF: 0x00012301 becomes 0x2301.
        entries[i] = static_cast<std::uint16_t>((v & 0xFF) | (((v >> 8) & 0xFF) << 8));
    }
}

std::string EndOfHand::NoteText() const {
    return std::string(TrimSpaces(ReadDoubleByteText(noteBytes)));
}

void EndOfHand::SetNoteText(std::string_view utf8) {
    MessageBuffer scratch;
    // A zeroed scratch message lets the shared double-byte writer cut the text to the field's 21
    // bytes. Any bytes it leaves unwritten stay 0, and all 21 are then copied out.
    WriteDoubleByteText(scratch, L::kNoteFirst, L::kNoteLast, utf8);
    const auto field = scratch.Field(L::kNoteFirst, L::kNoteLast);
    std::copy(field.begin(), field.end(), noteBytes.begin());
}

EndOfHand ReadEndOfHand(const MessageBuffer& m) {
    ExpectType(m, kTypeHandEnd);
    EndOfHand e;
    e.seatMask = m.SeatMask();
    e.baseStake = m.U32BE(L::kBaseStake);
    e.currency = m.U8(L::kCurrency);
    for (std::size_t b = 0; b < e.remaining.size(); ++b) {
        RemainingCardsBlock& block = e.remaining[b];
        block.seatMask = m.U8(L::kBlockMasks + b);
        for (std::size_t i = 0; i < block.entries.size(); ++i) {
            const std::size_t at = L::kBlockCards[b] + 2 * i;
            // Entries are built low byte first, and all 15 are read, including any after a zero
            // entry.
            block.entries[i] = static_cast<std::uint16_t>(m.U8(at) | (m.U8(at + 1) << 8));
        }
    }
    for (std::size_t k = 0; k < e.rows.size(); ++k) {
        EndOfHandRow& row = e.rows[k];
        row.seatMask = m.U8(L::kRowMasks + k);
        // Signs sit one byte per row and magnitudes eight bytes per row: row 2's subtotal sign is
        // byte 115 and its magnitude is bytes 133..140.
        row.subtotal = ReadAmount(m, L::kSubtotalSigns + k, L::kSubtotals + 8 * k);
        row.finalScore = ReadAmount(m, L::kFinalSigns + k, L::kFinals + 8 * k);
        row.capCode = m.U8(L::kCapCodes + k);
        row.level = m.U8(L::kLevels + k);
        row.doublingCode = m.U8(L::kDoublingCodes + k);
    }
    // Byte 200 stores the inverse of the flag: 0 means the call doubling applies.
    e.callDoubling = m.U8(L::kNoCallDoubling) == 0;
    const auto note = m.Field(L::kNoteFirst, L::kNoteLast);
    std::copy(note.begin(), note.end(), e.noteBytes.begin());
    return e;
}

MessageBuffer BuildEndOfHand(const EndOfHand& e) {
    MessageBuffer m = MessageBuffer::OfType(kTypeHandEnd, e.seatMask);
    m.SetU32BE(L::kBaseStake, e.baseStake);
    m.SetU8(L::kCurrency, e.currency);
    for (std::size_t b = 0; b < e.remaining.size(); ++b) {
        const RemainingCardsBlock& block = e.remaining[b];
        m.SetU8(L::kBlockMasks + b, block.seatMask);
        for (std::size_t i = 0; i < block.entries.size(); ++i) {
            m.SetU16LE(L::kBlockCards[b] + 2 * i, block.entries[i]);
        }
    }
    for (std::size_t k = 0; k < e.rows.size(); ++k) {
        const EndOfHandRow& row = e.rows[k];
        m.SetU8(L::kRowMasks + k, row.seatMask);
        WriteAmount(m, L::kSubtotalSigns + k, L::kSubtotals + 8 * k, row.subtotal);
        WriteAmount(m, L::kFinalSigns + k, L::kFinals + 8 * k, row.finalScore);
        m.SetU8(L::kCapCodes + k, row.capCode);
        m.SetU8(L::kLevels + k, row.level);
        m.SetU8(L::kDoublingCodes + k, row.doublingCode);
    }
    m.SetU8(L::kNoCallDoubling, e.callDoubling ? 0 : 1);
    // Copies all 21 note bytes as stored, zeros included.
    for (std::size_t i = 0; i < e.noteBytes.size(); ++i) {
        m.SetU8(L::kNoteFirst + i, e.noteBytes[i]);
    }
    return m;
}

} // namespace kesto::protocol
