#pragma once
// An engine on a stepped clock with test players on its connections: what
// the engine sends is recorded per connection and handed to that
// connection's player, whose answers go back in.

#include "core/protocol/message_types.h"
#include "core/protocol/messages/login_message.h"
#include "server/game/server_engine.h"
#include "tests/unit/server/game/test_player.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kesto::server::testing {

inline ServerOptions FastOptions() {
    ServerOptions o;
    o.seed = 7;
    o.seedGiven = true;
    o.turnSeconds = 2;
    o.bidSeconds = 1;
    o.botDelayMs = 20;
    return o;
}

inline protocol::MessageBuffer LoginMessage(const std::string& account, const std::string& key) {
    return *protocol::BuildLoginMessage(account, key).message;
}

// The reconnection request as the client builds it from its login message.
inline protocol::MessageBuffer ReconnectionRequest(const std::string& account,
                                                   const std::string& key,
                                                   std::uint16_t sessionToken,
                                                   std::uint32_t dealToken) {
    protocol::MessageBuffer m = LoginMessage(account, key);
    protocol::SessionToken t;
    t.bytes = {static_cast<std::uint8_t>(sessionToken & 0xFF),
               static_cast<std::uint8_t>(sessionToken >> 8)};
    protocol::TurnIntoReconnectionRequest(m, t, dealToken);
    return m;
}

class EngineHarness {
public:
    explicit EngineHarness(const ServerOptions& options)
        : engine(options, clock, [this](const std::string& line) { log.push_back(line); }) {}

    // A connection with a test player behind it.
    void Connect(ConnId conn, bool withPlayer = true) {
        engine.OnConnected(conn);
        if (withPlayer) {
            players[conn] = TestPlayer();
        }
    }
    void Login(ConnId conn, const std::string& account, const std::string& key = "key") {
        Send(conn, LoginMessage(account, key));
    }
    void Send(ConnId conn, const protocol::MessageBuffer& m) {
        engine.OnMessage(conn, m);
        Pump();
    }
    void Disconnect(ConnId conn) {
        engine.OnDisconnected(conn);
        players.erase(conn);
        Pump();
    }

    // Delivers what the engine sent; players answer at once.
    void Pump() {
        for (int round = 0; round < 10000; ++round) {
            auto out = engine.TakeOutgoing();
            for (ConnId id : engine.TakeClosing()) {
                closed.push_back(id);
                players.erase(id);
            }
            if (out.empty()) {
                return;
            }
            // A batch (a replay, say) is read whole before the players act:
            // a turn that a later message of the batch has already moved on
            // from is not answered.
            std::map<ConnId, std::vector<std::pair<std::size_t, protocol::MessageBuffer>>> answers;
            std::map<ConnId, std::size_t> lastTurn;
            for (std::size_t i = 0; i < out.size(); ++i) {
                auto& o = out[i];
                received[o.conn].push_back(o.message);
                if (o.message.Type() == protocol::kTypeBidState ||
                    o.message.Type() == protocol::kTypePlayResult) {
                    lastTurn[o.conn] = i;
                }
                auto p = players.find(o.conn);
                if (p == players.end()) {
                    continue;
                }
                for (auto& answer : p->second.OnMessage(o.message)) {
                    answers[o.conn].emplace_back(i, answer);
                }
            }
            for (auto& [conn, list] : answers) {
                for (auto& [index, answer] : list) {
                    const bool turnAnswer =
                        answer.Type() == protocol::kTypeBid || answer.Type() == protocol::kTypePlay;
                    if (turnAnswer && index < lastTurn[conn]) {
                        continue;
                    }
                    if (interceptor) {
                        answer = interceptor(conn, answer);
                    }
                    engine.OnMessage(conn, answer);
                }
            }
        }
    }

    // Steps the clock in `step` ms increments for `total` ms.
    void Run(Millis total, Millis step = 10) {
        for (Millis t = 0; t < total; t += step) {
            clock.Advance(step);
            engine.Advance();
            Pump();
        }
    }
    // Steps until `done` holds or `limit` ms have passed; returns whether it held.
    template <typename Done> bool RunUntil(Done done, Millis limit = 600000, Millis step = 10) {
        for (Millis t = 0; t < limit; t += step) {
            if (done()) {
                return true;
            }
            clock.Advance(step);
            engine.Advance();
            Pump();
        }
        return done();
    }

    std::vector<std::uint8_t> TypesReceived(ConnId conn) const {
        std::vector<std::uint8_t> types;
        if (auto it = received.find(conn); it != received.end()) {
            for (const auto& m : it->second) {
                types.push_back(m.Type());
            }
        }
        return types;
    }

    ManualClock clock;
    std::vector<std::string> log;
    ServerEngine engine;
    std::map<ConnId, TestPlayer> players;
    std::map<ConnId, std::vector<protocol::MessageBuffer>> received;
    std::vector<ConnId> closed;
    // Lets a test change what a player sends.
    std::function<protocol::MessageBuffer(ConnId, const protocol::MessageBuffer&)> interceptor;
};

} // namespace kesto::server::testing
