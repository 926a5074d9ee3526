// kesto-server: tables of four seats with bots for the empty ones, played
// over the client's protocol. See server/README.md for the rules it deals by.

#include "server/game/bot_match_report.h"
#include "server/game/server_engine.h"
#include "server/game/server_options.h"
#include "server/net/poll_server.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <thread>

namespace {

// Set only from the signal handler and read by PollServer::Run or by the bot-only loop below; it
// is atomic so the handler's store is seen by the main thread.
std::atomic<bool> gStop{false};

// Only stores the flag. Each loop notices it on its next pass, within about 200 ms.
void OnSignal(int) {
    gStop.store(true);
}

// Every log line gets the program prefix and goes to stderr, keeping stdout for the final figures.
void LogLine(const std::string& line) {
    std::fprintf(stderr, "kesto-server: %s\n", line.c_str());
}

} // namespace

int main(int argc, char** argv) {
    using namespace kesto::server;
    // Skips argv[0], so the option parser sees only the user's arguments.
    const ParsedOptions parsed =
        ParseServerOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.helpRequested) {
        std::fputs(ServerUsage(), stdout);
        return 0;
    }
    // Bad options exit with 2 and print the usage; a help request above exits with 0.
    if (!parsed.options) {
        std::fprintf(stderr, "kesto-server: %s\n%s", parsed.error.c_str(), ServerUsage());
        return 2;
    }
    const ServerOptions& options = *parsed.options;
    if (options.botMatch) {
        // A match between policies: no table, no listening.
        const auto started = std::chrono::steady_clock::now();
        const BotMatchResult result = PlayBotMatch(*options.botMatch);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::fputs(BotMatchReport(*options.botMatch, result, seconds).c_str(), stdout);
        // Exit status is 1 if any hand was refused or left unfinished, otherwise 0.
        return result.refusals == 0 && result.unfinishedHands == 0 ? 0 : 1;
    }

    SteadyClock clock;
    ServerEngine engine(options, clock, LogLine);
    // Keys are loaded before any table opens or socket listens. An unreadable file or a load error
    // exits with 2 before anything runs.
    if (!options.accountsFile.empty()) {
        std::ifstream in(options.accountsFile);
        if (!in) {
            LogLine("cannot read the accounts file " + options.accountsFile);
            return 2;
        }
        if (auto error = engine.AccountBook().LoadKeys(in)) {
            LogLine(*error);
            return 2;
        }
    }

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // With SIGPIPE ignored, writing to a peer that has gone returns an error instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);

    // The timer starts before the bot tables open, so hands_per_second covers all play.
    const auto started = std::chrono::steady_clock::now();
    engine.OpenBotTables(options.botTables);

    // Listening is the default only when there are no bot tables. With bot tables, for example 3,
    // a socket is opened only if a listen address was given.
    const bool listen = options.botTables == 0 || options.listenGiven;
    if (listen) {
        // In quiet mode the server gets no log callback, so connection events are not logged.
        // Listen errors are still logged here.
        PollServer server(engine, clock, options.quiet ? nullptr : LogLine);
        if (std::string error = server.Listen(options.listenHost, options.listenPort);
            !error.empty()) {
            LogLine(error);
            return 1;
        }
        LogLine("listening on " + options.listenHost + ":" + std::to_string(server.Port()));
        server.Run(gStop);
    } else {
        // Bot tables only: play as fast as the rules and the delays allow.
        while (!engine.Finished() && !gStop.load()) {
            engine.Advance();
            const Millis wake = engine.NextWake();
            const Millis now = clock.NowMs();
            // kNever while not finished means no timer is due and, without a network, nothing can
            // arrive, so the loop would spin forever.
            if (wake == kNever && !engine.Finished()) {
                break; // nothing left that could ever happen
            }
            // The sleep is capped at 200 ms so a stop signal is noticed within that time even when
            // the next wake is far off.
            if (wake > now) {
                std::this_thread::sleep_for(
                    std::chrono::milliseconds(std::min<Millis>(wake - now, 200)));
            }
        }
        engine.Shutdown("服务器已关闭，请稍后再来！");
    }

    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const auto& stats = engine.Stats();
    // The division is guarded for a run that took no measurable time.
    std::printf("hands=%llu seconds=%.3f hands_per_second=%.1f illegal_plays=%llu\n",
                static_cast<unsigned long long>(stats.hands), seconds,
                seconds > 0 ? static_cast<double>(stats.hands) / seconds : 0.0,
                static_cast<unsigned long long>(stats.illegalPlays));
    return 0;
}
