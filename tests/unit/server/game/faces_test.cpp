// How seats look to the players: stable per account on every platform,
// portraits the client can show, names that fit their fields, and bots that
// never share a nickname at one table.

#include "core/protocol/message_types.h"
#include "core/protocol/messages/player_info.h"
#include "core/protocol/text.h"
#include "server/game/faces.h"
#include "tests/unit/server/game/engine_harness.h"

#include <algorithm>
#include <bit>
#include <gtest/gtest.h>
#include <set>

namespace kesto::server {
namespace {

using protocol::MessageBuffer;

// The client's portrait rule: 'm' or 'w', then a number 1..10.
bool ClientShowsPortrait(const std::string& id) {
    // Accepts two or three characters: 'm' or 'w', then digits with no leading zero that make 1 to
    // 10. "w10" passes; "m11" fails the range check and "m01" fails the leading-zero check.
    if (id.size() < 2 || id.size() > 3 || (id[0] != 'm' && id[0] != 'w') || id[1] == '0') {
        return false;
    }
    int n = 0;
    for (std::size_t i = 1; i < id.size(); ++i) {
        if (id[i] < '0' || id[i] > '9') {
            return false;
        }
        n = 10 * n + (id[i] - '0');
    }
    return n >= 1 && n <= 10;
}

// Whether the text survives a double-byte field of `bytes` bytes unchanged.
bool FitsField(const std::string& text, std::size_t bytes) {
    // Writes the text over bytes 16 to 16 + bytes - 1 of a player-info buffer and reads it back;
    // equal text means nothing was cut or replaced. For bytes = 8, that is bytes 16 to 23.
    MessageBuffer m = MessageBuffer::OfType(protocol::kTypePlayerInfo);
    protocol::WriteDoubleByteText(m, 16, 16 + bytes - 1, text);
    return protocol::ReadDoubleByteText(m, 16, 16 + bytes - 1) == text;
}

void ExpectWellFormed(const Face& f, const std::string& who) {
    EXPECT_TRUE(ClientShowsPortrait(f.avatarId)) << who << " " << f.avatarId;
    // gender is 1 for an 'm' portrait and 0 for a 'w' one.
    EXPECT_EQ(f.gender, f.avatarId[0] == 'm' ? 1 : 0) << who;
    EXPECT_FALSE(f.nickname.empty()) << who;
    // The nickname, location and tag fields hold 32, 8 and 24 bytes.
    EXPECT_TRUE(FitsField(f.nickname, 32)) << who;
    EXPECT_FALSE(f.location.empty()) << who;
    EXPECT_TRUE(FitsField(f.location, 8)) << who << " " << f.location;
    EXPECT_FALSE(f.nameTag.empty()) << who;
    EXPECT_TRUE(FitsField(f.nameTag, 24)) << who << " " << f.nameTag;
}

TEST(SeatFaces, TheHashIsFnv1aSoEveryPlatformGivesAnAccountTheSameFace) {
    // Fixed expected values pin the exact output, so any change in the algorithm or in how bytes
    // are read fails on every platform.
    EXPECT_EQ(StableHash(""), 0xcbf29ce484222325ull);
    EXPECT_EQ(StableHash("a"), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(StableHash("foobar"), 0x85944171f73967e8ull);
}

TEST(SeatFaces, HumansAreKnownByTheirAccountNameCutToTheNicknameField) {
    struct Case {
        std::string account;
        std::string nickname;
    };
    // An empty account falls back to "玩家"; 40 'x' are cut to the 32-byte field; a letter GBK lacks
    // becomes '?'.
    const Case cases[] = {
        {"alice", "alice"},
        {"", "玩家"},
        {std::string(40, 'x'), std::string(32, 'x')},
        // Account names are Latin-1; GBK holds some of its letters, not all.
        {"caf\u00e9 ni\u00f1o", "caf\u00e9 ni?o"},
    };
    for (const Case& c : cases) {
        const Face f = HumanFace(c.account);
        EXPECT_EQ(f.nickname, c.nickname) << c.account;
        ExpectWellFormed(f, c.account);
        // A second call for the same account must give the same face, since nothing but the
        // account name feeds it.
        const Face again = HumanFace(c.account);
        EXPECT_EQ(again.avatarId, f.avatarId);
        EXPECT_EQ(again.location, f.location);
        EXPECT_EQ(again.nameTag, f.nameTag);
    }
    // Cut before a character that would not fit, never through one.
    EXPECT_EQ(FitNickname(std::string(31, 'x') + "好"), std::string(31, 'x'));
    EXPECT_EQ(FitNickname("好好好好好好好好好好好好好好好好好"),
              "好好好好好好好好好好好好好好好好");
}

TEST(SeatFaces, AccountsSpreadOverBothKindsAndAllPortraits) {
    std::set<std::string> avatars;
    std::set<std::string> locations;
    std::set<std::string> tags;
    for (int i = 0; i < 400; ++i) {
        const std::string account = "player" + std::to_string(i);
        const Face f = HumanFace(account);
        ExpectWellFormed(f, account);
        avatars.insert(f.avatarId);
        locations.insert(f.location);
        tags.insert(f.nameTag);
    }
    // 400 accounts must reach all 20 portraits, ten for each kind, and more than five locations
    // and tags.
    EXPECT_EQ(avatars.size(), 20u);
    EXPECT_GT(locations.size(), 5u);
    EXPECT_GT(tags.size(), 5u);
}

TEST(SeatFaces, BotsTakeANicknameNobodyAtTheTableHas) {
    const auto names = BotNicknames();
    ASSERT_GE(names.size(), 12u);
    EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), names.size());
    // With all but one taken, the one left is chosen.
    for (std::size_t free = 0; free < names.size(); ++free) {
        std::vector<std::string> taken;
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (i != free) {
                taken.emplace_back(names[i]);
            }
        }
        const Face f = BotFace("bot" + std::to_string(free), taken);
        EXPECT_EQ(f.nickname, names[free]);
        ExpectWellFormed(f, f.nickname);
    }

