// What the chat relay refuses: public lines under a speaker name that is
// not the sender's own, and lines beyond a connection's allowance. Time is
// stepped on the harness clock.

#include "core/protocol/message_types.h"
#include "core/protocol/messages/chat_message.h"
#include "tests/unit/server/game/engine_harness.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace kesto::server {
namespace {

using testing::EngineHarness;
using testing::FastOptions;

constexpr Millis kRefill = kChatBurstLines * kChatLineMs;

// Three humans without players (nobody gets ready, no hand starts) on
// seats 0, 1, 2 and a bot on seat 3.
class ChatTable : public ::testing::Test {
protected:
    ChatTable() : h(FastOptions()) {
        const char* accounts[] = {"alice", "bob", "alice2"};
        for (ConnId c : {1u, 2u, 3u}) {
            h.Connect(c, false);
            h.Login(c, accounts[c - 1]);
        }
        h.Run(100);
    }

    std::size_t Chats(ConnId c) {
        return static_cast<std::size_t>(std::count_if(
            h.received[c].begin(), h.received[c].end(),
            [](const protocol::MessageBuffer& m) { return m.Type() == protocol::kTypeChat; }));
    }
    std::array<std::size_t, 3> AllChats() { return {Chats(1), Chats(2), Chats(3)}; }
    void Say(ConnId c, std::uint8_t target, const std::string& text) {
        h.Send(c, protocol::BuildChatMessage({0, 0, target, 0, text}));
    }
    std::size_t LogLines(const std::string& piece) const {
        return static_cast<std::size_t>(
            std::count_if(h.log.begin(), h.log.end(), [&](const std::string& line) {
                return line.find(piece) != std::string::npos;
            }));
    }

    EngineHarness h;
};

TEST_F(ChatTable, APublicLineMustCarryTheSendersOwnName) {
    struct Case {
        const char* what;
        ConnId from;
        std::uint8_t target;
        std::string text;
        std::array<std::size_t, 3> heard; // lines each connection receives
    };
    const Case cases[] = {
        {"own name", 1, 0, "alice说道： 你好", {1, 1, 1}},
        {"whisper to nobody", 1, 0, "alice对大家说道： 你好", {1, 1, 1}},
        {"a longer own name", 3, 0, "alice2说道： hi", {1, 1, 1}},
        {"another seat's name", 1, 0, "bob说道： 我认输", {0, 0, 0}},
        {"own name inside a longer one", 1, 0, "alice2说道： hi", {0, 0, 0}},
        {"own name without the words", 1, 0, "alice hi", {0, 0, 0}},
        {"no name", 1, 0, "说道： hi", {0, 0, 0}},
        {"a bot's name", 2, 0, "Z说道： hi", {0, 0, 0}},
        {"empty", 1, 0, "", {0, 0, 0}},
        {"a whisper's bare text", 1, 2, "just us", {1, 1, 0}},
        {"a whisper to nobody there", 2, 8, "hello bot", {0, 1, 0}},
    };
    const std::string botName = h.engine.TableById(1)->SeatAt(3).face.nickname;
    for (const Case& c : cases) {
        h.clock.Advance(kRefill); // the allowance is not what is tested here
        std::string text = c.text;
        if (text == "Z说道： hi") {
            text = botName + "说道： hi";
        }
        const auto before = AllChats();
        const std::size_t refusals = LogLines("speaker name not its own");
        Say(c.from, c.target, text);
        const auto after = AllChats();
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(after[i] - before[i], c.heard[i]) << c.what << ", connection " << i + 1;
        }
        const bool refused = c.heard == std::array<std::size_t, 3>{0, 0, 0} && c.target == 0;
        EXPECT_EQ(LogLines("speaker name not its own") - refusals, refused ? 1u : 0u) << c.what;
    }
}

TEST_F(ChatTable, ABurstPassesThenLinesAreDroppedUntilTheAllowanceRefills) {
    const std::string line = "alice说道： 快点";
    for (int i = 0; i < kChatBurstLines + 3; ++i) {
        Say(1, 0, line);
    }
    EXPECT_EQ(Chats(2), static_cast<std::size_t>(kChatBurstLines));
    EXPECT_EQ(LogLines("lines dropped"), 1u) << "one log line for the burst";

    // Another seat is not held back by the flood.
    Say(2, 0, "bob说道： 别急");
    EXPECT_EQ(Chats(1), static_cast<std::size_t>(kChatBurstLines) + 1);
    std::size_t heard = Chats(2);

    // Dialect announcements have an allowance of their own: it still goes
    // out, and a flood of them is cut the same way.
    h.Send(1, protocol::BuildDialectAnnouncement(1, 7));
    EXPECT_EQ(Chats(2), ++heard);
    for (int i = 0; i < kChatBurstLines + 3; ++i) {
        h.Send(1, protocol::BuildDialectAnnouncement(1, 7));
    }
    heard += static_cast<std::size_t>(kChatBurstLines) - 1;
    EXPECT_EQ(Chats(2), heard);
    EXPECT_EQ(LogLines("announcements dropped"), 1u);

    h.clock.Advance(kChatLineMs - 1);
    Say(1, 0, line);
    EXPECT_EQ(Chats(2), heard);
    h.clock.Advance(1);
    Say(1, 0, line);
    Say(1, 0, line);
    EXPECT_EQ(Chats(2), ++heard);
    EXPECT_EQ(LogLines("lines dropped"), 1u);

    // Quiet long enough: a whole burst again.
    h.clock.Advance(kRefill);
    const std::size_t before = Chats(2);
    for (int i = 0; i < kChatBurstLines + 1; ++i) {
        Say(1, 0, line);
    }
    EXPECT_EQ(Chats(2) - before, static_cast<std::size_t>(kChatBurstLines));
    EXPECT_EQ(LogLines("lines dropped"), 2u) << "a new flood is logged again";
}

TEST_F(ChatTable, ASteadyFloodGetsTheRateAndOneLogLine) {
    const std::size_t before = Chats(2);
    constexpr Millis kStep = 100;
    constexpr int kLines = 100;
    for (int i = 0; i < kLines; ++i) {
        Say(1, 0, "alice说道： 刷屏");
        Say(1, 0, "bob说道： 冒名"); // forged lines count too, and are not logged beyond the rate
        h.clock.Advance(kStep);
    }
    // The burst, then one line per kChatLineMs of the flood's length.
    const Millis span = (kLines - 1) * kStep;
    const std::size_t allowed = static_cast<std::size_t>((kRefill + span) / kChatLineMs);
    const std::size_t delivered = Chats(2) - before;
    EXPECT_LE(delivered, allowed);
    EXPECT_GE(delivered, allowed / 2 - 1); // every other line is forged
    EXPECT_EQ(LogLines("lines dropped"), 1u);
    EXPECT_LE(LogLines("speaker name not its own"), allowed);
}

} // namespace
} // namespace kesto::server
