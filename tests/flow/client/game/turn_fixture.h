#pragma once
// A dealt hand in play: the play results of the server and what the table
// made of them. The local player sits at seat 0 (mask 1); masks 2, 4 and 8
// are positions 1, 2 and 3.

#include "core/protocol/messages/play_result.h"
#include "core/rules/card.h"
#include "tests/flow/client/game/game_fixture.h"

#include <QLabel>
#include <vector>

namespace kesto::testing {

class TurnFixture : public GameFixture {
protected:
    struct Play {
        std::uint8_t acting = 0;
        std::vector<std::uint32_t> cards;
        std::uint8_t type = 0;
        std::uint8_t next = 0;
        bool newTrick = false;
        std::uint8_t seconds = 20;
        std::vector<std::uint32_t> received;
    };

    void Dealt() {
        SitDown();
        ReceiveDeal(ThirteenCards());
        // The opening message of the play names the banker as leader.
        records().table.skipNextPassBubble = true;
        socket.sent.clear();
    }

    static protocol::MessageBuffer Result(const Play& p) {
        protocol::PlayResultMessage m;
        m.actingSeatMask = p.acting;
        m.nextSeatByte = p.next;
        m.newTrick = p.newTrick;
        m.handType = p.type;
        for (std::uint32_t c : p.cards) {
            m.played.push_back(c);
        }
        m.receivesCards = !p.received.empty();
        for (std::uint32_t c : p.received) {
            m.received.push_back(c);
        }
        m.turnSecondsByte = p.seconds;
        return protocol::BuildPlayResult(m);
    }
    void ReceivePlay(const Play& p) { Receive(Result(p)); }

    // A wild card played as `rank`.
    static std::uint32_t WildAs(const char* card, std::uint8_t rank) {
        return rules::WithSubstitute(CardOf(card), rank);
    }

    view::ImageElement* OtherCard(int position, int image) {
        auto& cards = elements().cards;
        auto& row = position == 1   ? cards.cardImage1
                    : position == 2 ? cards.cardImage2
                                    : cards.cardImage3;
        return row[static_cast<std::size_t>(image)];
    }
    int FacePictureOf(std::uint32_t card) {
        return view::FacePicture(client->View().tables, rules::FaceIndexOf(card));
    }
    QString Number() { return elements().information.Number->text(); }
};

} // namespace kesto::testing
