// Plays as a client may send them, honest or not, against a known hand.

#include "server/game/deal.h"
#include "server/game/play_check.h"

#include <gtest/gtest.h>

namespace kesto::server {
namespace {

using protocol::PlayAction;
using protocol::PlayMessage;

// The rank every CardForId call here treats as wild; the test below expects a wild card to keep
// this rank even when it stands for another.
constexpr std::uint8_t kWildRank = 9;

// 4♦ 4♣ 4♥, 5♦ 5♣, 6♦, 7♦, the two wild 9s, both jokers.
const std::vector<std::uint8_t> kHandIds = {4, 5, 6, 8, 9, 12, 16, 24, 25, 52, 53};

// Builds the seat's hand from kHandIds, in list order, with kWildRank, so every case is checked
// against exactly those eleven cards.
std::vector<CardValue> Hand() {
    std::vector<CardValue> hand;
    for (auto id : kHandIds) {
        hand.push_back(CardForId(id, kWildRank));
    }
    return hand;
}

// A wild record is the card's value with a declared rank attached through rules::WithSubstitute;
// for example, Record(24, 6) declares card 24 a 6.
std::uint32_t Record(std::uint8_t id, std::uint8_t standsFor) {
    return rules::WithSubstitute(CardForId(id, kWildRank), standsFor);
}

// Fills a message as a client would: cardCount always reports ids.size(), while the copy into
// cardIds stops at that array's size, so a count larger than the ids can reach CheckPlay.
PlayMessage Play(HandType type, std::vector<std::uint8_t> ids,
                 std::vector<std::uint32_t> records = {}) {
    PlayMessage m;
    m.action = PlayAction::Play;
    m.handType = static_cast<std::uint8_t>(type);
    m.cardCount = static_cast<std::uint8_t>(ids.size());
    for (std::size_t i = 0; i < ids.size() && i < m.cardIds.size(); ++i) {
        m.cardIds[i] = ids[i];
    }
    // With no records, wildCount is zero; the "wild card without its record" case is built this
    // way.
    m.wildCount = static_cast<std::uint8_t>(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        m.wildRecords[i] = records[i];
    }
    return m;
}

// What already lies on the table, as a type and its ranks, such as Table(HandType::Pair, {6, 6}).
TablePlay Table(HandType type, std::vector<std::uint8_t> ranks) {
    return {type, std::move(ranks)};
}

// One row: a label printed on failure, the message, the table it is laid on, and the one fault
// CheckPlay must report.
struct Case {
    const char* name;
    PlayMessage play;
    TablePlay table;
    PlayFault expected;
};

TEST(CheckPlay, AcceptsHonestPlaysAndRefusesEveryForgery) {
    // A default-built TablePlay is an empty table, so the play is a lead; FoursPair is refused
    // there but accepted on a triple.
    const TablePlay lead;
    // Most forgeries change one thing in an honest play. The straight {8, 24, 16} with Record(24,
    // 6) reads as 5, 6, 7. Leaving out the record gives WildRecordMismatch. Putting the record on
    // card 8, or making the wild card an 8, leaves no valid reading.
    const std::vector<Case> cases = {
        {"single on a lead", Play(HandType::Single, {8}), lead, PlayFault::None},
        {"straight with a wild six", Play(HandType::Straight, {8, 24, 16}, {Record(24, 6)}), lead,
         PlayFault::None},
        {"pair of wild cards", Play(HandType::Pair, {24, 25}, {Record(24, 9), Record(25, 9)}), lead,
         PlayFault::None},
        {"joker bomb on a pair", Play(HandType::Bomb, {52, 53}), Table(HandType::Pair, {6, 6}),
         PlayFault::None},
        {"pair of 4s on a triple", Play(HandType::FoursPair, {4, 5}),
         Table(HandType::Triple, {13, 13, 13}), PlayFault::None},
        {"a pass is not a play", PlayMessage{}, lead, PlayFault::NotAPlay},
        {"no cards", Play(HandType::Single, {}), lead, PlayFault::NotAPlay},
        {"more than 20 cards",
         [] {
             // Starts from a valid one-card message and raises only cardCount, to 25, so NotAPlay
             // comes from the count alone.
             auto m = Play(HandType::Straight, {8});
             m.cardCount = 25;
             return m;
         }(),
         lead, PlayFault::NotAPlay},
        {"more cards than held",
         Play(HandType::Straight, {4, 5, 6, 8, 9, 12, 16, 24, 25, 52, 53, 0}), lead,
         PlayFault::TooManyCards},
        {"a card of another seat", Play(HandType::Single, {40}), lead, PlayFault::CardNotHeld},
        {"the same card twice", Play(HandType::Pair, {8, 8}), lead, PlayFault::DuplicateCard},
        {"wild card without its record", Play(HandType::Straight, {8, 24, 16}), lead,
         PlayFault::WildRecordMismatch},
        {"record naming a natural card", Play(HandType::Straight, {8, 24, 16}, {Record(8, 6)}),
         lead, PlayFault::NoSuchReading},
        {"wild card standing for a rank that leaves a gap",
         Play(HandType::Straight, {8, 24, 16}, {Record(24, 8)}), lead, PlayFault::NoSuchReading},
        {"wild single standing for another rank", Play(HandType::Single, {24}, {Record(24, 15)}),
         lead, PlayFault::NoSuchReading},
        {"declared type that is not a reading", Play(HandType::Triple, {8, 9}), lead,
         PlayFault::NoSuchReading},
        {"pair of 4s declared on an empty table", Play(HandType::FoursPair, {4, 5}), lead,
         PlayFault::NoSuchReading},
        {"single laid on a pair", Play(HandType::Single, {53}), Table(HandType::Pair, {6, 6}),
         PlayFault::NoSuchReading},
        {"lower pair", Play(HandType::Pair, {8, 9}), Table(HandType::Pair, {6, 6}),
         PlayFault::DoesNotBeat},
        {"straight of another length", Play(HandType::Straight, {8, 24, 16}, {Record(24, 6)}),
         Table(HandType::Straight, {4, 5, 6, 7}), PlayFault::DoesNotBeat},
    };
    const auto hand = Hand();
    for (const Case& c : cases) {
        // Streaming the case name names the failing row.
        EXPECT_EQ(CheckPlay(c.play, hand, c.table).fault, c.expected) << c.name;
    }
}

// The table ranks use what the wild card stands for, 5, 6, 7, while the card itself still has rank
// 9 and carries 6 as its substitute.
TEST(CheckPlay, PutsTheWildCardOnTheTableWithTheRankItStandsFor) {
    const auto check =
        CheckPlay(Play(HandType::Straight, {8, 24, 16}, {Record(24, 6)}), Hand(), TablePlay{});
    // Stops here if the play is refused, before check.play is read.
    ASSERT_TRUE(check.ok());
    EXPECT_EQ(check.play.ranks, (std::vector<std::uint8_t>{5, 6, 7}));
    // Guards the cards[1] and cards[0] reads below.
    ASSERT_EQ(check.play.cards.size(), 3u);
    EXPECT_EQ(rules::StandsForOf(check.play.cards[1]), 6);
    EXPECT_EQ(rules::RankOf(check.play.cards[1]), kWildRank);
    // A natural card goes onto the table equal to the value built for its id.
    EXPECT_EQ(check.play.cards[0], CardForId(8, kWildRank));
}

} // namespace
} // namespace kesto::server
