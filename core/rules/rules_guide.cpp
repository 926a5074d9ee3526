/*
 * Builds the player-facing rules guide once, as data, and renders it. BuildGuide assembles eight
 * sections of paragraphs and example plays. RulesGuide caches them in a function-local static, and
 * RulesGuideMarkdown walks that cache to write the Markdown page. The examples come from small
 * card helpers (N for a plain card, W for a wild card of kGuideWildRank, and the two jokers)
 * through Lead and On, which fill GuideExample in field order. The scoring numbers come from
 * GuideScoring, so the worked example in the text and the struct a test can read share one source.
 */
#include "core/rules/rules_guide.h"

#include <array>

namespace kesto::rules {

namespace {

// One-letter suit aliases keep the example card lists short; N(rank, suit) and W(suit) below take
// them.
constexpr std::uint8_t D = kSuitDiamonds;
constexpr std::uint8_t C = kSuitClubs;
constexpr std::uint8_t H = kSuitHearts;
constexpr std::uint8_t S = kSuitSpades;

CardValue N(std::uint8_t rank, std::uint8_t suit) {
    return MakeCard(rank, suit);
}
// A wild card of the examples' wild rank.
CardValue W(std::uint8_t suit) {
    return MakeCard(kGuideWildRank, suit, true);
}
// Jokers carry the diamonds suit here; GuideCardText writes them by name, so the suit never shows
// on the page.
CardValue SmallJoker() {
    return MakeCard(kRankSmallJoker, kSuitDiamonds);
}
CardValue BigJoker() {
    return MakeCard(kRankBigJoker, kSuitDiamonds);
}

// A lead has an empty table, and beats stays true because nothing is on the table to beat; the
// braces follow GuideExample's field order: caption, table, play, type, beats.
GuideExample Lead(std::string caption, std::vector<CardValue> play, HandType type) {
    return {std::move(caption), {}, std::move(play), type, true};
}
// A play laid on a table play; beats false marks an example the rules must reject, such as a
// four-card straight on a three-card one.
GuideExample On(std::string caption, std::vector<CardValue> table, std::vector<CardValue> play,
                HandType type, bool beats) {
    return {std::move(caption), std::move(table), std::move(play), type, beats};
}

std::string Number(std::int64_t value) {
    return std::to_string(value);
}

std::vector<GuideSection> BuildGuide() {
    // GuideScoring is {100, 4, 1600}, so unit is "1600" and three is "4800", the banker's total
    // win or loss against the three others in the scoring paragraph.
    const GuideScoringExample& scoring = GuideScoring();
    const std::string unit = Number(scoring.unit);
    const std::string three = Number(3 * scoring.unit);
    std::vector<GuideSection> guide;

    // Sections go out in reading order; a section ending in {} has no examples, so the page writes
    // no bullet list for it.
    guide.push_back({"总则",
                     {"四人一桌，用一副牌 54 张（含小王、大王）。每人 13 张，剩下 2 张是底牌，"
                      "亮给所有人看，叫牌定下庄家后归庄家，庄家共 15 张。",
                      "庄家一方对其余三家。谁先把手里的牌出完谁赢：庄家先出完，庄家赢；"
                      "其余三家中任何一家先出完，三家一起赢。有人出完，这一局就结束。",
                      "每局从 3 到 2 之间随机定一个点数做百搭牌，这个点数的四张牌都是百搭牌"
                      "（见“百搭牌”一节）。"},
                     {}});

    guide.push_back(
        {"牌的大小",
         {"从小到大：4 5 6 7 8 9 10 J Q K A 2 3 小王 大王。3 比 2 大，只有小王、大王压得住 3。"
          "花色不分大小。",
          "顺子和连对只能用 4 到 A 之间的点数：2、3 和王都不能进顺子或连对。"},
         {}});

    // Each example pairs a caption with the HandType the rules must read the play as; the last two
    // need a table because the fours pair and fours triple count only against a triple or a bomb.
    guide.push_back(
        {"牌型",
         {"单张只能首出或打在单张上；三张、炸弹和双王不管桌上是什么牌型都可以拿来压（压不压得住见下"
          "一节）。"
          "对4 和三个4 是两种特别的牌型，只在桌上是三张或炸弹时才算。"},
         {
             Lead("单张：任意一张牌", {N(kRankKing, S)}, HandType::Single),
             Lead("对子：两张点数相同的牌", {N(7, H), N(7, C)}, HandType::Pair),
             Lead("顺子：3 到 11 张点数相连的牌，每点一张",
                  {N(4, D), N(5, C), N(6, H), N(7, S), N(8, D)}, HandType::Straight),
             Lead("连对：三对或更多点数相连的对子",
                  {N(5, D), N(5, S), N(6, C), N(6, H), N(7, D), N(7, S)}, HandType::PairStraight),
             Lead("三张：三张点数相同的牌", {N(8, D), N(8, C), N(8, H)}, HandType::Triple),
             Lead("炸弹：四张点数相同的牌",
                  {N(kRankJack, D), N(kRankJack, C), N(kRankJack, H), N(kRankJack, S)},
                  HandType::Bomb),
             Lead("双王：小王加大王，也是炸弹", {SmallJoker(), BigJoker()}, HandType::Bomb),
             On("对4：桌上是三张时，一对 4 压得住任何三张",
                {N(kRankKing, D), N(kRankKing, C), N(kRankKing, H)}, {N(4, D), N(4, C)},
                HandType::FoursPair, true),
             On("三个4：桌上是炸弹时，三个 4 压得住任何炸弹", {N(7, D), N(7, C), N(7, H), N(7, S)},
                {N(4, D), N(4, C), N(4, H)}, HandType::FoursTriple, true),
         }});

    // The false examples cover the negative rules: straights of different lengths, and a pair of
    // 4s on a pair, which the text says is then only the lowest pair.
    guide.push_back(
        {"谁压谁",
         {"同一牌型、同样张数：比最大的一张，大的压小的。顺子和连对的张数必须一样。",
          "三张压得住单张、对子、顺子和连对，不论大小。",
          "炸弹（四张或双王）压得住三张和比三张小的一切牌型；炸弹压炸弹不论大小，"
          "四张的炸弹和双王也能互相压。",
          "对4 压得住任何三张，三个4 压得住任何炸弹（包括双王）。对4 和三个4 出来以后，"
          "这一轮谁也压不住。桌上是对子时，一对 4 只是最小的对子；桌上是三张时，三个 4 "
          "只是最小的三张。"},
         {
             On("对子比大小", {N(5, D), N(5, C)}, {N(kRankAce, H), N(kRankAce, S)}, HandType::Pair,
                true),
             On("3 比 2 大", {N(kRankTwo, S)}, {N(kRankThree, D)}, HandType::Single, true),
             On("只有王压得住 3", {N(kRankThree, C)}, {SmallJoker()}, HandType::Single, true),
             On("顺子比最大的一张", {N(4, D), N(5, C), N(6, H)}, {N(6, D), N(7, C), N(8, H)},
                HandType::Straight, true),
             On("张数不同的顺子压不住", {N(4, D), N(5, C), N(6, H)},
                {N(5, D), N(6, C), N(7, H), N(8, S)}, HandType::Straight, false),
             On("三张压顺子",
                {N(10, D), N(kRankJack, C), N(kRankQueen, H), N(kRankKing, S), N(kRankAce, D)},
                {N(5, D), N(5, C), N(5, H)}, HandType::Triple, true),
             On("炸弹压三张", {N(kRankAce, D), N(kRankAce, C), N(kRankAce, H)},
                {N(6, D), N(6, C), N(6, H), N(6, S)}, HandType::Bomb, true),
             On("炸弹压炸弹，不论大小",
                {N(kRankKing, D), N(kRankKing, C), N(kRankKing, H), N(kRankKing, S)},
                {N(5, D), N(5, C), N(5, H), N(5, S)}, HandType::Bomb, true),
             On("双王压四张的炸弹",
                {N(kRankTwo, D), N(kRankTwo, C), N(kRankTwo, H), N(kRankTwo, S)},
                {SmallJoker(), BigJoker()}, HandType::Bomb, true),
             On("四张的炸弹也压得住双王", {SmallJoker(), BigJoker()},
                {N(6, D), N(6, C), N(6, H), N(6, S)}, HandType::Bomb, true),
             On("对4：一对 4 压三张", {N(kRankAce, D), N(kRankAce, C), N(kRankAce, H)},
                {N(4, H), N(4, S)}, HandType::FoursPair, true),
             On("三个4：三个 4 压双王", {SmallJoker(), BigJoker()}, {N(4, D), N(4, C), N(4, S)},
                HandType::FoursTriple, true),
             On("桌上是对子时，一对 4 只是最小的对子", {N(5, H), N(5, S)}, {N(4, D), N(4, C)},
                HandType::Pair, false),
         }});

    // The wild rank is spliced into the text from kGuideWildRank, the same constant W() uses, so
    // the paragraph and the framed cards agree; the example typed None is a play the rules must
    // not read as any hand.
    guide.push_back(
        {"百搭牌",
         {"桌上标出本局的百搭点数（下面的例子里百搭牌是 " + Number(kGuideWildRank) +
              "，画金框的牌）。",
          "百搭牌可以当 4 到 A 之间的任何点数，补顺子或连对里缺的牌。",
          "两张百搭牌可以当一对；一张百搭牌单出时就是它本来的点数。",
          "百搭牌不能和别的牌凑成对子、三张或炸弹；三张或四张百搭牌放在一起只能当顺子。",
          "一手牌有几种读法时（例如 6、7 加一张百搭，可以是 5-6-7，也可以是 6-7-8），"
          "会弹出“请选择”窗口，由你挑一种出。"},
         {
             Lead("补顺子：当 5 或 8", {N(6, D), N(7, C), W(H)}, HandType::Straight),
             Lead("补连对：当 6", {N(5, D), N(5, C), N(6, H), N(7, S), N(7, D), W(C)},
                  HandType::PairStraight),
             Lead("两张百搭当一对", {W(D), W(S)}, HandType::Pair),
             Lead("单出一张百搭：就是它本来的点数", {W(S)}, HandType::Single),
             Lead("一张百搭和别的牌凑不成对子", {N(8, D), W(C)}, HandType::None),
             Lead("三张百搭不是三张，只能当顺子", {W(D), W(C), W(H)}, HandType::Straight),
         }});

    guide.push_back(
        {"出牌",
         {"庄家先出。轮到你时，出一手压得住桌上的牌，或者按“不出”。其余三家都不出时，"
          "最后出牌的人重新首出，什么牌型都可以出；首出时不能不出。",
          "按“提示”会依次抬起手里压得住桌上的牌：先是同牌型从小到大，再是 3，"
          "然后是三张、炸弹、双王，最后是对4 或三个4。提示只用本来的点数，不用百搭补牌"
          "（百搭牌只在张数正好够一组时按它本来的点数出现）。手里没有压得住的牌时，"
          "按“提示”就是不出。首出时提示不起作用。",
          "倒计时走完还没出牌：桌上有牌时自动不出；该你首出时，自动出手里的最后一张牌。"},
         {}});

    guide.push_back(
        {"叫牌：叫、抢、踢",
         {"发完牌先叫牌，每次轮到谁有 10 秒，不想要就按“不出”，时间到也算不要。",
          "叫：从本局的首家开始（首家每局往下轮一家），依次问要不要“叫”。第一个叫的人当庄家，"
          "翻一倍。没有人叫时，首家当庄家，不翻倍。",
          "抢：庄家定下后，他后面的三家依次各有一次“抢”的机会，抢了就换他当庄家，每抢一次翻一倍。",
          "踢：抢完以后，不是庄家、也没有抢过的人依次可以“踢”，和庄家对着干，每踢一次翻一倍。",
          "庄家定下以后拿走两张底牌，先出牌。"},
         {}});

    // The worked example is assembled from scoring: 100 × 2 × 2 × 2 × 2 = 1600 per share, +4800
    // for a banker who goes out first, and -1600 for each of the other three.
    guide.push_back(
        {"计分",
         {"每桌有底金。下面每一项都让输赢翻一倍：有人叫、每一次抢、每一次踢、每打出一次炸弹"
          "（四张、双王、对4、三个4 都算）。",
          "一份 = 底金 × 2 的翻倍次数次方。最多算翻 6 次（64 倍），再多也按 64 倍算，"
          "战绩板上写“封顶”。",
          "庄家先出完：其余三家各输给庄家一份，庄家赢三份。其余三家中有人先出完："
          "庄家输给三家各一份，共输三份。",
          "输的人金币不够时，只付出他所有的金币（战绩板上写“金币封顶”），赢的人只分到实际付出的金币"
          "。",
          "例：底金 " + Number(scoring.baseStake) +
              "，有人叫，一人抢，一人踢，打出过一个炸弹，共翻 " + Number(scoring.doublings) +
              " 次：一份 = " + Number(scoring.baseStake) + " × 2 × 2 × 2 × 2 = " + unit +
              "。庄家先出完：庄家 +" + three + "，其余三家各 -" + unit +
              "。其余三家中有人先出完：庄家 -" + three + "，三家各 +" + unit + "。",
          "每局的最终分加进积分（积分低于 0 时记为 1）；等级 = 积分 ÷ 1000 + "
          "1，从第一级到第四十级。"
          "小计为正算赢一局，为负算输一局。"},
         {}});
    return guide;
}

// Writes cards separated by single spaces with no leading or trailing space; an empty list adds
// nothing.
void AppendCards(std::string& out, const std::vector<CardValue>& cards) {
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (i > 0) {
            out += ' ';
        }
        out += GuideCardText(cards[i]);
    }
}

} // namespace

