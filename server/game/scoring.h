#pragma once
// The settlement of one hand: the banker against the three others.
//
// unit = base stake * 2^(call + grabs + kicks + bombs), where every play of
// type Bomb, FoursPair or FoursTriple counts as a bomb. The unit is capped at
// base stake * 2^kTableCapDoublings (cap code 1 on every row). When the banker
// goes out first it wins one unit from each of the others; otherwise it pays
// one unit to each of them. A loser who cannot pay pays all its coins (cap
// code 2 on its row) and the winners share only what was paid.

#include <array>
#include <cstdint>

namespace kesto::server {

inline constexpr int kTableCapDoublings = 6;

struct SettlementInput {
    std::uint32_t baseStake = 0;
    int banker = 0;
    int winner = 0; // the seat that played out first
    int doublings = 0;
    std::array<std::int64_t, 4> coins{}; // balances at the end of the hand, all >= 0
};

struct SettlementRow {
    std::int64_t subtotal = 0;   // what the rules say the seat wins or loses
    std::int64_t finalScore = 0; // what actually moved
    std::uint8_t capCode = 0;    // 0 none, 1 table cap, 2 coin cap
};

struct Settlement {
    std::int64_t unit = 0;
    bool tableCapped = false;
    bool bankerWon = false;
    std::array<SettlementRow, 4> rows{};
};

Settlement SettleHand(const SettlementInput& in);

} // namespace kesto::server
