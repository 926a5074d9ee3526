/*
 * Builds the player information messages and the login reply that tests feed the client through
 * the fixture. SeatFourPlayers delivers the local player first and then the other three seats in
 * turn, all in one batch.
 */
#include "tests/flow/client/session/session_fixture.h"

#include "core/protocol/messages/login_message.h"

namespace kesto::testing {

protocol::PlayerInfoMessage Player(const std::string& account, int seat, int ownSeat,
                                   double coins) {
    protocol::PlayerInfoMessage p;
    p.seatByte = static_cast<std::uint8_t>(1u << ownSeat);
    p.name = "昵称" + account;
    p.avatarId = "m3";
    p.coins = coins;
    p.levelText = "新手";
    p.accountName = account;
    p.nameTag = "农民";
    p.dialectId = "0010";
    p.describedSeatMask = static_cast<std::uint8_t>(1u << seat);
    return p;
}

void SessionFixture::LogIn() {
    Start();
    Connect();
    Receive(protocol::BuildLoginReply({protocol::kLoginAccepted, 20, ""}));
}

void SessionFixture::SeatFourPlayers(int ownSeat) {
    std::vector<protocol::MessageBuffer> infos;
    infos.push_back(protocol::BuildPlayerInfo(Player("alice", ownSeat, ownSeat)));
    for (int k = 1; k < 4; ++k) {
        // With ownSeat 0 the others are seats 1, 2 and 3, holding 20000, 40000 and 60000 coins;
        // with ownSeat 2 they are seats 3, 0 and 1.
        const int seat = (ownSeat + k) % 4;
        infos.push_back(protocol::BuildPlayerInfo(
            Player("bot" + std::to_string(seat), seat, ownSeat, 20000.0 * k)));
    }
    ReceiveAll(infos);
}

} // namespace kesto::testing
