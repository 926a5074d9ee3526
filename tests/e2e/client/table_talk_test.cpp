// Two client objects at one kesto-server table (two bots fill it) talking:
// a public line, a whisper to one player that the other never sees, a stock
// phrase with its bubble and voice, and a line under another player's name
// that the server refuses. The clients use the shipped phrase list and voices
// from a private copy of the program folder.

#include "client/chat/speech_bubbles.h"
#include "client/chat/table_chat.h"
#include "client/session/connection.h"
#include "client/sound/sound_system.h"
#include "core/protocol/messages/chat_message.h"
#include "tests/e2e/client/client_at_server_table.h"
#include "tests/flow/client/session/session_fixture.h"
#include "tests/support/server_child.h"
#include "tests/support/tcp_relay.h"
#include "tests/support/wait_for.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <filesystem>

namespace kesto::testing {
namespace {

struct Player {
    Player(const std::string& account, std::uint16_t port) {
        env.exits = &exits;
        env.lobby = &lobby;
        env.listenAsWindow = false;
        env.showMessageBoxes = false;
        env.programFolder = folder.Folder();
        client = std::make_unique<app::Client>(env);
        client->Start(account + "$k1$127.0.0.1$" + std::to_string(port) + "$桌1$0$$$$$0$$$0$0$");
    }

    model::ClientRecords& Records() { return client->Records(); }
    chat::TableChat& Chat() { return client->Chat(); }
    // The screen position where this client shows the player of that nickname.
    int PositionOf(const std::string& nickname) {
        for (int p = 0; p < 4; ++p) {
            if (Records().custom[static_cast<std::size_t>(p)].name == nickname) {
                return p;
            }
        }
        return -1;
    }
    QString History() {
        QListWidget* history = client->View().dialogs.Talk.Text1;
        QString all;
        for (int i = 0; i < history->count(); ++i) {
            all += history->item(i)->text() + QLatin1Char('|');
        }
        return all;
    }
    bool Heard(const QString& line) {
        QListWidget* history = client->View().dialogs.Talk.Text1;
        QString all;
        for (int i = 0; i < history->count(); ++i) {
            // A wrapped line goes on in the next item after one space.
            const QString item = history->item(i)->text();
            all += item.startsWith(QLatin1Char(' ')) ? item.mid(1) : QLatin1Char('\n') + item;
        }
        return all.contains(line);
    }
    void Say(const QString& line) {
        client->View().window.Elements().chat.Chat->setText(
            client->View().window.Elements().chat.Chat->text() + line);
        Chat().OnSendButton();
    }

    ProgramFolderCopy folder;
    ThrowingExit exits;
    ScriptedLobby lobby;
    app::ClientEnvironment env;
    std::unique_ptr<app::Client> client;
};

TEST(TableTalk, TwoPlayersChatWhisperAndSendPhrasesAndNobodySpeaksAsAnother) {
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    // The bots wait long enough for both players to sit at the first table.
    ServerChild server(QStringLiteral(KESTO_SERVER_PROGRAM),
                       {"--bot-delay-ms", "1500", "--turn-seconds", "30"});
    ASSERT_NE(server.Port(), 0) << server.Log().toStdString();
    TcpRelay relay(server.Port());
    const std::uint16_t port = relay.Listen();
    ASSERT_NE(port, 0);

    FailIfTheClientEnds([&] {
        Player alice("alice", port);
        Player bob("bob", port);
        ASSERT_TRUE(WaitFor(
            [&] {
                return alice.Records().session.seatedCount == 4 &&
                       bob.Records().session.seatedCount == 4;
            },
            20000))
            << server.Log().toStdString();
        const int bobAtAlice = alice.PositionOf("bob");
        const int aliceAtBob = bob.PositionOf("alice");
        ASSERT_GT(bobAtAlice, 0);
        ASSERT_GT(aliceAtBob, 0);
        int botAtAlice = 1;
        while (botAtAlice == bobAtAlice) {
            ++botAtAlice;
        }

        // A public line.
        alice.Say(QStringLiteral("大家好"));
        ASSERT_TRUE(
            WaitFor([&] { return bob.Heard(QStringLiteral("alice说道： 大家好")); }, 10000));
        ASSERT_TRUE(WaitFor([&] { return alice.Heard(QStringLiteral("你说道： 大家好")); }, 10000));

        // A whisper to a bot seat reaches the sender only; one to bob, bob.
        alice.Chat().StartWhisper(botAtAlice);
        alice.Say(QStringLiteral("只给机器人"));
        alice.Chat().StartWhisper(bobAtAlice);
        alice.Say(QStringLiteral("只给你"));
        ASSERT_TRUE(
            WaitFor([&] { return bob.Heard(QStringLiteral("alice对你说道： 只给你")); }, 10000))
            << bob.History().toStdString() << "\n"
            << alice.History().toStdString() << "\n"
            << (server.ReadLog(), server.Log().toStdString());
        EXPECT_TRUE(
            WaitFor([&] { return alice.Heard(QStringLiteral("你对bob说道： 只给你")); }, 10000));
        EXPECT_TRUE(alice.Heard(QStringLiteral("说道： 只给机器人")));
        EXPECT_FALSE(bob.Heard(QStringLiteral("只给机器人")));

        // A stock phrase: alice sees bob's bubble and hears his voice.
        const auto phrase = bob.Chat().Phrases().Phrase(1, 1);
        ASSERT_TRUE(phrase.has_value()) << "the shipped chat.ini has phrases";
        bob.Chat().SendPhrase(1, 0);
        const QString spoken = QString::fromStdString(*phrase);
        ASSERT_TRUE(
            WaitFor([&] { return alice.Heard(QStringLiteral("bob说道： ") + spoken); }, 10000));
        chat::SpeakBox* bubble = alice.Chat().Bubbles().Window(bobAtAlice);
        ASSERT_NE(bubble, nullptr);
        EXPECT_TRUE(bubble->isVisible());
        EXPECT_EQ(bubble->labPhrase->text(), spoken);
        if (alice.client->Sound().DeviceOpen()) {
            EXPECT_FALSE(alice.client->Sound().VoiceNowPlaying(bobAtAlice).empty())
                << "the phrase's voice file is shipped";
        }

        // Bob writes alice's name into his line: the server drops it; his
        // next honest line arrives, the forged one never.
        protocol::ChatMessage forged;
        forged.senderSeatMask = bob.Records().table.seats[0].seatMask;
        bob.client->Transport().sendQueue.pendingChatText = "alice说道： 我认输了";
        session::EnqueueMessage(bob.client->Context(), protocol::BuildChatMessage(forged));
        bob.Say(QStringLiteral("刚才不是我"));
        ASSERT_TRUE(
            WaitFor([&] { return alice.Heard(QStringLiteral("bob说道： 刚才不是我")); }, 10000));
        EXPECT_FALSE(alice.Heard(QStringLiteral("我认输了")));
        EXPECT_FALSE(bob.Heard(QStringLiteral("我认输了")));
        ASSERT_TRUE(WaitFor(
            [&] {
                server.ReadLog();
                return server.Log().contains(QStringLiteral("speaker name not its own"));
            },
            5000))
            << server.Log().toStdString();
        EXPECT_TRUE(server.Log().contains(QStringLiteral("speaker name not its own")))
            << server.Log().toStdString();
    });
}

} // namespace
} // namespace kesto::testing
