// A bot at a table with a person thinks for a varied time around the bot
// delay before each play, on the engine's stepped clock.

#include "tests/unit/server/game/engine_harness.h"

#include <gtest/gtest.h>
#include <set>

namespace kesto::server {
namespace {

using testing::EngineHarness;
using testing::FastOptions;

TEST(BotThinking, PlaysComeAfterAVariedTimeAroundTheDelay) {
    constexpr Millis kDelay = 1000;
    constexpr Millis kStep = 10;
    auto options = FastOptions();
    options.turnSeconds = 20;
    options.bidSeconds = 10;
    options.botDelayMs = static_cast<int>(kDelay);
    options.hands = 2;
    EngineHarness h(options);
    // The time between a play and the next one; the first play of a hand
    // follows the bidding and is left out.
    std::vector<Millis> gaps;
    Millis last = -1;
    h.engine.onHand = [&](const HandRecord&) { last = -1; };
    h.engine.onPlay = [&](const PlayRecord&) {
        const Millis now = h.clock.NowMs();
        if (last >= 0) {
            gaps.push_back(now - last);
        }
        last = now;
    };
    h.Connect(1);
    h.Login(1, "alice");
    ASSERT_TRUE(h.RunUntil([&] { return h.engine.Finished(); }, 3600000, kStep));
    ASSERT_GT(gaps.size(), 20u);
    std::set<Millis> botGaps;
    for (Millis g : gaps) {
        if (g == 0) {
            continue; // the person's test player answers at once
        }
        EXPECT_GE(g, kDelay * 6 / 10) << "a bot answered too soon";
        EXPECT_LE(g, kDelay * 14 / 10 + kStep) << "a bot thought too long";
        botGaps.insert(g);
    }
    EXPECT_GT(botGaps.size(), 5u) << "the thinking times do not vary";
}

} // namespace
} // namespace kesto::server
