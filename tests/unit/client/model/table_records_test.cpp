// The table's records between tables and hands: ClearSeats, the layout
// anchors, and unattended play switched on and off.

#include "client/model/table_records.h"
#include "client/model/unattended_play.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace kesto::testing {
namespace {

TEST(ClearSeats, ReturnsTheSeatsToWaitingAndIsIdempotent) {
    model::TableState table;
    model::SessionState session;
    session.infoCount = 4;
    table.handInProgress = true;
    table.wildReference = 0x1234;
    for (model::SeatState& seat : table.seats) {
        seat.cardCount = 13;
        seat.isBanker = true;
        seat.handSubtotal = -40;
        seat.Slot(5).imageIndex = 7;
        seat.Slot(5).card = 99;
    }
    model::ClearSeats(table, session);
    const model::TableState once = table;
    model::ClearSeats(table, session);

    EXPECT_EQ(session.infoCount, 0) << "a new table unlocks its panel buttons again";
    EXPECT_FALSE(table.handInProgress);
    EXPECT_EQ(table.wildReference, -1);
    for (std::size_t p = 0; p < table.seats.size(); ++p) {
        const model::SeatState& seat = table.seats[p];
        EXPECT_EQ(seat.cardCount, 0);
        EXPECT_FALSE(seat.isBanker);
        EXPECT_EQ(seat.handSubtotal, 0);
        for (const model::CardSlot& slot : seat.cards) {
            EXPECT_EQ(slot.imageIndex, -1);
        }
        EXPECT_EQ(seat.cards, once.seats[p].cards);
    }
}

// The anchors follow the table's scale: each is the full-size point scaled
// and rounded, so a smaller or larger table keeps its seats where they were.
TEST(LayoutAnchors, ScaleWithTheTable) {
    const model::LayoutAnchors full = model::InitialLayoutAnchors(1.0);
    for (double scale : {0.78125, 1.25, 2.0}) {
        const model::LayoutAnchors scaled = model::InitialLayoutAnchors(scale);
        for (std::size_t p = 0; p < full.size(); ++p) {
            for (std::size_t k = 0; k < full[p].size(); ++k) {
                EXPECT_EQ(scaled[p][k], std::lround(full[p][k] * scale))
                    << "scale " << scale << ", position " << p << ", value " << k;
            }
        }
    }
    const model::LayoutAnchors small = model::InitialLayoutAnchors(0.78125);
    EXPECT_EQ(small[0][0], 391); // 390.6 rounds up, not down
}

// The seats stand around the table: left, opposite and right from left to
// right, the two side seats level, the opposite seat above the own one.
TEST(LayoutAnchors, PlaceTheSeatsAroundTheTable) {
    const model::LayoutAnchors a = model::InitialLayoutAnchors(1.0);
    EXPECT_LT(a[1][0], a[2][0]);
    EXPECT_LT(a[2][0], a[3][0]);
    EXPECT_EQ(a[1][1], a[3][1]);
    EXPECT_LT(a[2][1], a[0][1]);
}

// Any run of boss keys: a full one hides the bids and stops counting
// time-outs, and a plain one after it does not undo that; the restore gives
// back the table of a player who never left.
TEST(UnattendedPlay, TheRestoreUndoesAnyRunOfBossKeys) {
    struct Case {
        std::vector<bool> fullPresses;
        bool bidsHidden;
    };
    const Case cases[] = {{{false}, false}, {{true}, true}, {{true, false}, true},
                          {{false, true}, true}, {{false, false}, false}};
    const model::TableState attended;
    for (const Case& c : cases) {
        model::TableState table;
        for (bool full : c.fullPresses) {
            model::EnterUnattendedPlay(table, full);
        }
        EXPECT_TRUE(table.hiddenMode);
        EXPECT_EQ(table.hiddenBidMode, c.bidsHidden);
        EXPECT_EQ(table.timeoutCountingOff, c.bidsHidden);

        table.consecutiveTimeouts = 2; // counted while away
        table.defaultCountdown = 1;    // the short countdown of unattended turns
        model::LeaveUnattendedPlay(table);
        EXPECT_EQ(table.hiddenMode, attended.hiddenMode);
        EXPECT_EQ(table.hiddenBidMode, attended.hiddenBidMode);
        EXPECT_EQ(table.timeoutCountingOff, attended.timeoutCountingOff);
        EXPECT_EQ(table.consecutiveTimeouts, 0);
        EXPECT_EQ(table.defaultCountdown, model::kAttendedCountdownSeconds);
    }
}

} // namespace
} // namespace kesto::testing
