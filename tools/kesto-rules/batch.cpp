/*
 * Answers one request line of the rules tool. The line is split into words, and the first word
 * picks a handler. Each handler pulls its arguments in order from a Request cursor, calls the core
 * rules and formats a one-line answer. Any missing or malformed argument throws RequestError from
 * inside the cursor. AnswerRequest catches it and returns "error: ..." instead, so the handlers
 * never check their own input.
 */
#include "tools/kesto-rules/batch.h"

#include "core/rules/arrange.h"
#include "core/rules/card_text.h"
#include "core/rules/classify.h"
#include "core/rules/compare.h"
#include "core/rules/hints.h"
#include "core/rules/play.h"

#include <array>
#include <stdexcept>
#include <vector>

namespace kesto::tools {

namespace {

using namespace kesto::rules;

// A malformed request; its text is the answer after "error: ".
struct RequestError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Spaces and tabs separate words, and a run of them counts as one separator. Leading and trailing
// blanks give no empty words, so "  a\tb " gives {"a", "b"}. The words are views into `line`, so
// the text must outlive them.
std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            ++i;
        }
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

// A cursor over the request's words. Each getter consumes the next word and throws RequestError
// naming `what` when the word is absent or cannot be parsed.
class Request {
public:
    explicit Request(std::vector<std::string_view> words) : words_(std::move(words)) {}

