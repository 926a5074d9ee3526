// Which portrait and which ready mark a player gets.

#include "client/model/portrait.h"

#include <gtest/gtest.h>
#include <optional>

namespace kesto::testing {
namespace {

TEST(PortraitNumber, FollowsTheAvatarIds) {
    struct Case {
        const char* id;
        std::optional<int> portrait;
    };
    // m ids 1..10 map to portraits 0..9 and w3 gives 12; m11 and abcd fall back to 0, while m0, mx
    // and m1x give no portrait.
    for (const Case& c : {Case{"m1", 0}, Case{"m10", 9}, Case{"w3", 12}, Case{"m11", 0},
                          Case{"w10", 19}, Case{"m0", std::nullopt}, Case{"mx", std::nullopt},
                          Case{"m1x", std::nullopt}, Case{"abcd", 0}}) {
        EXPECT_EQ(model::PortraitNumber(c.id), c.portrait) << c.id;
    }
}

TEST(ReadyMarkTier, FollowsTheCoins) {
    // The tier steps up at 20000 and again at 60000 coins.
    EXPECT_EQ(model::ReadyMarkTier(19999), 0);
    EXPECT_EQ(model::ReadyMarkTier(20000), 1);
    EXPECT_EQ(model::ReadyMarkTier(59999), 1);
    EXPECT_EQ(model::ReadyMarkTier(60000), 2);
}

} // namespace
} // namespace kesto::testing
