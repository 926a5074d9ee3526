// A thousand hands at bot tables, checked hand by hand: the deal, every play
// against the rules library, every settlement against the scoring rules, and
// the coins of all accounts together.

#include "core/rules/compare.h"
#include "core/rules/play.h"
#include "server/game/server_engine.h"

#include <gtest/gtest.h>
#include <set>

namespace kesto::server {
namespace {

using rules::CardValue;
using rules::HandType;

// What one engine run leaves behind: each hand's record, the faults this file's own play check
// found, and the engine's counts and coin totals once the run ends.
struct BotRun {
    std::vector<HandRecord> hands;
    std::vector<std::string> playFaults;
    std::uint64_t plays = 0;
    std::uint64_t illegal = 0;
    std::int64_t totalCoins = 0;
    std::int64_t granted = 0;
    std::size_t accounts = 0;
};

BotRun RunBotTables(int tables, int handsEach, std::uint64_t seed) {
    ServerOptions o;
    o.seed = seed;
    o.seedGiven = true;
    o.turnSeconds = 0;
    o.botDelayMs = 0;
    o.hands = handsEach;
    o.quiet = true;
    // Time moves only when the loop below advances this clock, so the run does not depend on real
    // time.
    ManualClock clock;
    ServerEngine engine(o, clock, nullptr);
    BotRun run;
    // The hooks are set before OpenBotTables, so the first hand and its first play are seen.
    engine.onHand = [&](const HandRecord& h) { run.hands.push_back(h); };
    engine.onPlay = [&](const PlayRecord& p) {
        ++run.plays;
        // No cards means a pass, which is a fault only on a lead, when the table holds nothing to
        // pass on.
        if (p.played.cards.empty()) {
            if (p.before.type == HandType::None) {
                run.playFaults.push_back("a pass on a lead");
            }
            return;
        }
        // Independently of the table's own check: the played cards, read back
        // through the rules library, must be a reading that beats the table.
        std::vector<CardValue> dealt, records;
        for (CardValue c : p.played.cards) {
            // Each wild card goes in twice: with bits 4 to 7 cleared among the dealt cards, and
            // whole among the records given alongside them.
            dealt.push_back(rules::IsWild(c) ? (c & 0xFFFFFF0Fu) : c);
            if (rules::IsWild(c)) {
                records.push_back(c);
            }
        }
        const auto reading =
            rules::ReadingOfClaimedPlay(p.before.type, p.played.type, dealt, records);
        if (!reading) {
            run.playFaults.push_back("no reading");
        } else if (p.before.type != HandType::None &&
                   !rules::BeatsTablePlay(p.played.type, reading->Ranks(), p.before.type,
                                          p.before.ranks)) {
            run.playFaults.push_back("does not beat");
        }
    };
    engine.OpenBotTables(tables);
    // The guard caps the run at a million steps, so an engine that never finishes ends the run
    // instead of hanging; the count checks then fail.
    for (int guard = 0; guard < 1000000 && !engine.Finished(); ++guard) {
        engine.Advance();
        clock.Advance(1);
    }
    run.illegal = engine.Stats().illegalPlays;
    run.totalCoins = engine.AccountBook().TotalCoins();
    run.granted = engine.Stats().coinsGranted;
    run.accounts = engine.AccountBook().Count();
    return run;
}

// The tables run once for the whole suite, and every TEST_F reads the same run_, created in
// SetUpTestSuite and deleted in TearDownTestSuite.
class BotTables : public ::testing::Test {
protected:
    // 4 tables of 250 hands each make the thousand hands counted below.
    static void SetUpTestSuite() { run_ = new BotRun(RunBotTables(4, 250, 20261212)); }
    static void TearDownTestSuite() { delete run_; }
    static BotRun* run_;
};
BotRun* BotTables::run_ = nullptr;

TEST_F(BotTables, PlayAThousandHands) {
    EXPECT_EQ(run_->hands.size(), 1000u);
    EXPECT_EQ(run_->illegal, 0u);
    // More than 20000 plays means more than 20 a hand on average.
    EXPECT_GT(run_->plays, 20000u);
}

TEST_F(BotTables, DealEveryCardIdOncePerHandWithOneWildRank) {
    for (const HandRecord& h : run_->hands) {
        std::set<int> ids;
        std::set<int> wildRanks;
        std::vector<CardValue> all(h.bottom.begin(), h.bottom.end());
        for (const auto& cards : h.dealt) {
            ASSERT_EQ(cards.size(), 13u);
            all.insert(all.end(), cards.begin(), cards.end());
        }
        for (CardValue c : all) {
            ids.insert(rules::CardIdOf(c));
            if (rules::IsWild(c)) {
                wildRanks.insert(rules::RankOf(c));
            }
        }
        // The bottom cards and the seats' 13 each must hold 54 distinct ids, the highest being 53.
        ASSERT_EQ(ids.size(), 54u) << "hand " << h.handNumber;
        EXPECT_EQ(*ids.rbegin(), 53);
        ASSERT_EQ(wildRanks.size(), 1u);
        const int wild = *wildRanks.begin();
        EXPECT_TRUE(wild >= 3 && wild <= 15);
        for (CardValue c : all) {
            // A card counts as wild exactly when its rank is the hand's one wild rank.
            EXPECT_EQ(rules::IsWild(c), rules::RankOf(c) == wild);
        }
    }
}

TEST_F(BotTables, EveryPlayIsLegalByTheRulesLibrary) {
    EXPECT_TRUE(run_->playFaults.empty()) << run_->playFaults.size() << " faults, first "
                                          << (run_->playFaults.empty() ? "" : run_->playFaults[0]);
}

TEST_F(BotTables, SettlementsFollowTheScoringRules) {
    for (const HandRecord& h : run_->hands) {
        const Settlement& s = h.settlement;
        const int capped = std::min(h.doublings, kTableCapDoublings);
        // The unit doubles with each doubling up to the cap: 2 doublings give 100 << 2 = 400, and
        // any count above the cap stays at 100 << kTableCapDoublings with tableCapped set.
        EXPECT_EQ(s.unit, std::int64_t{100} << capped);
        EXPECT_EQ(s.tableCapped, h.doublings > kTableCapDoublings);
        std::int64_t sum = 0;
        for (int seat = 0; seat < 4; ++seat) {
            const SettlementRow& row = s.rows[seat];
            sum += row.finalScore;
            EXPECT_EQ(h.coinsAfter[seat], h.coinsBefore[seat] + row.finalScore);
            EXPECT_GE(h.coinsAfter[seat], 0);
            const bool bankerSide = seat == h.banker;
            // A seat wins when it is on the winner's side: with banker 0 and winner 2, seat 0
            // loses and seats 1 to 3 win.
            const bool won = bankerSide == (h.winner == h.banker);
            // The banker stakes three units against one unit from each other seat, so the
            // subtotals of a hand add up to zero.
            const std::int64_t expected = bankerSide ? 3 * s.unit : s.unit;
            EXPECT_EQ(row.subtotal, won ? expected : -expected);
            // What moved never exceeds what the rules say, and only a loser
            // who paid all it had pays less.
            EXPECT_LE(std::llabs(row.finalScore), std::llabs(row.subtotal));
            if (!won && row.finalScore != row.subtotal) {
                EXPECT_EQ(row.capCode, 2);
                EXPECT_EQ(h.coinsAfter[seat], 0);
            }
        }
        // Final scores add up to zero as well, so a hand moves coins between seats and creates
        // none.
        EXPECT_EQ(sum, 0) << "hand " << h.handNumber << " of table " << h.tableId;
    }
}

TEST_F(BotTables, CoinsAreOnlyTheStartCoinsAndTheTopUpsOfBotsThatRanShort) {
    EXPECT_GT(run_->granted, 0) << "no bot ran short: the top-up went untested";
    // Each account starts with 10000 coins, so the book's total is those start coins plus the
    // top-ups the engine granted.
    EXPECT_EQ(run_->totalCoins, static_cast<std::int64_t>(run_->accounts) * 10000 + run_->granted);
}

// Two runs on the same seed must deal the same cards, end each hand with the same coins and make
// the same number of plays.
TEST(BotTablesUnderSeed, PlayTheSameHandsTwice) {
    const BotRun a = RunBotTables(1, 20, 99);
    const BotRun b = RunBotTables(1, 20, 99);
    ASSERT_EQ(a.hands.size(), b.hands.size());
    for (std::size_t i = 0; i < a.hands.size(); ++i) {
        EXPECT_EQ(a.hands[i].dealt, b.hands[i].dealt);
        EXPECT_EQ(a.hands[i].coinsAfter, b.hands[i].coinsAfter);
    }
    EXPECT_EQ(a.plays, b.plays);
}

} // namespace
} // namespace kesto::server
