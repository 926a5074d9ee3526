/*
 * Tracks turn order for bot-only card play. Play records the table play and its seat, resets the
 * pass count and moves on. Pass advances the seat, or after three passes clears the table and
 * gives the lead back. View snapshots what the current seat may see.
 */
#include "server/game/bot_turns.h"

namespace kesto::server {

namespace {
// Three passes after a play give the lead back to its seat.
constexpr int kPassesToClear = 3;

int NextSeat(int seat) {
    // Seats are 0..3, so the mask wraps: (3 + 1) & 3 = 0.
    return (seat + 1) & 3;
}
} // namespace

BotView BotTurns::View(int banker, const std::array<std::vector<CardValue>, 4>& hands) const {
    BotView view;
    view.seat = turn;
    view.banker = banker;
    view.hand = hands[static_cast<std::size_t>(turn)];
    view.table = table;
    view.tablePlayer = tablePlayer;
    for (int s = 0; s < 4; ++s) {
        view.cardCounts[static_cast<std::size_t>(s)] =
            static_cast<int>(hands[static_cast<std::size_t>(s)].size());
    }
    return view;
}

void BotTurns::Pass() {
    if (++passes >= kPassesToClear) {
        table = TablePlay{};
        passes = 0;
        turn = tablePlayer;
    } else {
        turn = NextSeat(turn);
    }
}

void BotTurns::Play(const CheckedPlay& play) {
    table.type = play.type;
    table.ranks = play.ranks;
    tablePlayer = turn;
    passes = 0;
    turn = NextSeat(turn);
}

} // namespace kesto::server
