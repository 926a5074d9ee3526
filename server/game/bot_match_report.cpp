/*
 * Renders a match result as text: a header naming both policies, the deal and hand counts, the
 * seed and the mode, then one figures line each for all hands, A as banker and A as non-banker,
 * then A's banker share, play times, refusals, unfinished hands and elapsed seconds, all appended
 * into one string.
 */
#include "server/game/bot_match_report.h"

#include <cstdio>

namespace kesto::server {
namespace {

// snprintf stops at 63 characters plus the terminator, so a longer result is cut short rather than
// overrunning line.
std::string Format(const char* format, double a, double b) {
    char line[64];
    std::snprintf(line, sizeof line, format, a, b);
    return line;
}

std::string Format(const char* format, double a) {
    char line[64];
    std::snprintf(line, sizeof line, format, a);
    return line;
}

// The labels are padded to one width so the columns line up; the deal count shown is the one from
// the WP estimate.
std::string Line(const char* label, const MatchFigures& f) {
    return std::string(label) + Format("WP %.4f ± %.4f", f.wp.mean, f.wp.halfWidth) +
           Format("  ADP %+.4f ± %.4f", f.adp.mean, f.adp.halfWidth) + "  (" +
           std::to_string(f.wp.deals) + " deals)\n";
}

} // namespace

std::string BotMatchReport(const BotMatchConfig& config, const BotMatchResult& r, double seconds) {
    std::string out;
    out +=
        "match " + std::string(BotPolicyName(config.a)) + " (A) against " +
        std::string(BotPolicyName(config.b)) + " (B): " + std::to_string(config.deals) +
        " deals x " + std::to_string(kArrangements) + " arrangements = " + std::to_string(r.hands) +
        " hands, seed " + std::to_string(config.seed) + ", " +
        (config.fixedBanker ? "fixed banker (card play only)" : "whole game with bidding") + "\n";
    out += Line("overall       ", r.overall);
    out += Line("as banker     ", r.aBanker);
    out += Line("as non-banker ", r.aNotBanker);
    out += Format("A banker share %.4f", r.ABankerShare()) + "\n";
    // Index 0 is side A and index 1 is side B, following the order of MatchSide.
    out += Format("play time A p50 %.1f us", r.playTimes[0].p50Micros) +
           Format(" p95 %.1f us", r.playTimes[0].p95Micros) +
           Format(", B p50 %.1f us", r.playTimes[1].p50Micros) +
           Format(" p95 %.1f us", r.playTimes[1].p95Micros) + "\n";
    out += "refusals " + std::to_string(r.refusals) + "  unfinished hands " +
           std::to_string(r.unfinishedHands) + Format("  seconds %.1f", seconds) + "\n";
    return out;
}

} // namespace kesto::server
