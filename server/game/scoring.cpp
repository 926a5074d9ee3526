/*
 * Turns one hand's inputs into a row for each seat. subtotal is what the rules call for, and
 * finalScore is that amount limited by the payer's coins.
 */
#include "server/game/scoring.h"

#include <algorithm>

namespace kesto::server {

Settlement SettleHand(const SettlementInput& in) {
    Settlement s;
    // Clamping to 62 keeps the shift inside 64 bits. The unit itself never shifts by more than
    // kTableCapDoublings, so 8 doublings at stake 10 give 10 << 6 = 640, with every row marked cap
    // code 1.
    const int doublings = std::clamp(in.doublings, 0, 62);
    s.tableCapped = doublings > kTableCapDoublings;
    s.unit = static_cast<std::int64_t>(in.baseStake) << std::min(doublings, kTableCapDoublings);
    s.bankerWon = in.winner == in.banker;

    for (auto& row : s.rows) {
        row.capCode = s.tableCapped ? 1 : 0;
    }
    const int b = in.banker;
    if (s.bankerWon) {
        for (int k = 1; k <= 3; ++k) {
            // Masking with 3 walks the three other seats in order after the banker, wrapping past
            // seat 3 back to 0.
            const int seat = (b + k) & 3;
            const std::int64_t paid = std::min(s.unit, std::max<std::int64_t>(in.coins[seat], 0));
            s.rows[seat].subtotal = -s.unit;
            s.rows[seat].finalScore = -paid;
            if (paid < s.unit) {
                s.rows[seat].capCode = 2;
            }
            s.rows[b].subtotal += s.unit;
            s.rows[b].finalScore += paid;
        }
    } else {
        const std::int64_t owed = 3 * s.unit;
        const std::int64_t paid = std::min(owed, std::max<std::int64_t>(in.coins[b], 0));
        s.rows[b].subtotal = -owed;
        s.rows[b].finalScore = -paid;
        if (paid < owed) {
            s.rows[b].capCode = 2;
        }
        // Equal shares; the odd coins go to the seats nearest after the banker.
        const std::int64_t share = paid / 3;
        std::int64_t odd = paid % 3;
        for (int k = 1; k <= 3; ++k) {
            const int seat = (b + k) & 3;
            s.rows[seat].subtotal = s.unit;
            s.rows[seat].finalScore = share + (odd > 0 ? 1 : 0);
            odd = odd > 0 ? odd - 1 : 0;
        }
    }
    return s;
}

} // namespace kesto::server