    // Running out of words is reported as "missing <what>", for example "missing table type".
    std::string_view Word(const char* what) {
        if (next_ >= words_.size()) {
            throw RequestError(std::string("missing ") + what);
        }
        return words_[next_++];
    }
    // ParseNumber limits the value to `max`. An unparseable word or one above `max` throws "bad
    // <what> '<word>'".
    int Number(const char* what, int max) {
        const std::string_view w = Word(what);
        const auto n = ParseNumber(w, max);
        if (!n) {
            throw RequestError(std::string("bad ") + what + " '" + std::string(w) + "'");
        }
        return *n;
    }
    // Any value from 0 to 255 is accepted and cast straight to HandType.
    HandType Type(const char* what) { return static_cast<HandType>(Number(what, 255)); }
    // A maximum of 1 means only 0 or 1 pass, and 1 reads as true.
    bool Flag(const char* what) { return Number(what, 1) == 1; }
    // The ranks are written into `out`, and the count parsed is returned. The callers cut their
    // spans to that count.
    std::size_t Ranks(const char* what, std::span<std::uint8_t> out) {
        const std::string_view w = Word(what);
        const auto n = ParseRankList(w, out);
        if (!n) {
            throw RequestError(std::string("bad ") + what + " '" + std::string(w) + "'");
        }
        return *n;
    }
    // Consumes every word left, so End is not needed after it. No words left gives an empty
    // vector, not an error.
    std::vector<CardValue> RemainingCards() {
        std::vector<CardValue> cards;
        for (; next_ < words_.size(); ++next_) {
            const auto card = ParseCard(words_[next_]);
            if (!card) {
                throw RequestError("bad card '" + std::string(words_[next_]) + "'");
            }
            cards.push_back(*card);
        }
        return cards;
    }
    // Rejects the first leftover word for requests with a fixed number of arguments.
    void End() {
        if (next_ < words_.size()) {
            throw RequestError("unexpected '" + std::string(words_[next_]) + "'");
        }
    }

private:
    std::vector<std::string_view> words_;
    std::size_t next_ = 0;
};

// The answer is the result and the reading count, then " | code:ranks" for each valid reading.
std::string Classify(Request& req) {
    const HandType table = req.Type("table type");
    const auto cards = req.RemainingCards();
    const Readings readings = ClassifySelection(table, cards);
    std::string answer = std::to_string(readings.result) + ' ' + std::to_string(readings.count);
    for (const Reading& r : readings.Valid()) {
        answer += " | " + std::to_string(CodeOf(r.type)) + ':' + FormatRankList(r.Ranks());
    }
    return answer;
}

std::string Beats(Request& req) {
    std::array<std::uint8_t, kMaxPlayCards> ranks{};
    std::array<std::uint8_t, kMaxPlayCards> tableRanks{};
    const HandType type = req.Type("type");
    const std::size_t n = req.Ranks("ranks", ranks);
    const HandType table = req.Type("table type");
    const std::size_t tn = req.Ranks("table ranks", tableRanks);
    // beats takes exactly four arguments, so a fifth word is an error.
    req.End();
    return BeatsTablePlay(type, std::span(ranks.data(), n), table, std::span(tableRanks.data(), tn))
               ? "1"
               : "0";
}

std::string HintsFor(Request& req) {
    std::array<std::uint8_t, kMaxPlayCards> tableRanks{};
    const HandType table = req.Type("table type");
    const std::size_t tn = req.Ranks("table ranks", tableRanks);
    // The 0..255 range fits uint8_t, so the cast cannot wrap.
    const auto wildRank = static_cast<std::uint8_t>(req.Number("wild rank", 255));
    const auto hand = req.RemainingCards();
    const Hints hints = ComputeHints(table, std::span(tableRanks.data(), tn), hand, wildRank);
    std::string answer = std::to_string(hints.count);
    for (const Hint& h : hints.Valid()) {
        answer += " | " + std::to_string(CodeOf(h.type)) + ':' + std::to_string(h.count) + ':' +
                  FormatRankList(h.Ranks());
    }
    return answer;
}

std::string Play(Request& req) {
    // k is range-checked against the readings below, not here.
    const int k = req.Number("reading index", 999999);
    const HandType table = req.Type("table type");
    // The range 0..15 allows four bits.
    const auto seatMask = static_cast<std::uint8_t>(req.Number("seat mask", 15));
    const auto selection = req.RemainingCards();
    const Readings readings = ClassifySelection(table, selection);
    // A selection with result 0, or a k that is not below the reading count, answers "-" rather
    // than an error.
    if (readings.result == 0 || k >= readings.count) {
        return "-";
    }
    const auto play = EncodeReading(readings.entries[static_cast<std::size_t>(k)], selection);
    if (!play) {
        return "-";
    }
    const auto message = BuildPlayMessageFor(seatMask, *play);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string answer;
    // Only bytes 0..63 are written, each as two lowercase hex digits with the high nibble first. A
    // byte 0xA3 becomes "a3", giving 128 characters in all.
    for (std::size_t i = 0; i < 64; ++i) {
        answer += kHex[message.Bytes()[i] >> 4];
        answer += kHex[message.Bytes()[i] & 0x0F];
    }
    return answer;
}

// byRank picks the rank ordering for "rank", and false picks the group ordering for "groups". The
// cards come back space-separated in their new order.
std::string Arrange(Request& req, bool byRank) {
    const bool wildFirst = req.Flag("wild-first flag (0 or 1)");
    auto cards = req.RemainingCards();
    if (byRank) {
        ArrangeHandByRank(cards, wildFirst);
    } else {
        ArrangeHandByGroups(cards, wildFirst);
    }
    std::string answer;
    for (const CardValue c : cards) {
        if (!answer.empty()) {
            answer += ' ';
        }
        answer += FormatCard(c);
    }
    return answer;
}

} // namespace

std::string AnswerRequest(std::string_view line) {
    // getline has already dropped '\n' in batch mode, but a '\r' from CRLF input would otherwise
    // stick to the last word.
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) {
        line.remove_suffix(1);
    }
    Request req(SplitWords(line));
    try {
        // An empty or all-blank line answers "error: missing request".
        const std::string_view name = req.Word("request");
        if (name == "classify") {
            return Classify(req);
        }
        if (name == "beats") {
            return Beats(req);
        }
        if (name == "hints") {
            return HintsFor(req);
        }
        if (name == "play") {
            return Play(req);
        }
        if (name == "groups") {
            return Arrange(req, false);
        }
        if (name == "rank") {
            return Arrange(req, true);
        }
        return "error: unknown request '" + std::string(name) + "'";
    } catch (const RequestError& e) {
        return std::string("error: ") + e.what();
    }
}

} // namespace kesto::tools