    // Whole tables of bots, whatever their numbers.
    testing::EngineHarness h(testing::FastOptions());
    // Forty tables, ids 1 to 40, each filled by four bots whose nicknames come from the list and
    // differ within the table.
    h.engine.OpenBotTables(40);
    for (int id = 1; id <= 40; ++id) {
        const Table* t = h.engine.TableById(id);
        ASSERT_NE(t, nullptr);
        std::set<std::string> atTable;
        for (int s = 0; s < 4; ++s) {
            const Face& f = t->SeatAt(s).face;
            ExpectWellFormed(f, t->SeatAt(s).account);
            EXPECT_NE(std::find(names.begin(), names.end(), f.nickname), names.end());
            atTable.insert(f.nickname);
        }
        EXPECT_EQ(atTable.size(), 4u) << "table " << id;
    }
}

TEST(SeatFaces, ThePlayerInformationCarriesTheFaces) {
    testing::EngineHarness h(testing::FastOptions());
    h.Connect(1, false);
    h.Login(1, "alice");
    // The 100 ms lets the bots sit down; four player-info messages follow, the first describing
    // alice.
    h.Run(100); // the bots sit down
    std::vector<protocol::PlayerInfoMessage> infos;
    for (const auto& m : h.received[1]) {
        if (m.Type() == protocol::kTypePlayerInfo) {
            infos.push_back(protocol::ReadPlayerInfo(m));
        }
    }
    ASSERT_EQ(infos.size(), 4u);
    const Face alice = HumanFace("alice");
    EXPECT_EQ(infos[0].name, "alice");
    EXPECT_EQ(infos[0].accountName, "alice");
    EXPECT_EQ(infos[0].avatarId, alice.avatarId);
    EXPECT_EQ(infos[0].gender, alice.gender);
    EXPECT_EQ(infos[0].location, alice.location);
    EXPECT_EQ(infos[0].nameTag, alice.nameTag);
    std::set<std::string> botNames;
    for (std::size_t i = 1; i < infos.size(); ++i) {
        const Seat& seat = h.engine.TableById(1)->SeatAt(
            std::countr_zero(static_cast<unsigned>(infos[i].describedSeatMask)));
        EXPECT_EQ(infos[i].name, seat.face.nickname);
        EXPECT_EQ(infos[i].avatarId, seat.face.avatarId);
        EXPECT_EQ(infos[i].gender, seat.face.gender);
        botNames.insert(infos[i].name);
    }
    EXPECT_EQ(botNames.size(), 3u);
}

} // namespace
} // namespace kesto::server
