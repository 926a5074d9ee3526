// deal_figures: what one deal costs the client, in process, offscreen, against
// a scripted server socket (no network, no server).
//   deal_figures cpu [--deals 100]   every deal's handling (deal, a bid round,
//                                    the banker, the start button's reset) with
//                                    the animation's waits returning at once:
//                                    CPU per deal, and resident memory after 10
//                                    and after all deals
//   deal_figures shown [--deals 5]   the deal with the real waits: from the
//                                    message's arrival to the hand fully shown,
//                                    against the animation's designed total

#include "client/displays/table_displays.h"
#include "client/view/table/table_view.h"
#include "client/view/widgets/image_element.h"
#include "core/protocol/messages/bidding_messages.h"
#include "core/protocol/messages/deal_message.h"
#include "core/protocol/messages/login_message.h"
#include "core/rules/card_text.h"
#include "tests/flow/client/session/session_fixture.h"
#include "tests/support/process_figures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <ctime>

namespace {

using namespace kesto;
using namespace kesto::testing;

// Waits that let events run once and return at once: the animation's
// designed pauses cost nothing.
class ImmediateWait final : public session::EventWait {
public:
    void Wait(int, const std::function<bool()>& = {}) override {
        QCoreApplication::processEvents();
    }
};

protocol::MessageBuffer DealFor(int round) {
    protocol::DealMessage deal;
    deal.seatMask = 1;
    deal.wildReference = *rules::ParseCard("7h");
    for (int i = 0; i < 13; ++i) {
        const int rank = 3 + (i + round) % 13;
        const char* suits = "dchs";
        deal.cards.push_back(*rules::ParseCard(std::to_string(rank) + suits[(i + round) % 4] + "#" +
                                               std::to_string(i + 1)));
    }
    deal.bottomCards = {*rules::ParseCard("5d#40"), *rules::ParseCard("17d#41")};
    deal.dealToken = static_cast<std::uint32_t>(round + 1);
    return protocol::BuildDeal(deal);
}

struct Table {
    explicit Table(session::EventWait& wait) {
        env.exits = &exits;
        env.socket = &socket;
        env.lobby = &lobby;
        env.wait = &wait;
        env.listenAsWindow = false;
        env.showMessageBoxes = false;
        env.timerMode = net::PeriodicTimer::Mode::Manual;
        env.clock = &clock;
        env.programFolder = programFolder.Folder();
        client = std::make_unique<app::Client>(env);
        client->Start("alice$k1$127.0.0.1$3000$桌1$0$$$$$0$$$0$0$");
        client->View().window.show();
        socket.connected = true;
        Step(4);
        Deliver(protocol::BuildLoginReply({protocol::kLoginAccepted, 20, ""}));
        for (int seat = 0; seat < 4; ++seat) {
            Deliver(protocol::BuildPlayerInfo(Player(seat == 0 ? "alice" : "bot", seat, 0)));
        }
    }
    void Step(int ticks = 1) {
        for (int i = 0; i < ticks; ++i) {
            clock.Advance(50);
            client->Tick().Step();
        }
    }
    void Deliver(const protocol::MessageBuffer& m) {
        const int target = client->Tick().DispatchCount() + 1;
        socket.Deliver(Bytes(m));
        while (client->Tick().DispatchCount() < target) {
            Step();
        }
    }
    void OneHand(int round) {
        emit client->View().window.Elements().buttons.AnNiu[model::kStartButton]->Clicked();
        Deliver(DealFor(round));
        Deliver(protocol::BuildBidState({2, 1, protocol::kBidCall, 4}));
        Deliver(protocol::BuildBidState({4, 0, protocol::kBidCall, 0}));
        Deliver(
            protocol::BuildBanker({1, {*rules::ParseCard("5d#40"), *rules::ParseCard("17d#41")}}));
        // The way to the next hand until the end of a hand has its handler.
        client->Records().table.handInProgress = false;
        client->Records().table.buttonLocked[model::kStartButton] = false;
        client->Records().table.tableCleared = false;
        socket.sent.clear();
    }

    ThrowingExit exits;
    ScriptedSocket socket;
    ScriptedLobby lobby;
    net::ManualClock clock;
    ProgramFolderCopy programFolder;
    app::ClientEnvironment env;
    std::unique_ptr<app::Client> client;
};

int Cpu(int deals) {
    ImmediateWait wait;
    Table table(wait);
    double cpu = 0;
    long afterTen = 0;
    for (int round = 0; round < deals; ++round) {
        const double before = CpuSeconds();
        table.OneHand(round);
        cpu += CpuSeconds() - before;
        if (round == 9) {
            afterTen = ResidentKb();
        }
    }
    std::printf("deals=%d cpu_per_deal_ms=%.2f rss_after_10_mb=%.1f rss_after_%d_mb=%.1f\n", deals,
                1000.0 * cpu / deals, afterTen / 1024.0, deals, ResidentKb() / 1024.0);
    return 0;
}

int Shown(int deals) {
    session::EventLoopWait wait;
    Table table(wait);
    for (int round = 0; round < deals; ++round) {
        emit table.client->View().window.Elements().buttons.AnNiu[model::kStartButton]->Clicked();
        QElapsedTimer elapsed;
        elapsed.start();
        table.Deliver(DealFor(round));
        const double ms = static_cast<double>(elapsed.nsecsElapsed()) / 1e6;
        // Four deal steps of four flights; at 75 px per 20 ms step the flights
        // take 15 steps a deal step at scale 1 and 12 at the small scale.
        const int designedMs = 4 * 20 * (table.client->View().scale >= 1.0 ? 15 : 12);
        std::printf("deal %d: arrival to hand shown %.0f ms, designed %d ms (scale %.5f)\n", round,
                    ms, designedMs, table.client->View().scale);
        table.OneHand(round + 100); // bid and reset for the next one
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    auto option = [&](const char* name, int fallback) {
        const int at = static_cast<int>(args.indexOf(QLatin1String(name)));
        return at >= 0 && at + 1 < args.size() ? args[at + 1].toInt() : fallback;
    };
    const QString mode = args.size() > 1 ? args[1] : QString();
    if (mode == QLatin1String("cpu")) {
        return Cpu(option("--deals", 100));
    }
    if (mode == QLatin1String("shown")) {
        return Shown(option("--deals", 5));
    }
    std::fprintf(stderr, "usage: deal_figures cpu [--deals N] | shown [--deals N]\n");
    return 2;
}
