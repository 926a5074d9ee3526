#pragma once
// The turns of a hand's card play among bots with no table around them (the
// matches and the tests that walk positions): whose turn it is, the play to
// beat and the passes since it was made, and the view the seat acts on.

#include "server/game/bot_moves.h"
#include "server/game/play_check.h"

#include <array>
#include <vector>

namespace kesto::server {

struct BotTurns {
    explicit BotTurns(int leader) : turn(leader) {}

    // What the seat whose turn it is may see.
    BotView View(int banker, const std::array<std::vector<CardValue>, 4>& hands) const;
    // A pass or a refused follow: the next seat; after the third the table is
    // cleared and the seat that played last leads.
    void Pass();
    // The seat whose turn it is made `play`; the next seat follows.
    void Play(const CheckedPlay& play);

    TablePlay table;
    int tablePlayer = -1;
    int passes = 0;
    int turn = 0;
};

} // namespace kesto::server
