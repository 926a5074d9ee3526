// The rules text says what the rules library and the server do: every
// example is read as the type it names and beats the table play exactly when
// it says so, the scoring example is what the server's settlement pays, and
// docs/rules.md is the same text.
#include "core/rules/classify.h"
#include "core/rules/compare.h"
#include "core/rules/rules_guide.h"
#include "server/game/scoring.h"

#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>

namespace kesto::rules {
namespace {

// Titles, paragraphs and example captions, each followed by a newline, make up the text that the
// word and number checks search. Example cards are not part of it.
std::string AllText() {
    std::string text;
    for (const GuideSection& section : RulesGuide()) {
        text += section.title + "\n";
        for (const std::string& paragraph : section.paragraphs) {
            text += paragraph + "\n";
        }
        for (const GuideExample& example : section.examples) {
            text += example.caption + "\n";
        }
    }
    return text;
}

// The play on the table as the rules read it when it was led.
std::optional<Reading> TableReading(const GuideExample& example) {
    // The table cards are classified as a lead on an empty table, and the first reading stands for
    // the play. A result of 0 or no readings means the cards are no play.
    const Readings table = ClassifySelection(HandType::None, example.table);
    if (table.result == 0 || table.count == 0) {
        return std::nullopt;
    }
    return table.entries[0];
}

// Whether some reading of the play of the example's type beats the table play.
bool AnyReadingBeats(const GuideExample& example, const Readings& play, const Reading& table) {
    // A play that can be read several ways beats the table when any reading of the example's named
    // type beats it.
    for (const Reading& reading : play.Valid()) {
        if (reading.type == example.type &&
            BeatsTablePlay(reading.type, reading.Ranks(), table.type, table.Ranks())) {
            return true;
        }
    }
    return false;
}

TEST(RulesGuide, EveryExampleIsReadAsTheTypeItNamesAndBeatsAsItSays) {
    int examples = 0;
    for (const GuideSection& section : RulesGuide()) {
        for (const GuideExample& example : section.examples) {
            SCOPED_TRACE(section.title + ": " + example.caption);
            ++examples;
            HandType tableType = HandType::None;
            std::optional<Reading> table;
            if (!example.table.empty()) {
                table = TableReading(example);
                ASSERT_TRUE(table.has_value()) << "the table play is no play";
                tableType = table->type;
            }
            // The play is classified against the table's type, so a play that this table does not
            // accept gives result 0. Only examples naming the None type expect that result.
            const Readings play = ClassifySelection(tableType, example.play);
            if (example.type == HandType::None) {
                EXPECT_EQ(play.result, 0);
                continue;
            }
            ASSERT_NE(play.result, 0);
            bool named = false;
            for (const Reading& reading : play.Valid()) {
                named = named || reading.type == example.type;
            }
            EXPECT_TRUE(named) << "read as " << static_cast<int>(play.entries[0].type);
            if (table) {
                EXPECT_EQ(AnyReadingBeats(example, play, *table), example.beats);
            }
        }
    }
    // Requiring at least one example stops an empty guide from passing without checking anything.
    EXPECT_GT(examples, 0);
}

TEST(RulesGuide, NamesEveryHandTypeAndTheComparisonsPlayersAskAbout) {
    const std::string text = AllText();
    for (HandType type :
         {HandType::Single, HandType::Pair, HandType::Straight, HandType::PairStraight,
          HandType::Triple, HandType::Bomb, HandType::FoursPair, HandType::FoursTriple}) {
        EXPECT_NE(text.find(HandTypeName(type)), std::string::npos) << HandTypeName(type);
    }
    for (const char* word : {"双王", "百搭", "叫", "抢", "踢", "封顶", "金币封顶", "提示"}) {
        EXPECT_NE(text.find(word), std::string::npos) << word;
    }
    // A triple on a straight, a pair of 4s on a triple, three 4s on a bomb
    // and the joker pair against a four of a kind, each shown as a play.
    struct Case {
        HandType table;
        HandType play;
        bool jokers;
    };
    const Case cases[] = {{HandType::Straight, HandType::Triple, false},
                          {HandType::Triple, HandType::FoursPair, false},
                          {HandType::Bomb, HandType::FoursTriple, false},
                          {HandType::Bomb, HandType::Bomb, true}};
    for (const Case& c : cases) {
        bool shown = false;
        for (const GuideSection& section : RulesGuide()) {
            for (const GuideExample& example : section.examples) {
                const std::optional<Reading> table =
                    example.table.empty() ? std::nullopt : TableReading(example);
                // The joker flag is set only for a play of exactly two cards, both of joker rank.
                // This separates the joker pair from a four of a kind when both are bombs on a
                // bomb.
                const bool jokers = example.play.size() == 2 &&
                                    IsJokerRank(RankOf(example.play[0])) &&
                                    IsJokerRank(RankOf(example.play[1]));
                // A case counts as shown by any example whose table reads as the case's table
                // type, whose named type is the case's play, which beats, and whose joker flag
                // matches.
                shown = shown || (table && table->type == c.table && example.type == c.play &&
                                  example.beats && jokers == c.jokers);
            }
        }
        EXPECT_TRUE(shown) << HandTypeName(c.play) << " on " << HandTypeName(c.table);
    }
}

TEST(RulesGuide, TheScoringExampleIsWhatTheServerPays) {
    const GuideScoringExample& example = GuideScoring();
    // Every seat gets a large balance, so no player's coins limit what the settlement pays.
    const std::int64_t plenty = 1'000'000;
    // Seat 0 is the banker, so the loop settles one hand the banker wins and one a non-banker
    // wins.
    for (int winner : {0, 2}) {
        server::SettlementInput in;
        in.baseStake = static_cast<std::uint32_t>(example.baseStake);
        in.banker = 0;
        in.winner = winner;
        in.doublings = example.doublings;
        in.coins = {plenty, plenty, plenty, plenty};
        const server::Settlement s = server::SettleHand(in);
        EXPECT_EQ(s.unit, example.unit);
        // With a unit of U, the banker gets +3U on a win and -3U on a loss, and each of the other
        // three seats gets the opposite of one unit. The four scores therefore sum to zero.
        const std::int64_t banker = winner == 0 ? 3 * example.unit : -3 * example.unit;
        EXPECT_EQ(s.rows[0].finalScore, banker);
        for (int seat = 1; seat < 4; ++seat) {
            EXPECT_EQ(s.rows[static_cast<std::size_t>(seat)].finalScore, -banker / 3);
        }
    }
    const std::string text = AllText();
    // The text must show the unit after an equals sign and the banker's winnings with a plus sign,
    // so the worked numbers in the text track the settlement code.
    EXPECT_NE(text.find("= " + std::to_string(example.unit)), std::string::npos);
    EXPECT_NE(text.find("+" + std::to_string(3 * example.unit)), std::string::npos);
    // The cap the text names.
    EXPECT_EQ(server::kTableCapDoublings, 6);
}

TEST(RulesGuide, CardsAreWrittenWithSuitSignsAndWildCardsMarked) {
    EXPECT_EQ(GuideCardText(MakeCard(10, kSuitSpades)), "♠10");
    EXPECT_EQ(GuideCardText(MakeCard(kRankAce, kSuitHearts)), "♥A");
    EXPECT_EQ(GuideCardText(MakeCard(kRankBigJoker, kSuitDiamonds)), "大王");
    EXPECT_EQ(GuideCardText(MakeCard(kGuideWildRank, kSuitClubs, true)), "♣9(百搭)");
}

TEST(RulesGuide, TheReadmePageIsTheSameText) {
    // KESTO_RULES_PAGE is defined by the build. The file is opened in binary mode, so line endings
    // are compared byte for byte with the generated markdown.
    std::ifstream file(KESTO_RULES_PAGE, std::ios::binary);
    ASSERT_TRUE(file) << KESTO_RULES_PAGE;
    std::stringstream page;
    page << file.rdbuf();
    EXPECT_EQ(page.str(), RulesGuideMarkdown())
        << "write it again: build/dev/bin/kesto-rules --rules-page > docs/rules.md";
}

} // namespace
} // namespace kesto::rules
