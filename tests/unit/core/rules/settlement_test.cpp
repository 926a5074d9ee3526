#include "core/rules/settlement.h"
#include "core/rules/settlement_text.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace kesto::rules;
using kesto::protocol::EndOfHand;
using kesto::protocol::SettlementAmount;
using Lines = std::vector<std::string>;

namespace {

// Own seat 0, so row k and seat k are screen position k. Every row has a
// positive subtotal and final score of 0 unless a test sets them.
class SettleTest : public testing::Test {
protected:
    SettleTest() {
        input.ownSeatMask = 1;
        message.baseStake = 50;
        message.currency = kesto::protocol::kCurrencyCoins;
        for (int k = 0; k < 4; ++k) {
            Row(k).seatMask = static_cast<std::uint8_t>(1 << k);
        }
    }

    kesto::protocol::EndOfHandRow& Row(int k) { return message.rows[static_cast<std::size_t>(k)]; }
    SettlementSeat& Seat(int p) { return input.seats[static_cast<std::size_t>(p)]; }
    void SetScores(int k, std::int64_t subtotal, std::int64_t finalScore) {
        Row(k).subtotal = SettlementAmount::Of(subtotal);
        Row(k).finalScore = SettlementAmount::Of(finalScore);
    }
    Settlement Settle() const { return ComputeSettlement(message, input); }

    EndOfHand message;
    SettlementInput input;
};

const Lines& List(const Settlement& s, int i) {
    return s.lists[static_cast<std::size_t>(i)];
}
const SettlementPositionResult& At(const Settlement& s, int p) {
    return s.positions[static_cast<std::size_t>(p)];
}

} // namespace

// One list read top to bottom, with every kind of line present.
TEST_F(SettleTest, BreakdownListHasTheWholeLayout) {
    input.wealthAtDeal = "3";
    input.tableWealthMultiplier = 3;
    Seat(0).coinsAtDeal = 1000;
    Seat(0).isBanker = true;
    Seat(0).propsTexts = "道具00000255";
    message.callDoubling = true;
    Row(1).doublingCode = kesto::protocol::kDoublingGrabbed;
    Row(2).doublingCode = kesto::protocol::kDoublingKicked;
    Row(0).capCode = kesto::protocol::kCapCapped;
    SetScores(0, 200, 600);
    message.SetNoteText("  大吉 ");

    const Settlement s = Settle();
    EXPECT_EQ(List(s, 0), (Lines{"房间底金：50金币", "初始：1000金币", "道具", "", "     庄家", "",
                                 "     叫：  ×2", "     抢：  ×2", "     踢：  ×2", "小计:200金币",
                                 "财富加倍 ×3", "", "总分：600金币", "     封  顶", "大吉",
                                 "最终分：600金币"}));
    EXPECT_EQ(List(s, 4), (Lines{"  最终分：600金币"}));
    EXPECT_EQ(At(s, 0).listColour, 255u);
    // Position 1 has no props text: two filler lines, no banker, no cap, no note.
    EXPECT_EQ(List(s, 1), (Lines{"房间底金：50金币", "初始：0金币", "", "", "", "", "     叫：  ×2",
                                 "     抢：  ×2", "     踢：  ×2", "小计:0金币", "财富加倍 ×3", "",
                                 "总分：0金币", "", "", "最终分：0金币"}));
    EXPECT_EQ(At(s, 1).listColour, kBlack);
}

