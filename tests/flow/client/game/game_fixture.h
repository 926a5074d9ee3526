#pragma once
// A seated table with four players, the local player at seat 0, and helpers
// that build the hand messages.

#include "client/displays/table_displays.h"
#include "core/protocol/messages/bidding_messages.h"
#include "core/protocol/messages/deal_message.h"
#include "core/protocol/messages/end_of_hand.h"
#include "core/rules/card_text.h"
#include "tests/flow/client/session/session_fixture.h"

#include <array>
#include <stdexcept>
#include <string_view>

namespace kesto::testing {

inline std::uint32_t CardOf(std::string_view text) {
    const auto card = rules::ParseCard(text);
    if (!card) {
        throw std::invalid_argument("bad card");
    }
    return *card;
}

class GameFixture : public SessionFixture {
protected:
    void SitDown() {
        LogIn();
        SeatFourPlayers();
        client->View().window.show();
    }

    static protocol::DealMessage Deal(std::initializer_list<const char*> cards,
                                      std::uint8_t seatMask = 1) {
        protocol::DealMessage deal;
        deal.seatMask = seatMask;
        deal.wildReference = CardOf("7h");
        for (const char* c : cards) {
            deal.cards.push_back(CardOf(c));
        }
        deal.bottomCards = {CardOf("5d#40"), CardOf("13s#41")};
        deal.dealToken = 0x01020304;
        return deal;
    }
    static protocol::DealMessage ThirteenCards() {
        return Deal({"3s#1", "4h#2", "5c#3", "6d#4", "8s#5", "9h#6", "10c#7", "11d#8", "12s#9",
                     "13h#10", "14c#11", "15d#12", "17d#13"});
    }

    void ReceiveDeal(const protocol::DealMessage& deal) { Receive(protocol::BuildDeal(deal)); }
    // A bid state: the seat that acted, whether it bid, the word offered to
    // the next bidder and that bidder (0: the bidding is over).
    void ReceiveBidState(std::uint8_t acting, bool bid, std::uint8_t offered, std::uint8_t next) {
        protocol::BidStateMessage m;
        m.actingSeatMask = acting;
        m.bidByte = bid ? 1 : 0;
        m.bidKind = offered;
        m.nextBidderByte = next;
        Receive(protocol::BuildBidState(m));
    }

    // A plain end of hand in coins: stake 50, no doublings, each seat's
    // subtotal and final score as given.
    static protocol::EndOfHand CoinsEndOfHand(std::array<std::int64_t, 4> finals = {}) {
        protocol::EndOfHand e;
        e.seatMask = 1;
        e.baseStake = 50;
        e.currency = protocol::kCurrencyCoins;
        for (std::size_t k = 0; k < 4; ++k) {
            e.rows[k].seatMask = static_cast<std::uint8_t>(1u << k);
            e.rows[k].subtotal = protocol::SettlementAmount::Of(finals[k]);
            e.rows[k].finalScore = protocol::SettlementAmount::Of(finals[k]);
        }
        return e;
    }

    displays::TableDisplays& displays() { return client->Displays(); }
    model::SeatState& own() { return records().table.seats[0]; }

    // Seconds pass on the clock while the tick runs.
    void Seconds(int n) { Step(20 * n); }
};

} // namespace kesto::testing
