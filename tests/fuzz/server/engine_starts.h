#pragma once
// Moments of one game from which the server fuzz targets play their inputs,
// built once per process: building an engine, logging two players in and
// dealing cost far more than most inputs. Each input plays on a copy of one
// start, on a clock of its own, so the starts never change. Tokens come from
// a fixed seed, so an input replays exactly.

#include "core/protocol/messages/login_message.h"
#include "core/protocol/messages/session_messages.h"
#include "server/game/server_engine.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>

namespace kesto::server::fuzzing {

// alice is on connection 1, bob on connection 2; bots take the other seats.
inline constexpr ConnId kAlice = 1;
inline constexpr ConnId kBob = 2;

enum StartMoment : std::size_t {
    kSeated,       // both logged in and ready, the bots not yet seated
    kBidding,      // the hand is dealt and being bid for
    kPlaying,      // the cards are being played
    kBetweenHands, // the first hand is over, the second not yet dealt
    kAliceLost,    // playing, and alice's connection has dropped
    kStartCount
};

struct Start {
    ManualClock clock;
    std::unique_ptr<ServerEngine> engine;
};

inline void Drain(ServerEngine& engine) {
    engine.TakeOutgoing();
    engine.TakeClosing();
}

inline ServerOptions FuzzOptions() {
    ServerOptions o;
    o.seed = 1;
    o.seedGiven = true;
    o.tokenSeed = 1;
    o.turnSeconds = 2;
    o.bidSeconds = 1;
    o.botDelayMs = 10;
    o.hands = 2;
    o.quiet = true;
    return o;
}

// A start that goes on from `from` at the same moment.
inline void ContinueFrom(const Start& from, Start& to) {
    to.clock.Set(from.clock.NowMs());
    to.engine = std::make_unique<ServerEngine>(*from.engine, to.clock);
}

// Wakes the engine at each moment something is due until `reached` holds;
// the players never answer, so their time-outs move the game on.
inline void PlayUntil(Start& start, const std::function<bool(const Table&)>& reached) {
    for (int i = 0; i < 10000 && !reached(*start.engine->TableById(1)); ++i) {
        start.clock.Set(std::max(start.clock.NowMs(), start.engine->NextWake()));
        start.engine->Advance();
        Drain(*start.engine);
    }
}

// Each engine reads its own start's clock, so the starts stay where they are.
inline void BuildStarts(std::array<Start, kStartCount>& starts) {
    Start& seated = starts[kSeated];
    seated.engine = std::make_unique<ServerEngine>(FuzzOptions(), seated.clock, nullptr);
    for (ConnId c : {kAlice, kBob}) {
        seated.engine->OnConnected(c);
        seated.engine->OnMessage(
            c, *protocol::BuildLoginMessage(c == kAlice ? "alice" : "bob", "k").message);
        seated.engine->OnMessage(
            c, protocol::BuildReadyMessage(static_cast<std::uint8_t>(1u << (c - 1))));
    }
    Drain(*seated.engine);

    ContinueFrom(seated, starts[kBidding]);
    PlayUntil(starts[kBidding], [](const Table& t) { return t.CurrentPhase() == Phase::Bidding; });
    ContinueFrom(starts[kBidding], starts[kPlaying]);
    PlayUntil(starts[kPlaying], [](const Table& t) { return t.CurrentPhase() == Phase::Playing; });
    ContinueFrom(starts[kPlaying], starts[kBetweenHands]);
    PlayUntil(starts[kBetweenHands], [](const Table& t) { return t.HandsPlayed() == 1; });
    ContinueFrom(starts[kPlaying], starts[kAliceLost]);
    starts[kAliceLost].engine->OnDisconnected(kAlice);
    Drain(*starts[kAliceLost].engine);
}

inline const Start& StartFor(std::uint8_t choice) {
    static std::array<Start, kStartCount> starts;
    static const bool built = (BuildStarts(starts), true);
    (void)built;
    return starts[choice % kStartCount];
}

// The operations of an input, each one byte `op`, then for a message up to
// 272 bytes (a short tail is padded with zeros):
//   op >> 5 == 0   time passes: (op & 31) * 250 ms
//   op >> 5 == 1   connection 1 + (op & 3) closes
//   op >> 5 == 2   connection 1 + (op & 3) opens
//   otherwise      a message from connection 1 + (op & 3)
// At most `maxOperations` are read; the bytes after them are not. With
// `timePasses` false an operation of time does nothing.
inline void PlayOperations(ServerEngine& engine, ManualClock& clock, const std::uint8_t* data,
                           std::size_t size, std::size_t maxOperations, bool timePasses) {
    std::size_t at = 0;
    for (std::size_t operations = 0; at < size && operations < maxOperations; ++operations) {
        const std::uint8_t op = data[at++];
        const ConnId conn = 1 + (op & 3);
        switch (op >> 5) {
        case 0:
            if (timePasses) {
                clock.Advance(static_cast<Millis>(op & 31) * 250);
                engine.Advance();
            }
            break;
        case 1:
            engine.OnDisconnected(conn);
            break;
        case 2:
            engine.OnConnected(conn);
            break;
        default: {
            protocol::MessageBuffer m;
            const std::size_t n = std::min(size - at, protocol::kMessageSize);
            std::memcpy(m.MutableBytes().data(), data + at, n);
            at += n;
            engine.OnMessage(conn, m);
            break;
        }
        }
        Drain(engine);
    }
}

} // namespace kesto::server::fuzzing

// Every run copies and ends a whole engine, a few hundred allocations. With
// the sanitizer's default quarantine of 256 MiB none of that memory is
// reused and every run paid for fresh pages; 16 MiB still holds far more
// than one run frees, so a use after free inside a run is still caught.
// (Defined here, in the one file each server fuzz target includes.)
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=16";
}