TEST_F(SettleTest, NegativeFinalScoreInBothCurrencies) {
    SetScores(2, -100, -300);
    Seat(2).coinsAtDeal = 1000;
    Seat(2).ledger.coins = 1000;
    {
        const Settlement s = Settle();
        EXPECT_EQ(List(s, 2).back(), "最终分：-300金币");
        EXPECT_EQ(List(s, 6), (Lines{"  最终分：-300金币"}));
        EXPECT_EQ(At(s, 2).gradeLines, (Lines{"-300金币    "}));
        EXPECT_EQ(At(s, 2).cashCaption, "700金币");
    }
    message.currency = kesto::protocol::kCurrencyGoldBars;
    input.wealthAtDeal = "2";
    input.tableWealthMultiplier = 2;
    const Settlement s = Settle();
    EXPECT_EQ(s.unitText, "金条");
    EXPECT_EQ(List(s, 2).back(), "最终分：-300金条");
    EXPECT_EQ(List(s, 6), (Lines{"  最终分：-300金条"}));
    EXPECT_EQ(At(s, 2).gradeLines, (Lines{"-300金条    "}));
    EXPECT_EQ(At(s, 2).cashCaption, "700金条");
    // Stake, starting coins and subtotal always speak of coins.
    EXPECT_EQ(List(s, 2)[0], "房间底金：50金币");
    EXPECT_EQ(List(s, 2)[1], "初始：1000金币");
    const Lines& list = List(s, 2);
    EXPECT_NE(std::find(list.begin(), list.end(), "小计:-100金币"), list.end());
    EXPECT_NE(std::find(list.begin(), list.end(), "总分：-200金条"), list.end());
}

struct WealthCase {
    const char* name;
    const char* wealthAtDeal;
    std::int64_t tableMultiplier;
    std::int64_t subtotal;
    bool showsWealthLines;
    const char* totalLine;
};

class SettleWealth : public SettleTest, public testing::WithParamInterface<WealthCase> {};

TEST_P(SettleWealth, TotalLine) {
    const WealthCase& c = GetParam();
    input.wealthAtDeal = c.wealthAtDeal;
    input.tableWealthMultiplier = c.tableMultiplier;
    SetScores(0, c.subtotal, 5);
    const Settlement s = Settle();
    const Lines& list = List(s, 0);
    const auto subtotalLine =
        std::find(list.begin(), list.end(), "小计:" + AmountText(double(c.subtotal)) + "金币");
    ASSERT_EQ(subtotalLine != list.end(), c.showsWealthLines);
    if (c.showsWealthLines) {
        EXPECT_EQ(*(subtotalLine + 1), std::string("财富加倍 ×") + c.wealthAtDeal);
    }
    EXPECT_EQ(list[list.size() - 4], c.totalLine);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettleWealth,
    testing::Values(WealthCase{"multiplied", "3", 3, -200, true, "总分：-600金币"},
                    WealthCase{"noTableMultiplier", "3", 0, -200, false, "总分：-200金币"},
                    WealthCase{"wealthOneAtDeal", "1", 5, 70, true, "总分：70金币"},
                    // A zero total falls back to the subtotal, which is 0 as well.
                    WealthCase{"zeroSubtotal", "3", 3, 0, true, "总分：0金币"},
                    // A caption that is no number means no wealth doubling.
                    WealthCase{"captionNotANumber", "x", 3, -200, false, "总分：-200金币"},
                    WealthCase{"fractionalCaption", "2.5", 1, 10, true, "总分：20金币"}),
    [](const auto& info) { return info.param.name; });

struct LedgerCase {
    const char* name;
    std::int64_t subtotal;
    std::int64_t finalScore;
    double propsCoins; // 0 = no props text
    SettlementLedger before;
    double coinsAtDeal;
    SettlementLedger after;
};

class SettleLedger : public SettleTest, public testing::WithParamInterface<LedgerCase> {};

TEST_P(SettleLedger, BalancesAndCounters) {
    const LedgerCase& c = GetParam();
    SetScores(3, c.subtotal, c.finalScore);
    Seat(3).ledger = c.before;
    Seat(3).coinsAtDeal = c.coinsAtDeal;
    if (c.propsCoins != 0) {
        Seat(3).propsTexts = "x00000000";
        Seat(3).propsCoinWin = c.propsCoins;
    }
    const Settlement s = Settle();
    EXPECT_EQ(At(s, 3).ledger, c.after);
    EXPECT_EQ(At(s, 3).runningTotalCaption, AmountText(c.after.runningTotal));
}

