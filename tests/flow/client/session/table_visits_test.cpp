// One table visit after another: the table and its records are cleared
// between visits, one bad profile or name never disturbs the others, voice
// slots are given back, and the boss key and the window restore switch
// unattended play on and off.

#include "client/model/table_records.h"
#include "client/net/lobby_link/window_messages.h"
#include "client/view/widgets/image_element.h"
#include "core/protocol/messages/login_message.h"
#include "core/protocol/messages/player_info.h"
#include "core/protocol/messages/session_messages.h"
#include "tests/flow/client/session/session_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <set>

namespace kesto::testing {
namespace {

using lobby_link::kMsgConnect;
using lobby_link::kMsgLeft;

// Adds helpers for leaving a table and coming back on the same client, and for checking voice
// slots.
class TableVisits : public SessionFixture {
protected:
    // The lobby's leave and connect messages drive one client object through a new connection and
    // a new login.
    void LeaveAndComeBack() {
        client->HandleWindowMessage(kMsgLeft);
        client->HandleWindowMessage(kMsgConnect);
        Connect();
        Receive(protocol::BuildLoginReply({protocol::kLoginAccepted, 20, ""}));
    }
    // Gathers the voice slot of each seated player and fails the test when a slot appears twice;
    // unseated entries are skipped.
    std::set<std::string> VoiceSlots() {
        std::set<std::string> seen;
        for (const model::PlayerInfo& p : records().custom) {
            if (p.IsSeated()) {
                EXPECT_TRUE(seen.insert(p.voiceSlot).second)
                    << "two players share slot " << p.voiceSlot;
            }
        }
        return seen;
    }
};

TEST_F(TableVisits, TheNextTableStartsFromACleanTable) {
    LogIn();
    SeatFourPlayers();
    ASSERT_EQ(records().session.infoCount, 4);
    // Seat state is dirtied by hand so that the reset on leaving can be seen.
    records().table.seats[2].cardCount = 13;
    records().table.seats[2].isBanker = true;
    records().table.showStartPicture = false;

    // Leaving clears the information count and seat state, and puts the layout anchors back to
    // their initial values for the view's scale.
    client->HandleWindowMessage(kMsgLeft);
    EXPECT_EQ(records().session.infoCount, 0);
    EXPECT_EQ(records().table.seats[2].cardCount, 0);
    EXPECT_FALSE(records().table.seats[2].isBanker);
    EXPECT_TRUE(records().table.showStartPicture);
    EXPECT_EQ(records().table.seats[1].layoutAnchor,
              model::InitialLayoutAnchors(client->View().scale)[1]);
    for (std::size_t p = 0; p < 4; ++p) {
        EXPECT_TRUE(elements().seats.Tou[p]->isHidden());
        EXPECT_TRUE(elements().seats.Nid[p]->text().isEmpty());
    }

    client->HandleWindowMessage(kMsgConnect);
    Connect();
    Receive(protocol::BuildLoginReply({protocol::kLoginAccepted, 20, ""}));
    // Locked after the second login but before the seats fill, so the unlock has to come from the
    // new table's player information.
    records().table.buttonLocked[model::kRecordButton] = true;
    SeatFourPlayers();
    EXPECT_EQ(records().session.infoCount, 4);
    EXPECT_FALSE(records().table.buttonLocked[model::kRecordButton])
        << "the panel buttons unlock at every table";
}

TEST_F(TableVisits, AnAvatarIdThatNamesNoPortraitShowsTheDefaultOne) {
    LogIn();
    // None of these ids names a portrait; the seat still shows, with the first portrait.
    for (const char* avatar : {"mx", "m0", "w99x"}) {
        protocol::PlayerInfoMessage odd = Player("bob", 1, 0);
        odd.avatarId = avatar;
        Receive(protocol::BuildPlayerInfo(odd));
        EXPECT_FALSE(elements().seats.Tou[1]->isHidden()) << avatar;
        EXPECT_EQ(elements().seats.Tou[1]->PictureId(), client->View().tables.portraits[0])
            << avatar;
    }
}

TEST_F(TableVisits, VoiceSlotsAreGivenBackAndNeverShared) {
    LogIn();
    SeatFourPlayers();
    // Four seated players hold the slots "1" to "4".
    EXPECT_EQ(VoiceSlots(), (std::set<std::string>{"1", "2", "3", "4"}));

    // The same seat's information again, then a player leaves and another
    // takes the seat: nobody is left without a voice.
    Receive(protocol::BuildPlayerInfo(Player("bot2", 2, 0, 40000)));
    protocol::DepartureMessage departure;
    departure.accountName = "bot1";
    Receive(protocol::BuildDeparture(departure));
    // After bot2's information repeats, bot1 leaves and carol takes seat 1, the four slots are
    // still distinct and all in use.
    Receive(protocol::BuildPlayerInfo(Player("carol", 1, 0)));
    EXPECT_EQ(VoiceSlots(), (std::set<std::string>{"1", "2", "3", "4"}));

    // Around the table again and again with nobody left behind.
    for (int round = 0; round < 3; ++round) {
        // draw feeds the environment's random source, so the rounds use 0, 0.3 and 0.6.
        draw = 0.3 * round;
        LeaveAndComeBack();
        SeatFourPlayers();
        EXPECT_EQ(VoiceSlots(), (std::set<std::string>{"1", "2", "3", "4"})) << round;
    }
}

TEST_F(TableVisits, ANameWithLineBreaksStaysOneLineInTheStrip) {
    LogIn();
    SeatFourPlayers();
    protocol::PlayerInfoMessage forger = Player("bot1", 1, 0);
    // The line break in the name must become a space in the departure line of the chat strip.
    forger.name = "eve\n系统：本桌已解散";
    Receive(protocol::BuildPlayerInfo(forger));
    protocol::DepartureMessage departure;
    departure.accountName = "bot1";
    Receive(protocol::BuildDeparture(departure));
    const QString strip = elements().chat.Sysmsg[0]->text();
    EXPECT_TRUE(strip.startsWith(QStringLiteral("eve 系统：本桌已解散退出了游戏")))
        << strip.toStdString();
    EXPECT_FALSE(strip.contains(QLatin1Char('\n')));
}

TEST_F(TableVisits, ADialectIdThatIsNotDigitsIsTheStandardDialect) {
    LogIn();
    protocol::PlayerInfoMessage odd = Player("bob", 1, 0);
    odd.dialectId = "../x";
    odd.dialectNumber = 0x2E2E2F78; // not a four-digit number: read as text
    Receive(protocol::BuildPlayerInfo(odd));
    // The record keeps "0010" instead of the odd text.
    EXPECT_EQ(records().custom[1].dialectId, "0010");
}

TEST_F(TableVisits, TheBossKeyHidesAndTheRestoreBringsThePlayerBack) {
    LogIn();
    view::TableWindow& window = client->View().window;
    window.show();
    const int minimizes = lobby.minimizes;
    // F1 is sent to the Pic1 element of the table window.
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(window.Elements().Pic1, &f1);
    EXPECT_TRUE(records().table.hiddenMode);
    EXPECT_TRUE(records().table.hiddenBidMode);
    EXPECT_TRUE(records().table.timeoutCountingOff);
    EXPECT_GT(lobby.minimizes, minimizes) << "the lobby goes too";

    // Two timeouts are counted beforehand so the restore can be seen zeroing them.
    records().table.consecutiveTimeouts = 2;
    window.setWindowState(Qt::WindowMinimized);
    // Minimising first makes the change to no state a restore; that restore asks the lobby to
    // minimise once more.
    const int beforeRestore = lobby.minimizes;
    window.setWindowState(Qt::WindowNoState);
    EXPECT_FALSE(records().table.hiddenMode);
    EXPECT_FALSE(records().table.hiddenBidMode);
    EXPECT_FALSE(records().table.timeoutCountingOff);
    EXPECT_EQ(records().table.consecutiveTimeouts, 0);
    // The restore brings the default countdown back to 20, the value from LogIn's reply.
    EXPECT_EQ(records().table.defaultCountdown, 20);
    EXPECT_EQ(lobby.minimizes, beforeRestore + 1);
}

TEST_F(TableVisits, TheTunePlaysFromStartUpUntilTheWindowIsMinimised) {
    Start();
    client->View().window.show();
    if (!client->Sound().DeviceOpen()) {
        GTEST_SKIP() << "no sound device, not even the dummy one";
    }
    // Right after start-up the effect now playing is the tune file.
    EXPECT_TRUE(QString::fromStdString(client->Sound().EffectNowPlaying()).endsWith("majiang.wav"));
    client->View().window.setWindowState(Qt::WindowMinimized);
    // An empty name means no effect is playing once the window is minimised.
    EXPECT_EQ(client->Sound().EffectNowPlaying(), "");
}

TEST_F(TableVisits, TheFrameCaptionNamesTheTable) {
    Start();
    // The caption is the argument's fifth field "桌1", while the window title stays "Kesto".
    EXPECT_EQ(client->View().window.Elements().frame.lcaption->text(), QStringLiteral("桌1"));
    EXPECT_EQ(client->View().window.windowTitle(), QStringLiteral("Kesto"));
}

} // namespace
} // namespace kesto::testing
