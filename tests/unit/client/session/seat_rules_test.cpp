// Who gets which voice slot, and which dialect ids may name a voice-pack
// folder.

#include "client/session/player_info_handler.h"
#include "client/session/voice_slot.h"

#include <gtest/gtest.h>

namespace kesto::testing {
namespace {

// Slots are numbered 1 to 4, with taken[i] flagging slot i + 1. The draw picks only among free
// slots, and a draw of 0 gives the lowest free one, e.g. 0.0 with none taken gives 1.
TEST(VoiceSlotDraw, FollowsTheFreeSlotRules) {
    struct Case {
        double draw;
        std::array<bool, 4> taken;
        int slot;
    };
    for (const Case& c : {
             Case{0.0, {}, 1}, Case{0.99, {}, 4}, Case{0.5, {true, false, false, false}, 4},
             Case{0.1, {true, false, false, false}, 2}, // r = 0: the lowest
             Case{0.7, {true, false, true, false}, 4}, Case{0.9, {true, true, false, true}, 3},
             Case{0.5, {true, true, true, true}, 0},  // none free
             Case{7.0, {false, true, true, true}, 1}, // a draw outside [0, 1) counts as 0
         }) {
        EXPECT_EQ(session::DrawVoiceSlot(c.draw, c.taken), c.slot) << c.draw;
    }
}

TEST(VoiceSlotDraw, NeverHandsOutATakenSlot) {
    // Every pattern of taken flags with every draw: the slot is free or 0.
    for (int mask = 0; mask < 16; ++mask) {
        std::array<bool, 4> taken{};
        for (int b = 0; b < 4; ++b) {
            // Bit b of mask marks slot b + 1 as taken, so the 16 masks cover every combination and
            // mask 15 leaves none free.
            taken[static_cast<std::size_t>(b)] = (mask >> b) & 1;
        }
        for (double draw : {0.0, 0.2, 0.5, 0.74, 0.99}) {
            const int slot = session::DrawVoiceSlot(draw, taken);
            if (mask == 15) {
                EXPECT_EQ(slot, 0);
            } else {
                ASSERT_GE(slot, 1);
                EXPECT_FALSE(taken[static_cast<std::size_t>(slot - 1)]) << mask << " " << draw;
            }
        }
    }
}

TEST(VoiceSlotRelease, GivesTheSlotBackOnce) {
    std::array<bool, 4> taken{false, true, true, false};
    std::string slot = "3";
    // Releasing "3" clears taken[2] and empties the string, so releasing the same holder again
    // frees nothing.
    session::ReleaseVoiceSlot(slot, taken);
    EXPECT_TRUE(slot.empty());
    EXPECT_EQ(taken, (std::array<bool, 4>{false, true, false, false}));
    // Strings that do not name a slot from 1 to 4 leave the flags untouched. Each iteration gets
    // its own copy, which the call may change.
    for (std::string odd : {"", "0", "5", "12", "x"}) {
        session::ReleaseVoiceSlot(odd, taken);
        EXPECT_EQ(taken, (std::array<bool, 4>{false, true, false, false})) << odd;
    }
}

TEST(SafeDialectId, KeepsDigitsOnly) {
    struct Case {
        const char* in;
        const char* kept;
    };
    for (const Case& c :
         {Case{"0010", "0010"}, Case{"1234", "1234"}, Case{"", "0010"}, Case{"../x", "0010"},
          Case{"/etc", "0010"}, Case{"12a4", "0010"}, Case{"1 2", "0010"}}) {
        // Only a non-empty, all-digit id is kept, leading zeros included. An empty id, or one with
        // any other character such as a path piece or a space, becomes "0010".
        EXPECT_EQ(session::SafeDialectId(c.in), c.kept) << c.in;
    }
}

} // namespace
} // namespace kesto::testing
