/*
 * Sets and clears the table's hidden and time-out flags as unattended play begins and ends.
 */
#include "client/model/unattended_play.h"

namespace kesto::model {

void EnterUnattendedPlay(model::TableState& table, bool full) {
    table.hiddenMode = true;
    // A partial entry leaves bid hiding and time-out counting as they were.
    if (full) {
        table.hiddenBidMode = true;
        table.timeoutCountingOff = true;
    }
}

void LeaveUnattendedPlay(model::TableState& table) {
    table.hiddenMode = false;
    table.hiddenBidMode = false;
    table.timeoutCountingOff = false;
    table.consecutiveTimeouts = 0;
    table.defaultCountdown = kAttendedCountdownSeconds;
}

} // namespace kesto::model
