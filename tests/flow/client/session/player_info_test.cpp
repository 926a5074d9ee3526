// Player information: the local seat learned from the first message, the
// seat panels, the fourth player bringing the table up, the wealth badge,
// the voice slots.

#include "client/view/pictures/picture_catalogue.h"
#include "client/view/widgets/image_element.h"
#include "core/protocol/messages/player_info.h"
#include "tests/flow/client/session/session_fixture.h"

#include <QLabel>

namespace kesto::testing {
namespace {

class PlayerInformation : public SessionFixture {};

TEST_F(PlayerInformation, FourPlayersSitAndTheirPanelsShowThem) {
    LogIn();
    SeatFourPlayers(3); // the local player at seat 3
    EXPECT_EQ(records().table.seats[0].seatMask, 8);
    // Seat 0 is the next seat after seat 3: position 1 (left).
    EXPECT_EQ(records().table.seats[1].accountName, "bot0");
    EXPECT_EQ(records().table.seats[2].accountName, "bot1");
    EXPECT_EQ(records().table.seats[3].accountName, "bot2");
    const view::SeatElements& seats = elements().seats;
    EXPECT_EQ(seats.Nid[0]->text(), QStringLiteral("昵称alice[农民] "));
    EXPECT_EQ(seats.Nid[0]->textFormat(), Qt::PlainText);
    EXPECT_EQ(seats.Cash[0]->text(), QStringLiteral("10000金币"));
    EXPECT_EQ(seats.Cash[2]->text(), QStringLiteral("40000金币"));
    EXPECT_EQ(seats.Level[1]->text(), QStringLiteral("新手"));
    for (std::size_t p = 0; p < 4; ++p) {
        EXPECT_FALSE(seats.Tou[p]->isHidden());
        EXPECT_EQ(seats.Tou[p]->PictureId(), client->View().tables.portraits[2])
            << "m3 is portrait 2";
        EXPECT_EQ(client->View().dialogs.Hero.ID[p]->text(),
                  seats.Nid[p]->text().section('[', 0, 0));
    }
    // Ready marks by coin tier: 10000, 20000, 40000, 60000.
    const auto& marks = client->View().tables.readyMarks;
    EXPECT_EQ(seats.OK[0]->PictureId(), marks[0]);
    EXPECT_EQ(seats.OK[1]->PictureId(), marks[1]);
    EXPECT_EQ(seats.OK[2]->PictureId(), marks[1]);
    EXPECT_EQ(seats.OK[3]->PictureId(), marks[2]);
    EXPECT_EQ(records().session.seatedCount, 4);
    EXPECT_EQ(lobby.minimizes, 1) << "the fourth player brings the table up over the lobby";
    EXPECT_EQ(elements().chat.Sysmsg[0]->text(), QStringLiteral("游戏将在15秒内开始"));
    EXPECT_FALSE(records().table.buttonLocked[5]);
    EXPECT_EQ(records().table.panelIdentity[0].portrait, "2");

    // A fifth message without a departure does not bring it up again.
    Receive(protocol::BuildPlayerInfo(Player("bot0", 0, 3)));
    EXPECT_EQ(lobby.minimizes, 1);
}

TEST_F(PlayerInformation, NicknamesAreShownAsPlainText) {
    LogIn();
    protocol::PlayerInfoMessage me = Player("alice", 0, 0);
    me.name = "<b>x</b>";
    Receive(protocol::BuildPlayerInfo(me));
    EXPECT_EQ(elements().seats.Nid[0]->textFormat(), Qt::PlainText);
    EXPECT_TRUE(elements().seats.Nid[0]->text().startsWith(QStringLiteral("<b>x</b>[")));
}

TEST_F(PlayerInformation, TheWealthBadgeShowsTheSmallestPositiveValueAndHidesOnZero) {
    LogIn();
    protocol::PlayerInfoMessage me = Player("alice", 0, 0);
    me.wealth = 50;
    protocol::PlayerInfoMessage other = Player("bot1", 1, 0);
    other.wealth = 20;
    ReceiveAll({protocol::BuildPlayerInfo(me), protocol::BuildPlayerInfo(other)});
    EXPECT_EQ(elements().information.lbwealth->text(), QStringLiteral("20"));
    EXPECT_FALSE(elements().information.Imgwealth->isHidden());
    protocol::PlayerInfoMessage none = Player("bot2", 2, 0);
    Receive(protocol::BuildPlayerInfo(none));
    EXPECT_TRUE(elements().information.Imgwealth->isHidden());
    EXPECT_TRUE(elements().information.lbwealth->isHidden());
}

TEST_F(PlayerInformation, VoiceSlotsAreDrawnSoThatPlayersGetDifferentOnes) {
    LogIn();
    draw = 0.6; // with four free drawnSlots: slot 3
    SeatFourPlayers();
    std::vector<std::string> drawnSlots;
    for (const auto& player : records().custom) {
        drawnSlots.push_back(player.voiceSlot);
    }
    // 3 drawn, then the highest free ones (a nonzero draw), then the last.
    EXPECT_EQ(drawnSlots, (std::vector<std::string>{"3", "4", "2", "1"}));
}

} // namespace
} // namespace kesto::testing
