// The table's records between tables and hands: ClearSeats, the layout
// anchors, and unattended play switched on and off.

#include "client/game/table_records.h"
#include "client/game/unattended_play.h"

#include <gtest/gtest.h>

namespace kesto::testing {
namespace {

// Every seat is dirtied in each field ClearSeats must reset, slot 5's image and card included, and
// infoCount 4 stands for a panel with locked buttons, so a reset that missed any field or seat
// would show.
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
    game::ClearSeats(table, session);
    // The state after the first call is kept so the second call can be compared with it; two calls
    // in a row check that clearing is idempotent.
    const model::TableState once = table;
    game::ClearSeats(table, session);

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
        // Comparing whole card slots with the kept copy shows the second call changed nothing,
        // including the card values, which the test never pins to a number.
        EXPECT_EQ(seat.cards, once.seats[p].cards);
    }
}

// Each anchor is four coordinates scaled from the 1.0 table points: at 0.78125, 500 and 400 become
// 390.625 and 312.5, read back as 391 and 313, so a half rounds up; 600 x 0.78125 = 468.75 gives
// 469.
TEST(LayoutAnchors, AreTheTablePointsAtTheScale) {
    const game::LayoutAnchors full = game::InitialLayoutAnchors(1.0);
    EXPECT_EQ(full[0], (std::array<std::int16_t, 4>{500, 400, 0, 0}));
    EXPECT_EQ(full[1], (std::array<std::int16_t, 4>{220, 320, 100, 330}));
    EXPECT_EQ(full[2], (std::array<std::int16_t, 4>{560, 240, 250, 280}));
    EXPECT_EQ(full[3], (std::array<std::int16_t, 4>{800, 320, 600, 330}));
    const game::LayoutAnchors small = game::InitialLayoutAnchors(0.78125);
    EXPECT_EQ(small[0], (std::array<std::int16_t, 4>{391, 313, 0, 0})); // 390.6, 312.5 rounded
    EXPECT_EQ(small[3], (std::array<std::int16_t, 4>{625, 250, 469, 258}));
}

TEST(UnattendedPlay, TheBossKeyHidesAndTheRestoreBringsThePlayerBack) {
    model::TableState table;
    // The first entry with false sets only hiddenMode; the second with true adds the bid mode and
    // switches timeout counting off without leaving in between.
    game::EnterUnattendedPlay(table, false);
    EXPECT_TRUE(table.hiddenMode);
    EXPECT_FALSE(table.hiddenBidMode);
    EXPECT_FALSE(table.timeoutCountingOff);
    game::EnterUnattendedPlay(table, true);
    EXPECT_TRUE(table.hiddenBidMode);
    EXPECT_TRUE(table.timeoutCountingOff);

    // The timeout count and countdown are given values other than the ones Leave must restore, 0
    // and 20, so the reset is seen to happen.
    table.consecutiveTimeouts = 2;
    table.defaultCountdown = 1;
    game::LeaveUnattendedPlay(table);
    EXPECT_FALSE(table.hiddenMode);
    EXPECT_FALSE(table.hiddenBidMode);
    EXPECT_FALSE(table.timeoutCountingOff);
    EXPECT_EQ(table.consecutiveTimeouts, 0);
    EXPECT_EQ(table.defaultCountdown, 20);
}

} // namespace
} // namespace kesto::testing
