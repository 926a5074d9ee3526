#pragma once
// The settlement of a finished hand as a pure function: from the end-of-hand
// message and the table state it reads, every line of the score panel, its
// colours, the label captions, the new balances and counters, and the cards
// to reveal. The end-of-hand handler copies the result into the records and
// the elements; it computes nothing itself.
//
// The client computes no score of its own: the server's subtotal and final
// score are taken as they are. The only arithmetic here is the wealth
// multiplication shown in the total line, the props plug-in's coin amount
// added to the final score, the coin balance (balance at the deal plus final
// score), points, wins, losses and the running total per position.
//
// Everything is indexed by screen position (0 the local player, then left,
// top, right), never by server seat.

#include "core/protocol/messages/end_of_hand.h"
#include "core/rules/card.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kesto::rules {

inline constexpr int kSettlementPositions = 4;

// The counters and balances the settlement moves for one position. The same
// record goes in (the state before the hand is settled) and comes out.
struct SettlementLedger {
    // From the player record.
    double coins = 0;
    double points = 0;
    std::int32_t wins = 0;
    std::int32_t losses = 0;
    // From the seat record and the settlement state.
    double handSubtotal = 0;    // signed subtotal of the last hand
    double settlementScore = 0; // final score of the last hand, props coins included
    double runningTotal = 0;    // sum of the final scores of this table visit

    bool operator==(const SettlementLedger&) const = default;
};

struct SettlementSeat {
    SettlementLedger ledger;
    double coinsAtDeal = 0;
    bool isBanker = false;
    // Another player's cards still held, and the first free card slot of the
    // position, where its remaining cards are revealed.
    int cardCount = 0;
    int playedStoreStart = 0;
    // What the props plug-in delivered for the position: display lines, each
    // followed by an eight-digit colour number, joined by "|"; and a coin
    // amount added to the final score. Both are used only when the text is
    // not empty.
    std::string propsTexts;
    double propsCoinWin = 0;
};

struct SettlementInput {
    std::uint8_t ownSeatMask = 0;
    // The wealth multiplier caption at the deal ("1" when none was known),
    // and the multiplier the table shows now (0 = none).
    std::string wealthAtDeal = "1";
    std::int64_t tableWealthMultiplier = 0;
    // Hands settled before this one in the current table visit.
    int handCounter = 0;
    // Bombs played in the hand (each doubles the stake, as a word of the
    // bidding does); one line each, so the lines multiply to the stake.
    int bombsPlayed = 0;
    std::array<SettlementSeat, kSettlementPositions> seats{};
};

// Remaining cards of another player, written into its card slots from
// `firstSlot` on (the last value may be the 0 that ended the block), then
// arranged by rank, wild first, over `arrangeCount` cards from `firstSlot`.
struct CardReveal {
    int position = 0;
    int firstSlot = 0;
    std::vector<CardValue> cards;
    int arrangeCount = 0;

    bool operator==(const CardReveal&) const = default;
};

inline constexpr std::uint32_t kBlack = 0;

struct SettlementPositionResult {
    SettlementLedger ledger;
    // The row of the message that named this position, if any.
    bool hasRow = false;
    // True when the props delivery of the position was used: the caller
    // empties its text and coin amount.
    bool propsConsumed = false;
    // Text colour of the position's breakdown list, 0xBBGGRR.
    std::uint32_t listColour = kBlack;
    // Caption of the table's level label; unset = the label stays unchanged.
    std::optional<std::string> levelText;
    std::string cashCaption; // coin label: coins + unit
    // Hand list: the running total, no unit; unset = the caption stays unchanged.
    std::optional<std::string> runningTotalCaption;
    // Lines appended to the hand list's score column (one per row naming the position).
    std::vector<std::string> gradeLines;
};

struct Settlement {
    std::string unitText; // "金币" or "金条"
    // Score panel lists: 0..3 the breakdown of positions 0..3, 4..7 their
    // final-score line. Lines are appended in order to empty lists.
    std::array<std::vector<std::string>, 8> lists{};
    std::array<SettlementPositionResult, kSettlementPositions> positions{};
    std::vector<CardReveal> reveals;
    int handCounter = 0;        // this hand's number in the table visit
    std::string handNumberLine; // the line appended to the hand list's number column
    std::string settlementNote; // the note shown to winners
};

// Screen position of a seat mask as seen from the own seat mask; only the low
// nibble of a mask byte names seats.
int SettlementPositionOf(std::uint8_t mask, std::uint8_t ownMask);

Settlement ComputeSettlement(const protocol::EndOfHand& message, const SettlementInput& input);

} // namespace kesto::rules
