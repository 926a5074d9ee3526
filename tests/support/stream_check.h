#pragma once
// What kesto-server sent one account's session, read from its
// --trace-streams log, against what the client dispatched, message by
// message: after any number of cuts and reconnections the two must be the
// same stream, nothing lost and nothing twice.

#include "client/session/dispatcher.h"

#include <QString>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kesto::testing {

// The session's stream as the server finally sent it: a message numbered N
// replaces whatever carried that number before (a reconnection numbers the
// stream again from the messages the client kept).
class ServerStreamTrace {
public:
    explicit ServerStreamTrace(QString account) : account_(std::move(account)) {}
    // Complete log lines; other lines are skipped.
    void Read(const QString& lines);
    const std::vector<std::uint32_t>& Digests() const { return digests_; }
    int Rewinds() const { return rewinds_; }
    int SentAgain() const { return sentAgain_; }

private:
    QString account_;
    std::vector<std::uint32_t> digests_;
    int rewinds_ = 0;
    int sentAgain_ = 0;
};

// Wraps every route (and the unrouted types) so each dispatched message is
// recorded before its handler runs.
class ClientStreamRecorder {
public:
    void Attach(session::MessageRoutes& routes);
    const std::vector<std::uint32_t>& Digests() const { return digests_; }
    // Messages of this type dispatched so far.
    int CountOfType(std::uint8_t type) const { return byType_[type]; }

private:
    std::vector<std::uint32_t> digests_;
    std::array<int, 256> byType_{};
};

struct StreamComparison {
    std::size_t matching = 0;   // the common beginning
    std::size_t inFlight = 0;   // sent, not yet dispatched, at the end
    std::size_t lost = 0;       // sent, never dispatched, with later ones dispatched
    std::size_t duplicated = 0; // dispatched more often than sent
    std::string Describe() const;
};

StreamComparison CompareStreams(const std::vector<std::uint32_t>& sent,
                                const std::vector<std::uint32_t>& dispatched);

} // namespace kesto::testing
