#pragma once
// The command line of kesto-server, parsed without Qt so tests can build
// an engine from the same options the program uses.

#include "server/game/bot.h"
#include "server/game/bot_match.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kesto::server {

struct ServerOptions {
    std::string listenHost = "127.0.0.1";
    std::uint16_t listenPort = 3000;
    bool listenGiven = false; // --listen was on the command line
    std::uint64_t seed = 0;
    bool seedGiven = false;
    int turnSeconds = 20;
    int bidSeconds = 10;
    std::uint32_t baseStake = 100;
    std::uint64_t startCoins = 10000;
    int botDelayMs = 1000;
    int hands = 0; // 0: tables play on without end
    std::string accountsFile;
    int botTables = 0;
    bool quiet = false;
    // Logs every message a player's session is sent (number, type, digest)
    // and every rewind of a reconnection, for soaks that compare streams.
    bool traceStreams = false;
    // A treasure-box round after every N-th hand of a table; 0: never.
    int boxEvery = 3;
    // Session and deal tokens from this seed rather than from the system's
    // random source, for tests and fuzzing that must repeat a run exactly.
    // Not on the command line: a server's tokens must not be guessable.
    std::optional<std::uint64_t> tokenSeed;
    // What the bots of every table play.
    BotLevel botLevel = BotLevel::Strong;
    // --bot-match A,B: play the match (with --deals, --seed, --fixed-banker)
    // and print its figures instead of serving.
    std::optional<BotMatchConfig> botMatch;
};

struct ParsedOptions {
    std::optional<ServerOptions> options; // empty when the command line is wrong
    std::string error;                    // what was wrong, for the usage message
    bool helpRequested = false;
};

ParsedOptions ParseServerOptions(const std::vector<std::string>& args);

const char* ServerUsage();

} // namespace kesto::server
