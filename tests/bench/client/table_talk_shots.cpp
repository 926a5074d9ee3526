// table_talk_shots OUTDIR: pictures of the table's talk and panels for a
// person to look at, taken from the screen (run under Xvfb, platform xcb, so
// the shaped bubble windows show as a player sees them). The client object
// runs in process against a scripted server socket:
//   chat.png        the chat window with long lines, a whisper, own and
//                   system lines; the four bubbles at full strength
//   fading.png      the same bubbles half way through their fade-out
//   settings.png    the settings window with the dialect window
//   profile.png     a seat's profile pop-up
//   panels.png      the score panel and the hand list after four hands
// Run by hand:
//   xvfb-run -s "-screen 0 1280x1024x24" build/dev/bin/table_talk_shots /tmp/shots
//   xvfb-run -s "-screen 0 800x600x24"   build/dev/bin/table_talk_shots /tmp/shots-small

#include "client/chat/table_chat.h"
#include "client/displays/table_displays.h"
#include "client/game/panel_windows.h"
#include "client/view/table/table_view.h"
#include "client/view/widgets/image_element.h"
#include "core/protocol/messages/chat_message.h"
#include "core/protocol/messages/deal_message.h"
#include "core/protocol/messages/end_of_hand.h"
#include "core/protocol/messages/login_message.h"
#include "core/rules/card_text.h"
#include "tests/flow/client/session/session_fixture.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScreen>
#include <cstdio>

namespace {

using namespace kesto;
using namespace kesto::testing;

// Runs the event loop for `ms` milliseconds of wall time, in slices of at most 10 ms. This lets
// the real timers, animations and repaints go on between shots while the client's own ticks stay
// on the manual clock.
void Pause(int ms) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

// Wires the client environment to the members below and starts a client in process. The client is
// declared last, so it is destroyed before the socket, clock and other members it points to.
struct Table {
    Table() {
        env.exits = &exits;
        env.socket = &socket;
        env.lobby = &lobby;
        env.wait = &wait;
        env.listenAsWindow = false;
        env.showMessageBoxes = false;
        // With manual timers and a manual clock, the client advances only when Step moves the
        // clock and steps its tick.
        env.timerMode = net::PeriodicTimer::Mode::Manual;
        env.clock = &clock;
        env.programFolder = programFolder.Folder();
        client = std::make_unique<app::Client>(env);
        client->Start("alice$k1$127.0.0.1$3000$休闲区 第8桌$0$$$$$0$$$0$0$");
        client->View().window.move(0, 0);
        client->View().window.show();
        // The scripted socket is marked connected first. Four steps then move the manual clock 4 x
        // 50 = 200 ms before the login reply is delivered.
        socket.connected = true;
        Step(4);
        Deliver(protocol::BuildLoginReply({protocol::kLoginAccepted, 20, ""}));
        const char* names[] = {"alice", "bob", "桂花酿", "青山客"};
        // Sends one player-info message for each of seats 0..3. The fourth argument runs 20000,
        // 25000, 30000 and 35000. Seats 0 and 2 get "m7" and seats 1 and 3 get "w4".
        for (int seat = 0; seat < 4; ++seat) {
            protocol::PlayerInfoMessage info = Player(names[seat], seat, 0, 20000.0 + 5000 * seat);
            info.name = names[seat];
            info.avatarId = seat % 2 ? "w4" : "m7";
            info.location = "青石镇";
            info.logins = 12 + seat;
            info.wins = 5 * seat;
            info.losses = 3;
            Deliver(protocol::BuildPlayerInfo(info));
        }
    }
    // Each tick moves the manual clock by 50 ms and then steps the client's tick once.
    void Step(int ticks = 1) {
        for (int i = 0; i < ticks; ++i) {
            clock.Advance(50);
            client->Tick().Step();
        }
    }
    // Waits until one more dispatch than before the delivery has happened, taking at most 20 steps
    // (1 s on the manual clock). If the message is not dispatched by then, it returns anyway
    // without an error.
    void Deliver(const protocol::MessageBuffer& m) {
        const int target = client->Tick().DispatchCount() + 1;
        socket.Deliver(Bytes(m));
        for (int i = 0; i < 20 && client->Tick().DispatchCount() < target; ++i) {
            Step();
        }
    }
    // A negative seat sends a sender mask of 0, which the system line uses. Otherwise the mask has
    // only the seat's bit set: seat 2 gives 4. Target, list and number are cut to one byte each.
    void Chat(int seat, const std::string& text, int target = 0, int list = 0, int number = 0) {
        protocol::ChatMessage c;
        c.senderSeatMask = seat < 0 ? 0 : static_cast<std::uint8_t>(1u << seat);
        c.whisperTarget = static_cast<std::uint8_t>(target);
        c.phraseList = static_cast<std::uint8_t>(list);
        c.phraseNumber = static_cast<std::uint8_t>(number);
        c.text = text;
        Deliver(protocol::BuildChatMessage(c));
    }
    // Deals thirteen spades, 3s#1 to 15s#13, to the seat with mask 1, then settles the hand. An
    // even round ends 600, -200, -200, 0; an odd round ends -200, -200, 400, 0. Each subtotal is
    // half the final score, for example 300.
    void SettleAHand(int round) {
        protocol::DealMessage deal;
        deal.seatMask = 1;
        deal.wildReference = *rules::ParseCard("7h");
        for (int i = 0; i < 13; ++i) {
            deal.cards.push_back(
                *rules::ParseCard(std::to_string(3 + i) + "s#" + std::to_string(i + 1)));
        }
        deal.bottomCards = {*rules::ParseCard("5d#40"), *rules::ParseCard("17d#41")};
        // Rounds 0..3 give deal tokens 1..4, so each of the four deals carries its own token.
        deal.dealToken = static_cast<std::uint32_t>(round + 1);
        Deliver(protocol::BuildDeal(deal));
        protocol::EndOfHand e;
        e.seatMask = 1;
        e.baseStake = 50;
        e.currency = protocol::kCurrencyCoins;
        const std::int64_t finals[] = {200 * (round % 2 ? -1 : 3), -200, 200 * (round % 2 ? 2 : -1),
                                       0};
        for (std::size_t k = 0; k < 4; ++k) {
            e.rows[k].seatMask = static_cast<std::uint8_t>(1u << k);
            e.rows[k].subtotal = protocol::SettlementAmount::Of(finals[k] / 2);
            e.rows[k].finalScore = protocol::SettlementAmount::Of(finals[k]);
        }
        Deliver(protocol::BuildEndOfHand(e));
    }

