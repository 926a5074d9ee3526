#pragma once
// A client seen only through its messages: it keeps its hand from the deal,
// the banker message and the play results, answers bids, plays by the rules
// library as the client's hint button would, and sends ready after each hand.
// It also checks what it receives: every play result's cards must be a legal
// play by the rules library against the play before it.

#include "core/protocol/message_buffer.h"
#include "core/rules/card.h"
#include "core/rules/hand_type.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kesto::server::testing {

class TestPlayer {
public:
    explicit TestPlayer(bool bidsWhenAsked = false) : bidsWhenAsked_(bidsWhenAsked) {}

    // Handles one received message and returns what to send in answer.
    std::vector<protocol::MessageBuffer> OnMessage(const protocol::MessageBuffer& m);

    std::uint8_t seatMask = 0;
    std::vector<rules::CardValue> hand;
    std::uint32_t dealToken = 0;
    std::uint16_t sessionToken = 0; // as the client stores it (bytes 260, 261)
    int loginResult = -1;
    int reconnectResult = -1;
    int handsEnded = 0;
    int playsMade = 0;
    int passesMade = 0;
    bool tableClosed = false;
    bool inHand = false;
    std::vector<std::string> faults; // what the player found wrong in what it received
    std::vector<std::uint8_t> typesReceived;

private:
    std::vector<protocol::MessageBuffer> Play();

    bool bidsWhenAsked_;
    bool readySent_ = false;
    rules::HandType tableType_ = rules::HandType::None;
    std::vector<std::uint8_t> tableRanks_;
    std::uint8_t wildRank_ = 0;
};

} // namespace kesto::server::testing