// Ledger fields: coins, points, wins, losses, handSubtotal, settlementScore, runningTotal.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettleLedger,
    testing::Values(
        LedgerCase{
            "win", 100, 100, 0, {500, 10, 3, 4, 0, 0, 20}, 500, {600, 110, 4, 4, 100, 100, 120}},
        LedgerCase{"pointsBelowZeroBecomeOne",
                   -80,
                   -80,
                   0,
                   {0, 50, 0, 0, 0, 0, 0},
                   200,
                   {120, 1, 0, 1, -80, -80, -80}},
        LedgerCase{"coinsStopAtZero",
                   -150,
                   -150,
                   0,
                   {100, 500, 0, 0, 0, 0, 0},
                   100,
                   {0, 350, 0, 1, -150, -150, -150}},
        // Wins and losses follow the subtotal's sign, not the final score's.
        LedgerCase{"winWithNegativeFinal",
                   10,
                   -30,
                   0,
                   {100, 100, 0, 0, 0, 0, 0},
                   100,
                   {70, 70, 1, 0, 10, -30, -30}},
        LedgerCase{"zeroSubtotalIsNeither",
                   0,
                   0,
                   0,
                   {100, 100, 5, 5, 0, 0, 0},
                   100,
                   {100, 100, 5, 5, 0, 0, 0}},
        // The props coin amount is part of the final score and everything after it.
        LedgerCase{"propsCoinsAdded",
                   20,
                   20,
                   15,
                   {100, 0, 0, 0, 0, 0, 0},
                   100,
                   {135, 35, 1, 0, 20, 35, 35}},
        LedgerCase{"winsSaturate",
                   1,
                   1,
                   0,
                   {0, 0, 2147483647, 0, 0, 0, 0},
                   0,
                   {1, 1, 2147483647, 0, 1, 1, 1}}),
    [](const auto& info) { return info.param.name; });

TEST_F(SettleTest, NegatedZeroIsWrittenAsZeroAndCountsNeither) {
    Row(1).subtotal = {true, 0};
    Row(1).finalScore = {true, 0};
    const Settlement s = Settle();
    EXPECT_EQ(List(s, 5), (Lines{"  最终分：0金币"}));
    EXPECT_EQ(At(s, 1).ledger.wins, 0);
    EXPECT_EQ(At(s, 1).ledger.losses, 0);
}

TEST_F(SettleTest, RowsFollowTheOwnSeat) {
    input.ownSeatMask = 8; // seat 3: seat 0 is on the left, seat 2 on the right
    SetScores(0, 1, 11);
    SetScores(2, 3, 33);
    const Settlement s = Settle();
    EXPECT_EQ(List(s, 5), (Lines{"  最终分：11金币"}));
    EXPECT_EQ(List(s, 7), (Lines{"  最终分：33金币"}));
}

struct PropsCase {
    const char* name;
    std::array<const char*, 4> texts;
    Lines propsLines0;                  // list 0 between the two header lines and the banker line
    std::array<std::size_t, 4> fillers; // empty lines before the banker line
    std::uint32_t colour0;
};

class SettleProps : public SettleTest, public testing::WithParamInterface<PropsCase> {};