    ThrowingExit exits;
    ScriptedSocket socket;
    ScriptedLobby lobby;
    net::ManualClock clock;
    session::EventLoopWait wait;
    ProgramFolderCopy programFolder;
    app::ClientEnvironment env;
    std::unique_ptr<app::Client> client;
};

// Grabs the whole primary screen (window 0) rather than the client window, so the separate bubble
// windows appear in the picture. A failed save is printed and returned, and main does not stop on
// it.
bool Shot(const QString& path) {
    const bool ok = QGuiApplication::primaryScreen()->grabWindow(0).save(path, "PNG");
    std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(path));
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: table_talk_shots OUTDIR\n");
        return 2;
    }
    // Creates the output folder, including its parents, before the first shot.
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    try {
        Table t;
        Pause(300);
        // The first five lines cover a long line, a whisper with target 1, text with markup, a
        // system line (seat -1) and an embedded newline.
        t.Chat(1, "bob说道： 这一把牌真是太好了，我们一定要赢下来，大家加油啊！后面还有很多局呢");
        t.Chat(2, "今晚一起再来几局？", 1);
        t.Chat(0, "alice说道： 好的，没问题！<b>不是粗体</b>");
        t.Chat(-1, "系统：牌桌将在五分钟后维护");
        t.Chat(3, "青山客说道： 第一行\n假装的第二行");
        // The chat window opens after those lines. Each of the four lines after it carries a
        // phrase list and number, one per seat, for the bubbles.
        t.client->Chat().ToggleChatWindow();
        t.Chat(1, "bob说道： 大家好！", 0, 1, 1);
        t.Chat(2, "桂花酿说道： 快点吧", 0, 1, 2);
        t.Chat(3, "青山客说道： 打得好", 0, 2, 1);
        t.Chat(0, "alice说道： 再见", 0, 2, 3);
        // 700 ms after the last line the chat shot is taken. After a further 3600 ms comes the
        // fading shot.
        Pause(700);
        Shot(out + QStringLiteral("/chat.png"));
        Pause(3600);
        Shot(out + QStringLiteral("/fading.png"));
        Pause(1500);
        view::TableDialogs& dialogs = t.client->View().dialogs;
        // Each window is hidden before the next shot because Shot captures the whole screen.
        dialogs.Talk.hide();
        // Emits Clicked directly on the settings button, then on the first Command2 button of the
        // settings window.
        emit t.client->View().window.Elements().buttons.AnNiu[model::kSettingsButton]->Clicked();
        Pause(200);
        emit dialogs.VosSet.Command2[0]->Clicked();
        Pause(400);
        Shot(out + QStringLiteral("/settings.png"));
        dialogs.VosSet.hide();
        dialogs.FrmDialect.hide();
        game::ShowProfile(t.client->Context(), 2);
        Pause(400);
        Shot(out + QStringLiteral("/profile.png"));
        dialogs.Information.hide();
        // Between the scripted hands, handInProgress is cleared directly in the records.
        for (int round = 0; round < 4; ++round) {
            t.SettleAHand(round);
            t.client->Records().table.handInProgress = false;
        }
        Pause(300);
        dialogs.Score.hide();
        game::ToggleScorePanel(t.client->Context());
        game::ToggleHandList(t.client->Context());
        Pause(500);
        Shot(out + QStringLiteral("/panels.png"));
    } catch (const Terminated& t) {
        std::fprintf(stderr, "the client ended with code %d\n", static_cast<int>(t.code));
        return 1;
    }
    return 0;
}
