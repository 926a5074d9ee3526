#pragma once
// What the settlement of finished hands keeps: the last hand's scores, the
// totals of the table visit, and the end-of-hand message while the props
// plug-in holds the settlement back.

#include "client/model/seat_state.h"
#include "core/protocol/message_buffer.h"

#include <array>
#include <cstdint>
#include <string>

namespace kesto::model {

struct SettlementState {
    // Final score of the last hand per position, props coins included.
    std::array<double, kPositions> settlementScore{};
    // Sum of the final scores of this table visit, per position.
    std::array<double, kPositions> runningTotal{};
    // Hands settled in this table visit; it numbers the history sections.
    std::int16_t handCounter = 0;

    // The latest end-of-hand message, kept for a settlement the props plug-in
    // runs later.
    protocol::MessageBuffer savedSettlement;
    // The note winners see, decoded from the latest end-of-hand message.
    std::string settlementNote;
    // The settlement waits for the props plug-in.
    bool settlementPending = false;

    // What the props plug-in delivered for the settlement, per position:
    // display lines joined by "|", and coins added to the final score.
    std::array<std::string, kPositions> settlementTexts{};
    std::array<double, kPositions> coinWins{};
};

} // namespace kesto::model
