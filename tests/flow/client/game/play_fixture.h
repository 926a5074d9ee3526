#pragma once
// A dealt table at the local player's play turn, set straight in the records
// (the turn message is the turns' own business), with helpers to raise cards
// by their text, press the play buttons and read the play message sent.

#include "client/game/flow/countdown_start.h"
#include "client/game/flow/play_buttons.h"
#include "client/view/widgets/image_element.h"
#include "tests/flow/client/game/game_fixture.h"

#include <initializer_list>
#include <string_view>
#include <vector>

namespace kesto::testing {

class PlayFixture : public GameFixture {
protected:
    // A hand of thirteen with one wild card (the 7 of clubs: the deal's wild
    // rank is 7).
    static protocol::DealMessage HandWithOneWild() {
        return Deal({"3s#1", "4h#2", "5c#3", "6d#4", "7cw#14", "8s#5", "9h#6", "10c#7", "11d#8",
                     "12s#9", "13h#10", "14c#11", "15d#12"});
    }

    void Dealt(const protocol::DealMessage& deal) {
        SitDown();
        ReceiveDeal(deal);
        records().table.handInProgress = true;
        records().session.countdownsActive = true;
        socket.sent.clear();
    }

    // The own turn against `tableType` with `ranks` on the table (0 and no
    // ranks: a lead).
    void MyTurn(std::uint8_t tableType = 0, std::initializer_list<std::uint8_t> ranks = {}) {
        model::TableState& t = records().table;
        t.tableType = tableType;
        t.tableCount = static_cast<std::int16_t>(ranks.size());
        std::copy(ranks.begin(), ranks.end(), t.tableRanks.begin());
        t.myPlayTurn = true;
        t.playAllowed = true;
        t.ownTurnOpen = true;
        records().session.countdownsActive = true;
        auto& op = elements().buttons.Operation;
        for (int j = 0; j < 3; ++j) {
            op[static_cast<std::size_t>(j)]->setEnabled(true);
            op[static_cast<std::size_t>(j)]->show();
        }
        t.countdownSeconds = 20;
        game::StartTurnCountdown(client->Context());
    }

    int HandPosition(std::string_view card) {
        const std::uint32_t value = CardOf(card);
        for (int k = 0; k < own().cardCount; ++k) {
            if (own().Slot(k).card == value) {
                return k;
            }
        }
        ADD_FAILURE() << "not in the hand: " << card;
        return -1;
    }

    void Raise(std::initializer_list<std::string_view> cards) {
        for (std::string_view card : cards) {
            EXPECT_TRUE(displays().hand.RaisePosition(HandPosition(card))) << card;
        }
    }

    // The raised cards, as card texts in hand order.
    std::vector<std::uint32_t> RaisedCards() {
        std::vector<std::uint32_t> cards;
        for (int k : displays().hand.SelectedPositions()) {
            cards.push_back(own().Slot(k).card);
        }
        return cards;
    }

    void Press(int button) {
        emit elements().buttons.Operation[static_cast<std::size_t>(button)]->Clicked();
    }
    void RightClick() { emit displays().hand.PlayRequested(); }

    std::vector<protocol::MessageBuffer> Sent() {
        Step(4); // the send pump takes one message a tick
        return socket.SentMessages();
    }

    bool NoticeShowing() { return displays().invalidPlay.Showing(); }
};

inline std::vector<std::uint8_t> BytesOf(const protocol::MessageBuffer& m, std::size_t from,
                                         std::size_t count) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < count; ++i) {
        out.push_back(m.U8(from + i));
    }
    return out;
}

} // namespace kesto::testing
