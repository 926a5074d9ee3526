// The hint button: the proposals of the turn raised one press at a time,
// cycling; with nothing that beats the table the button passes; a lead gets
// no hints; a new turn starts again at the first proposal.

#include "client/game/flow/hints.h"
#include "tests/flow/client/game/play_fixture.h"

namespace kesto::testing {
namespace {

class HintsFlow : public PlayFixture {
protected:
    static protocol::DealMessage HandWithPairsAndATriple() {
        return Deal({"3s#1", "3h#2", "5c#3", "5d#4", "8s#5", "8h#6", "8c#7", "10c#8", "11d#9",
                     "12s#10", "13h#11", "14c#12", "15d#13"});
    }
    std::vector<std::uint32_t> Cards(std::initializer_list<std::string_view> cards) {
        std::vector<std::uint32_t> out;
        for (std::string_view c : cards) {
            out.push_back(CardOf(c));
        }
        return out;
    }
    void Hint() { Press(game::kHintButton); }
};

TEST_F(HintsFlow, EveryPressRaisesTheNextProposalAndTheListCycles) {
    Dealt(HandWithPairsAndATriple());
    MyTurn(2, {5, 5});
    Raise({"13h#11"}); // raised by hand: the next press lowers it

    const std::vector<std::vector<std::uint32_t>> expected = {
        Cards({"8s#5", "8h#6"}),         // a pair of 8s
        Cards({"3s#1", "3h#2"}),         // the 3s stand above the two
        Cards({"8s#5", "8h#6", "8c#7"}), // then the triple
        Cards({"8s#5", "8h#6"}),         // and round again
    };
    for (const auto& proposal : expected) {
        Hint();
        std::vector<std::uint32_t> raised = RaisedCards();
        std::sort(raised.begin(), raised.end());
        std::vector<std::uint32_t> want = proposal;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(raised, want);
        EXPECT_EQ(displays().hand.RaisedCount(), static_cast<int>(want.size()));
    }
    EXPECT_TRUE(Sent().empty()) << "a hint only proposes";

    Press(game::kPlayButton); // the pair of 8s raised by the last press
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(BytesOf(sent[0], 15, 7), (std::vector<std::uint8_t>{2, 0, 2, 2, 0, 5, 6}));
}

TEST_F(HintsFlow, ANewTurnStartsAgainAtTheFirstProposal) {
    Dealt(HandWithPairsAndATriple());
    MyTurn(2, {5, 5});
    Hint();
    Hint();
    game::ResetHints(client->Context());
    records().table.tableRanks = {12, 12};
    Hint();
    std::vector<std::uint32_t> raised = RaisedCards();
    std::sort(raised.begin(), raised.end());
    auto want = Cards({"3s#1", "3h#2"});
    std::sort(want.begin(), want.end());
    EXPECT_EQ(raised, want) << "listed afresh against the new table: only the 3s beat queens";
}

TEST_F(HintsFlow, WithNothingThatBeatsTheTableTheHintButtonPasses) {
    Dealt(HandWithOneWild());
    MyTurn(1, {17}); // the big joker: no triple, bomb or joker pair in the hand
    Raise({"5c#3"});
    Hint();
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(BytesOf(sent[0], 15, 4), (std::vector<std::uint8_t>{1, 0, 0, 0}));
    EXPECT_TRUE(records().table.autoPassSent);
    EXPECT_FALSE(records().table.ownTurnOpen);
    EXPECT_FALSE(client->Transport().timers.IsArmed(net::Slot::TurnCountdown));
    EXPECT_TRUE(RaisedCards().empty());
    for (int j = 0; j < 3; ++j) {
        const auto* button = elements().buttons.Operation[static_cast<std::size_t>(j)];
        EXPECT_TRUE(button->isHidden());
        EXPECT_FALSE(button->isEnabled());
    }
}

TEST_F(HintsFlow, ALeadGetsNoHints) {
    Dealt(HandWithPairsAndATriple());
    MyTurn();
    Hint();
    EXPECT_TRUE(RaisedCards().empty());
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(records().table.ownTurnOpen);
}

TEST_F(HintsFlow, AWildCardAloneIsOfferedAsASingleOfItsOwnRank) {
    Dealt(HandWithOneWild());
    MyTurn(1, {6});
    Hint();
    EXPECT_EQ(RaisedCards(), Cards({"7cw#14"}));
}

} // namespace
} // namespace kesto::testing
