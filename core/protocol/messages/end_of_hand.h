#pragma once
// End of hand (type 9, server to client): the whole result of a finished hand.
//
// Layout of the 272-byte message (bytes not listed are 0):
//
//   3         type, 9
//   6         low nibble: seat mask of the seats the message concerns
//   8..11     base stake of the table, 32-bit big-endian
//   15        currency: 1 = coins ("金币"), any other value = gold bars ("金条")
//   16..45    remaining cards, block A: 15 entries of 2 bytes, entry i at 16 + 2i:
//             byte 0 of the card value (suit bit), then the rank; a zero entry ends the block
//   46..75    remaining cards, block B (entry i at 46 + 2i)
//   76..105   remaining cards, block C (entry i at 76 + 2i)
//   106..108  seat mask of the player whose cards fill block A, B, C; 0 = empty block
//   109..112  seat mask of result row k = 0..3
//   113..116  sign byte of the subtotal of row k: 0 = negative, any other value = positive
//   117..148  subtotal magnitude of row k, 64-bit little-endian at 117 + 8k
//   149..152  sign byte of the final score of row k: 0 = negative, any other value = positive
//   153..184  final score magnitude of row k, 64-bit little-endian at 153 + 8k
//   185..188  cap code of row k: 1 = capped, 2 = coin cap, other = none
//   189..192  level of row k: 1..40 = the new level, other = unchanged
//   193..196  doubling code of row k's seat: 1 = grabbed, 2 = kicked, other = neither
//   200       0 = the call doubling applies, any other value = no call doubling
//   235..255  settlement note, GBK text ended by a 0 byte or by the end of the field
//
// Note the sign sense: in this message a sign byte of 0 means negative, the
// opposite of the coin-change messages.

#include "core/protocol/message_buffer.h"
#include "core/protocol/message_types.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kesto::protocol {

struct EndOfHandLayout {
    static constexpr std::size_t kBaseStake = 8;
    static constexpr std::size_t kCurrency = 15;
    static constexpr std::size_t kBlockCards[3] = {16, 46, 76};
    static constexpr std::size_t kBlockEntries = 15;
    static constexpr std::size_t kBlockMasks = 106;
    static constexpr std::size_t kRowMasks = 109;
    static constexpr std::size_t kSubtotalSigns = 113;
    static constexpr std::size_t kSubtotals = 117;
    static constexpr std::size_t kFinalSigns = 149;
    static constexpr std::size_t kFinals = 153;
    static constexpr std::size_t kCapCodes = 185;
    static constexpr std::size_t kLevels = 189;
    static constexpr std::size_t kDoublingCodes = 193;
    static constexpr std::size_t kNoCallDoubling = 200;
    static constexpr std::size_t kNoteFirst = 235;
    static constexpr std::size_t kNoteLast = 255;
    static constexpr std::size_t kNoteSize = kNoteLast - kNoteFirst + 1;
};

inline constexpr std::uint8_t kCurrencyCoins = 1;
inline constexpr std::uint8_t kCurrencyGoldBars = 2;

inline constexpr std::uint8_t kCapCapped = 1;
inline constexpr std::uint8_t kCapCoinCap = 2;

inline constexpr std::uint8_t kDoublingGrabbed = 1;
inline constexpr std::uint8_t kDoublingKicked = 2;

// A signed amount as the message carries it: a sign and an unsigned 64-bit
// magnitude. The client holds amounts as doubles.
struct SettlementAmount {
    bool negative = false;
    std::uint64_t magnitude = 0;

    // Any int64 value, the most negative one included.
    static SettlementAmount Of(std::int64_t value);
    double Value() const;
    bool operator==(const SettlementAmount&) const = default;
};

// One remaining-cards block: the seat whose cards it shows and the 15 raw
// entries, each the low 16 bits of a card value (suit bit + 256 * rank).
struct RemainingCardsBlock {
    std::uint8_t seatMask = 0; // 0 = the block is empty
    std::array<std::uint16_t, EndOfHandLayout::kBlockEntries> entries{};

    // Fills the entries from card values (only suit bit and rank are kept,
    // as the message carries them); the rest becomes 0. More than 15 cards
    // is a MessageRangeError.
    void SetCards(std::span<const std::uint32_t> cardValues);
    bool operator==(const RemainingCardsBlock&) const = default;
};

// Result row k: one seat's subtotal, final score, cap, level and doubling.
struct EndOfHandRow {
    std::uint8_t seatMask = 0;
    SettlementAmount subtotal;
    SettlementAmount finalScore;
    std::uint8_t capCode = 0;
    std::uint8_t level = 0;
    std::uint8_t doublingCode = 0;
    bool operator==(const EndOfHandRow&) const = default;
};

struct EndOfHand {
    std::uint8_t seatMask = 0; // header byte 6, low nibble
    std::uint32_t baseStake = 0;
    std::uint8_t currency = kCurrencyCoins;
    std::array<RemainingCardsBlock, 3> remaining{};
    std::array<EndOfHandRow, 4> rows{};
    bool callDoubling = false;
    std::array<std::uint8_t, EndOfHandLayout::kNoteSize> noteBytes{}; // raw GBK

    bool CurrencyIsCoins() const { return currency == kCurrencyCoins; }

    // The note as UTF-8 with surrounding spaces trimmed, read as double-byte
    // text inside its field: up to the first 0 byte and never past byte 255,
    // so a lead byte in the last position is a character of its own.
    std::string NoteText() const;
    // Stores UTF-8 text as GBK, cut to the 21 bytes of the field without
    // splitting a two-byte character.
    void SetNoteText(std::string_view utf8);

    bool operator==(const EndOfHand&) const = default;
};

// Reads a type-9 message; a message of another type is a MessageFormatError.
EndOfHand ReadEndOfHand(const MessageBuffer& message);

// Builds the type-9 message from its fields, every other byte 0.
MessageBuffer BuildEndOfHand(const EndOfHand& fields);

} // namespace kesto::protocol
