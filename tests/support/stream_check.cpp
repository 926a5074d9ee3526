/*
 * Compares the message stream the server sent one account with the stream the client dispatched.
 * ServerStreamTrace reads trace log lines for its own account into one digest per message number.
 * A later line for a number cuts the list back and replaces that entry; it also counts rewinds.
 * ClientStreamRecorder wraps each route so every dispatched message's digest is appended before
 * its handler runs. CompareStreams then takes the two digest lists and counts the common
 * beginning, the sent tail still in flight, and what was lost or duplicated past the first
 * difference.
 */
#include "tests/support/stream_check.h"

#include "server/game/session_stream.h"
#include "tests/support/route_wrapping.h"

#include <QRegularExpression>
#include <map>

namespace kesto::testing {

void ServerStreamTrace::Read(const QString& lines) {
    static const QRegularExpression message(
        QStringLiteral("stream (\\S+) #(\\d+) type \\d+ digest (\\d+)"));
    static const QRegularExpression rewind(
        QStringLiteral("stream (\\S+) rewound to \\d+ of \\d+; sending (\\d+) again"));
    for (const QString& line : lines.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Only lines naming this trace's account count; a message line carries its number in
        // capture 2 and its digest in capture 3.
        if (const auto m = message.match(line); m.hasMatch() && m.captured(1) == account_) {
            const auto number = m.captured(2).toULongLong();
            // Number 0 would make number - 1 wrap around to a huge size, so such a line is
            // skipped.
            if (number == 0) {
                continue;
            }
            // Message N lands at index N-1: the list is cut, or padded with zeros, to N-1 entries
            // first, so a renumbered message drops everything recorded after it. E.g. digests for
            // 1..5 followed by a line for #3 keep two entries and push the new third.
            digests_.resize(static_cast<std::size_t>(number - 1));
            digests_.push_back(static_cast<std::uint32_t>(m.captured(3).toULongLong()));
        } else if (const auto r = rewind.match(line); r.hasMatch() && r.captured(1) == account_) {
            // A rewind line only adds to the counters; it leaves the digest list as it is.
            ++rewinds_;
            sentAgain_ += r.captured(2).toInt();
        }
    }
}

void ClientStreamRecorder::Attach(session::MessageRoutes& routes) {
    // routes is captured by reference, so it must outlive every wrapped handler built here.
    WrapEveryRoute(routes, [this, &routes](std::uint8_t t, session::MessageHandler inner) {
        return [this, &routes, t, inner](session::ClientContext& ctx,
                                         const protocol::MessageBuffer& m) {
            digests_.push_back(server::StreamDigest(m));
            ++byType_[t];
            // A type with no handler is still recorded and counted, then reported to the routes as
            // unrouted.
            if (inner) {
                inner(ctx, m);
            } else {
                routes.NoteUnrouted(t);
            }
        };
    });
}

std::string StreamComparison::Describe() const {
    return "matching " + std::to_string(matching) + ", in flight " + std::to_string(inFlight) +
           ", lost " + std::to_string(lost) + ", duplicated " + std::to_string(duplicated);
}

StreamComparison CompareStreams(const std::vector<std::uint32_t>& sent,
                                const std::vector<std::uint32_t>& dispatched) {
    StreamComparison c;
    // matching stops at the first index where the two lists differ or where either one ends.
    while (c.matching < sent.size() && c.matching < dispatched.size() &&
           sent[c.matching] == dispatched[c.matching]) {
        ++c.matching;
    }
    // Dispatched is a prefix of sent, so the rest of sent counts as in flight and nothing as lost
    // or duplicated. E.g. 5 sent and the first 3 dispatched give matching 3, inFlight 2.
    if (c.matching == dispatched.size()) {
        c.inFlight = sent.size() - c.matching;
        return c;
    }
    // Past the first difference: what was sent and never dispatched is lost
    // (the tail of the sent stream may still be on its way: at most as many
    // as the dispatched stream lacks at its end count as in flight), what was
    // dispatched beyond what was sent is duplicated.
    std::map<std::uint32_t, long> balance;
    // Past the split, each sent digest adds one and each dispatched one takes one away. E.g. sent
    // A B C and dispatched A C C give matching 1, then B +1 and C +1 -2 = -1: lost 1, duplicated
    // 1.
    for (std::size_t i = c.matching; i < sent.size(); ++i) {
        ++balance[sent[i]];
    }
    for (std::size_t i = c.matching; i < dispatched.size(); ++i) {
        --balance[dispatched[i]];
    }
    for (const auto& [digest, n] : balance) {
        if (n > 0) {
            c.lost += static_cast<std::size_t>(n);
        } else {
            c.duplicated += static_cast<std::size_t>(-n);
        }
    }
    return c;
}

} // namespace kesto::testing
