/*
 * Turns the kesto-server argument list into a ServerOptions value, or into an error text or a help
 * request, without touching the process. ParseServerOptions walks the arguments once. Each value
 * is checked by a small parser: ParseNumber for bounded integers, ParseListen for host:port,
 * ParseLevel for the bot level and ParseMatchPolicies for a bot match. The cross-flag rules of the
 * bot match are checked only after the whole line is read, so the flags may come in any order. A
 * flag given twice keeps its last value.
 */
#include "server/game/server_options.h"

#include <charconv>
#include <limits>

namespace kesto::server {
namespace {

// Accepts only text that is wholly a number in [min, max]. from_chars takes no leading spaces or
// '+', and stops at the first stray character, which the ptr != end test catches. A value too
// large for T fails through ec, so "70000" for a uint16_t never wraps. On failure `out` keeps its
// old value.
template <typename T> bool ParseNumber(const std::string& text, T min, T max, T& out) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < min || value > max) {
        return false;
    }
    out = value;
    return true;
}

// Splits at the last colon, so "localhost:3000" gives host "localhost" and port 3000. An empty
// host (":3000") is refused, and an empty port ("host:") fails in ParseNumber.
bool ParseListen(const std::string& text, ServerOptions& o) {
    auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) {
        return false;
    }
    o.listenHost = text.substr(0, colon);
    return ParseNumber<std::uint16_t>(text.substr(colon + 1), 0, 65535, o.listenPort);
}

// The deals a match may ask for: every deal is played eight times.
constexpr int kMaxMatchDeals = 10000000;

// Only the first comma splits the text: "greedy,basic" gives a = greedy and b = basic. Either name
// unknown refuses the whole value.
bool ParseMatchPolicies(const std::string& text, BotMatchConfig& m) {
    const auto comma = text.find(',');
    if (comma == std::string::npos) {
        return false;
    }
    const auto a = BotPolicyNamed(std::string_view(text).substr(0, comma));
    const auto b = BotPolicyNamed(std::string_view(text).substr(comma + 1));
    if (!a || !b) {
        return false;
    }
    m.a = *a;
    m.b = *b;
    return true;
}

// The level names, with a word for the one that does not exist yet.
bool ParseLevel(const std::string& text, ServerOptions& o, std::string& error) {
    // "expert" is checked before BotLevelNamed so that it gets its own message.
    if (text == "expert") {
        error = "--bot-level expert is not available yet: the levels are beginner, casual and "
                "strong";
        return false;
    }
    const auto level = BotLevelNamed(text);
    if (!level) {
        error = "unknown --bot-level " + text + ": the levels are beginner, casual and strong";
        return false;
    }
    o.botLevel = *level;
    return true;
}

} // namespace

const char* ServerUsage() {
    return "usage: kesto-server [--listen 127.0.0.1:3000] [--seed N] [--turn-seconds 20]\n"
           "                    [--bid-seconds 10] [--base-stake 100] [--start-coins 10000]\n"
           "                    [--bot-delay-ms 1000] [--hands N] [--accounts FILE]\n"
           "                    [--bot-tables N] [--box-every 3] [--quiet] [--trace-streams]\n"
           "                    [--bot-level beginner|casual|strong]\n"
           "       kesto-server --bot-match A,B --deals N [--seed S] [--fixed-banker]\n"
           "                    (A, B: random, greedy, basic, planned, beginner)\n";
}

ParsedOptions ParseServerOptions(const std::vector<std::string>& args) {
    ParsedOptions result;
    ServerOptions o;
    BotMatchConfig match;
    bool matchGiven = false;
    bool dealsGiven = false;
    bool fixedBanker = false;
    // Any flag other than these four consumes the next argument as its value, even when that
    // argument looks like a flag: "--seed --quiet" fails as a bad value for --seed.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--quiet") {
            o.quiet = true;
            continue;
        }
        if (flag == "--trace-streams") {
            o.traceStreams = true;
            continue;
        }
        if (flag == "--fixed-banker") {
            fixedBanker = true;
            continue;
        }
        // Help wins over anything later on the line, because the loop stops here before those
        // arguments are read.
        if (flag == "--help" || flag == "-h") {
            result.helpRequested = true;
            return result;
        }
        if (i + 1 >= args.size()) {
            result.error = "missing value after " + flag;
            return result;
        }
        const std::string& value = args[++i];
        bool ok = true;
        if (flag == "--listen") {
            ok = ParseListen(value, o);
            o.listenGiven = true;
        } else if (flag == "--seed") {
            ok = ParseNumber<std::uint64_t>(value, 0, std::numeric_limits<std::uint64_t>::max(),
                                            o.seed);
            o.seedGiven = true;
        } else if (flag == "--turn-seconds") {
            ok = ParseNumber(value, 0, 255, o.turnSeconds);
        } else if (flag == "--bid-seconds") {
            ok = ParseNumber(value, 0, 255, o.bidSeconds);
        } else if (flag == "--base-stake") {
            ok = ParseNumber<std::uint32_t>(value, 1, 1000000, o.baseStake);
        } else if (flag == "--start-coins") {
            ok = ParseNumber<std::uint64_t>(value, 0, 1000000000000ULL, o.startCoins);
        } else if (flag == "--bot-delay-ms") {
            ok = ParseNumber(value, 0, 600000, o.botDelayMs);
        } else if (flag == "--hands") {
            ok = ParseNumber(value, 0, std::numeric_limits<int>::max(), o.hands);
        } else if (flag == "--accounts") {
            o.accountsFile = value;
            ok = !value.empty();
        } else if (flag == "--box-every") {
            ok = ParseNumber(value, 0, 1000000, o.boxEvery);
        } else if (flag == "--bot-tables") {
            ok = ParseNumber(value, 0, 100, o.botTables);
        } else if (flag == "--bot-level") {
            // ParseLevel writes its own error text, so this branch returns at once instead of
            // going through the generic "bad value" message.
            if (!ParseLevel(value, o, result.error)) {
                return result;
            }
        } else if (flag == "--bot-match") {
            ok = ParseMatchPolicies(value, match);
            matchGiven = true;
        } else if (flag == "--deals") {
            ok = ParseNumber(value, 1, kMaxMatchDeals, match.deals);
            dealsGiven = true;
        } else {
            result.error = "unknown option " + flag;
            return result;
        }
        if (!ok) {
            result.error = "bad value for " + flag + ": " + value;
            return result;
        }
    }
    // These checks run after the loop, so "--deals 5 --bot-match a,b" is as good as the reverse
    // order.
    if ((dealsGiven || fixedBanker) && !matchGiven) {
        result.error = "--deals and --fixed-banker need --bot-match";
        return result;
    }
    if (matchGiven) {
        if (!dealsGiven) {
            result.error = "--bot-match needs --deals N";
            return result;
        }
        // The match takes the seed read anywhere on the line, also from a --seed after
        // --bot-match.
        match.seed = o.seed;
        match.fixedBanker = fixedBanker;
        o.botMatch = match;
    }
    result.options = o;
    return result;
}

} // namespace kesto::server