// Built on first call and shared afterwards; unit is written as 100 * 16, the base stake times 2
// to the power of the 4 doublings.
const GuideScoringExample& GuideScoring() {
    static const GuideScoringExample example{100, 4, 100 * 16};
    return example;
}

// Built once on first call, so BuildGuide and its GuideScoring lookup run only then; every caller
// gets the same vector.
const std::vector<GuideSection>& RulesGuide() {
    static const std::vector<GuideSection> guide = BuildGuide();
    return guide;
}

std::string RulesGuideTitle() {
    return "游戏规则";
}

// None, and any value outside the listed cases, falls through to an empty string.
std::string HandTypeName(HandType type) {
    switch (type) {
    case HandType::Single:
        return "单张";
    case HandType::Pair:
        return "对子";
    case HandType::Straight:
        return "顺子";
    case HandType::PairStraight:
        return "连对";
    case HandType::Triple:
        return "三张";
    case HandType::Bomb:
        return "炸弹";
    case HandType::FoursPair:
        return "对4";
    case HandType::FoursTriple:
        return "三个4";
    case HandType::None:
        break;
    }
    return {};
}

// Jokers return only the rank name. Other cards take a suit sign from the four-entry table,
// indexed by SuitIndexOf masked with & 3 so the index stays within 0..3, followed by the rank name
// and, for wild cards, the (百搭) suffix.
std::string GuideCardText(CardValue card) {
    const int rank = RankOf(card);
    if (IsJokerRank(rank)) {
        return std::string(RankName(rank));
    }
    static const std::array<const char*, 4> kSuitSigns = {"♦", "♣", "♥", "♠"};
    std::string text = kSuitSigns[SuitIndexOf(card) & 3];
    text += RankName(rank);
    if (IsWild(card)) {
        text += "(百搭)";
    }
    return text;
}

// The page starts with a level-one heading and a one-line HTML comment. Each section then gets a
// level-two heading, each paragraph after a blank line, a blank line before any examples, and one
// bullet per example. A lead prints only its play; an example with a table prints the table cards
// before the play. The example's type and beats are not written.
std::string RulesGuideMarkdown() {
    std::string out = "# " + RulesGuideTitle() + "\n\n";
    out += "<!-- Written by core/rules/rules_guide.cpp, the same text as the client's rules "
           "window: build/dev/bin/kesto-rules --rules-page > docs/rules.md -->\n";
    for (const GuideSection& section : RulesGuide()) {
        out += "\n## " + section.title + "\n";
        for (const std::string& paragraph : section.paragraphs) {
            out += "\n" + paragraph + "\n";
        }
        if (!section.examples.empty()) {
            out += '\n';
        }
        for (const GuideExample& example : section.examples) {
            out += "- " + example.caption + " → ";
            if (!example.table.empty()) {
                out += "桌上 ";
                AppendCards(out, example.table);
                out += "，出 ";
            }
            AppendCards(out, example.play);
            out += '\n';
        }
    }
    return out;
}

} // namespace kesto::rules