TEST_P(SettleProps, LinesFillersAndColour) {
    const PropsCase& c = GetParam();
    for (int p = 0; p < 4; ++p) {
        Seat(p).propsTexts = c.texts[static_cast<std::size_t>(p)];
    }
    const Settlement s = Settle();
    const Lines& list0 = List(s, 0);
    const Lines props0(list0.begin() + 2, list0.begin() + 2 + long(c.propsLines0.size()));
    EXPECT_EQ(props0, c.propsLines0);
    EXPECT_EQ(At(s, 0).listColour, c.colour0);
    for (int p = 0; p < 4; ++p) {
        const Lines& list = List(s, p);
        // Other positions' props texts, when given, are the two-part sample: three lines.
        const std::size_t ownProps =
            *c.texts[static_cast<std::size_t>(p)] ? (p == 0 ? c.propsLines0.size() : 3) : 0;
        // Header 2, props block, fillers, banker line, then the empty line before the doublings.
        const auto banker = list.begin() + 2 + long(ownProps + c.fillers[std::size_t(p)]);
        EXPECT_TRUE(std::all_of(list.begin() + 2 + long(ownProps), banker + 1,
                                [](const std::string& l) { return l.empty(); }))
            << "position " << p;
        EXPECT_EQ(At(s, p).propsConsumed, ownProps > 0);
        // Then the empty line before the doublings and the row's five lines.
        EXPECT_EQ(list.size(), 2 + ownProps + c.fillers[std::size_t(p)] + 1 + 1 + 5) << p;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettleProps,
    testing::Values(
        PropsCase{"twoPartsAtPosition0",
                  {"A00000255|B00065280", "", "", ""},
                  {"A", "B", ""},
                  {0, 3, 3, 3},
                  65280},
        PropsCase{"onlyPosition2", {"", "", "A00000255|B00065280", ""}, {}, {0, 0, 0, 3}, 0},
        // Out of range: the line loses its number but the colour stays.
        PropsCase{"colourOutOfRange", {"C16777216", "", "", ""}, {"C", ""}, {0, 2, 2, 2}, 0},
        PropsCase{
            "negativeColour", {"D-0000001|E00000007", "", "", ""}, {"D", "E", ""}, {0, 3, 3, 3}, 7},
        // Eight characters exactly: the whole part is the colour and the line is empty.
        PropsCase{"onlyAColour", {"00000009", "", "", ""}, {"", ""}, {0, 2, 2, 2}, 9},
        // Shorter than eight characters: read whole as the colour, and shown whole.
        PropsCase{"shortNumber", {"255", "", "", ""}, {"255", ""}, {0, 2, 2, 2}, 255},
        PropsCase{
            "chineseLine", {"金币加十00000100", "", "", ""}, {"金币加十", ""}, {0, 2, 2, 2}, 100},
        // Parts without a colour number are shown whole and leave the colour alone,
        // a trailing "|" giving an empty line, instead of failing the settlement.
        PropsCase{"trailingBar", {"A00000255|", "", "", ""}, {"A", "", ""}, {0, 3, 3, 3}, 255},
        PropsCase{"noNumber",
                  {"奖励：一个宝箱|F00000003", "", "", ""},
                  {"奖励：一个宝箱", "F", ""},
                  {0, 3, 3, 3},
                  3}),
    [](const auto& info) { return info.param.name; });

TEST_F(SettleTest, PropsCoinAmountNeedsTheText) {
    Seat(1).propsCoinWin = 40; // no text: neither entry is used
    Seat(2).propsTexts = "x00000000";
    Seat(2).propsCoinWin = std::numeric_limits<double>::quiet_NaN();
    const Settlement s = Settle();
    EXPECT_EQ(At(s, 1).ledger.settlementScore, 0);
    EXPECT_FALSE(At(s, 1).propsConsumed);
    EXPECT_EQ(At(s, 2).ledger.settlementScore, 0); // a NaN amount counts as nothing
    EXPECT_TRUE(At(s, 2).propsConsumed);
}

TEST_F(SettleTest, NoteOnlyForPositiveFinalScores) {
    message.SetNoteText("好运");
    SetScores(0, 1, 1);
    SetScores(1, 1, 0);
    SetScores(2, -1, -1);
    const Settlement s = Settle();
    EXPECT_EQ(s.settlementNote, "好运");
    EXPECT_EQ(List(s, 0)[List(s, 0).size() - 2], "好运");
    EXPECT_EQ(List(s, 1)[List(s, 1).size() - 2], "");
    EXPECT_EQ(List(s, 2)[List(s, 2).size() - 2], "");
}

TEST_F(SettleTest, CapLines) {
    Row(0).capCode = 1;
    Row(1).capCode = 2;
    Row(2).capCode = 3;
    const Settlement s = Settle();
    EXPECT_EQ(List(s, 0)[List(s, 0).size() - 3], "     封  顶");
    EXPECT_EQ(List(s, 1)[List(s, 1).size() - 3], "     金币封顶");
    EXPECT_EQ(List(s, 2)[List(s, 2).size() - 3], "");
}

// Grabs come before kicks, each in position order, whatever the row order.
TEST_F(SettleTest, DoublingLinesGoToEveryList) {
    Row(0).doublingCode = 2;
    Row(1).doublingCode = 1;
    Row(2).doublingCode = 9;
    Row(3).doublingCode = 1;
    message.callDoubling = false;
    const Settlement s = Settle();
    for (int p = 0; p < 4; ++p) {
        const Lines& list = List(s, p);
        const Lines doublings(list.begin() + 4, list.begin() + 7);
        EXPECT_EQ(doublings, (Lines{"     抢：  ×2", "     抢：  ×2", "     踢：  ×2"}));
        EXPECT_EQ(list[7], ""); // no fourth doubling line: the row follows
    }
}

// A bomb doubles the stake as the words of the bidding do: one line each,
// after the kicks, in every list.
TEST_F(SettleTest, EveryBombHasItsDoublingLine) {
    Row(1).doublingCode = 2;
    message.callDoubling = true;
    input.bombsPlayed = 2;
    const Settlement s = Settle();
    for (int p = 0; p < 4; ++p) {
        const Lines& list = List(s, p);
        const Lines doublings(list.begin() + 4, list.begin() + 8);
        EXPECT_EQ(doublings,
                  (Lines{"     叫：  ×2", "     踢：  ×2", "     炸：  ×2", "     炸：  ×2"}));
    }
}

TEST_F(SettleTest, LevelLabels) {
    Row(0).level = 0;
    Row(1).level = 41;
    Row(2).level = 40;
    Row(3).level = 1;
    const Settlement s = Settle();
    EXPECT_FALSE(At(s, 0).levelText.has_value());
    EXPECT_FALSE(At(s, 1).levelText.has_value());
    EXPECT_EQ(At(s, 2).levelText, "第四十级");
    EXPECT_EQ(At(s, 3).levelText, "第一级");
}

TEST(LevelName, Numerals) {
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "第一级"},      {9, "第九级"},    {10, "第十级"},
        {11, "第十一级"},   {19, "第十九级"}, {20, "第二十级"},
        {21, "第二十一级"}, {30, "第三十级"}, {39, "第三十九级"},
        {40, "第四十级"},   {0, ""},          {41, ""}};
    for (const auto& [level, name] : cases) {
        EXPECT_EQ(LevelName(level), name) << level;
    }
}

