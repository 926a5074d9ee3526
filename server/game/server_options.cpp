#include "server/game/server_options.h"

#include <charconv>
#include <limits>

namespace kesto::server {
namespace {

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

bool ParseListen(const std::string& text, ServerOptions& o) {
    auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) {
        return false;
    }
    o.listenHost = text.substr(0, colon);
    return ParseNumber<std::uint16_t>(text.substr(colon + 1), 0, 65535, o.listenPort);
}

} // namespace

const char* ServerUsage() {
    return "usage: kesto-server [--listen 127.0.0.1:3000] [--seed N] [--turn-seconds 20]\n"
           "                    [--bid-seconds 10] [--base-stake 100] [--start-coins 10000]\n"
           "                    [--bot-delay-ms 1000] [--hands N] [--accounts FILE]\n"
           "                    [--bot-tables N] [--box-every 3] [--quiet] [--trace-streams]\n";
}

ParsedOptions ParseServerOptions(const std::vector<std::string>& args) {
    ParsedOptions result;
    ServerOptions o;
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
        } else {
            result.error = "unknown option " + flag;
            return result;
        }
        if (!ok) {
            result.error = "bad value for " + flag + ": " + value;
            return result;
        }
    }
    result.options = o;
    return result;
}

} // namespace kesto::server