TEST(AmountText, PlainDecimal) {
    const std::vector<std::pair<double, std::string>> cases = {
        {0, "0"},           {-0.0, "0"},
        {300, "300"},       {-300, "-300"},
        {1e6, "1000000"},   {0.5, "0.5"},
        {-12.25, "-12.25"}, {18446744073709551615.0, "18446744073709551616"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(AmountText(value), text) << value;
    }
}

TEST(IntegerValueOfText, Captions) {
    EXPECT_EQ(IntegerValueOfText("3"), 3);
    EXPECT_EQ(IntegerValueOfText(" -4x"), -4);
    EXPECT_EQ(IntegerValueOfText("2.9"), 2);
    EXPECT_EQ(IntegerValueOfText(""), 0);
    EXPECT_EQ(IntegerValueOfText("abc"), 0);
    EXPECT_EQ(IntegerValueOfText("99999999999999999999999"), INT64_MAX);
}

TEST_F(SettleTest, HandCounterAndRunningTotalAcrossTwoHands) {
    SetScores(0, 10, 10);
    const Settlement first = Settle();
    EXPECT_EQ(first.handCounter, 1);
    EXPECT_EQ(first.handNumberLine, "1        ");

    input.handCounter = first.handCounter;
    for (int p = 0; p < 4; ++p) {
        Seat(p).ledger = At(first, p).ledger;
    }
    SetScores(0, -25, -25);
    const Settlement second = Settle();
    EXPECT_EQ(second.handCounter, 2);
    EXPECT_EQ(second.handNumberLine, "2        ");
    EXPECT_EQ(At(second, 0).ledger.runningTotal, -15);
    EXPECT_EQ(At(second, 0).runningTotalCaption, "-15");
    EXPECT_EQ(At(second, 0).gradeLines, (Lines{"-25金币     "}));
}

TEST_F(SettleTest, PositionWithoutARowKeepsItsState) {
    Row(3).seatMask = 4; // rows 2 and 3 both name seat 2; nobody names seat 3
    Seat(3).ledger = {70, 5, 1, 2, 0, 0, 30};
    const Settlement s = Settle();
    EXPECT_FALSE(At(s, 3).hasRow);
    EXPECT_EQ(At(s, 3).ledger, Seat(3).ledger);
    EXPECT_FALSE(At(s, 3).runningTotalCaption.has_value());
    EXPECT_TRUE(At(s, 3).gradeLines.empty());
    EXPECT_TRUE(List(s, 7).empty());
    EXPECT_EQ(At(s, 3).cashCaption, "70金币");
}

// Reveal blocks: which position, which slots, which values.
struct RevealCase {
    const char* name;
    std::uint8_t blockMask;
    int cardCount;
    int playedStoreStart;
    std::vector<std::uint32_t> blockCards; // written into block B
    std::vector<CardReveal> expected;
};

class SettleReveal : public SettleTest, public testing::WithParamInterface<RevealCase> {};

TEST_P(SettleReveal, Slots) {
    const RevealCase& c = GetParam();
    input.ownSeatMask = 2; // seat 1: seat 2 is position 1, seat 0 position 3
    message.remaining[1].seatMask = c.blockMask;
    message.remaining[1].SetCards(c.blockCards);
    for (int p = 1; p < 4; ++p) {
        Seat(p).cardCount = c.cardCount;
        Seat(p).playedStoreStart = c.playedStoreStart;
    }
    EXPECT_EQ(Settle().reveals, c.expected);
}

std::vector<std::uint32_t> CardRun(int n, std::uint32_t first = 0x0401) {
    std::vector<std::uint32_t> v;
    for (int i = 0; i < n; ++i) {
        v.push_back(first + static_cast<std::uint32_t>(i) * 0x100);
    }
    return v;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettleReveal,
    testing::Values(
        RevealCase{"threeCardsAndTheEnd",
                   4,
                   5,
                   2,
                   {0x0E01, 0x1001, 0x0308},
                   {CardReveal{1, 2, {0x0E01, 0x1001, 0x0308, 0}, 5}}},
        // Only suit bit and rank travel: the wild flag and card id are gone.
        RevealCase{"fullCardValuesTrimmed", 1, 1, 0, {0x2A010704}, {CardReveal{3, 0, {0x0704}, 1}}},
        RevealCase{"ownBlockShowsNothing", 2, 5, 0, {0x0E01}, {}},
        RevealCase{"emptyMaskShowsNothing", 0, 5, 0, {0x0E01}, {}},
        // Slots stop before 26, and the arrangement stays inside the 27 slots.
        RevealCase{"fromSlot20", 4, 10, 20, CardRun(10), {CardReveal{1, 20, CardRun(6), 7}}},
        RevealCase{"startPastTheSlots", 4, 3, 26, CardRun(3), {}},
        // A count above the block's 15 entries does not read the next block.
        RevealCase{
            "countAboveTheBlock", 4, 20, 0, CardRun(15), {CardReveal{1, 0, CardRun(15), 20}}},
        RevealCase{"negativeStart", 4, 3, -1, CardRun(3), {}}),
    [](const auto& info) { return info.param.name; });

TEST_F(SettleTest, BlocksAreRevealedInOrder) {
    message.remaining[0].seatMask = 8;
    message.remaining[0].SetCards(CardRun(1, 0x0302));
    message.remaining[2].seatMask = 2;
    message.remaining[2].SetCards(CardRun(1, 0x0504));
    Seat(1).cardCount = 1;
    Seat(3).cardCount = 1;
    const Settlement s = Settle();
    ASSERT_EQ(s.reveals.size(), 2u);
    EXPECT_EQ(s.reveals[0].position, 3);
    EXPECT_EQ(s.reveals[1].position, 1);
}
