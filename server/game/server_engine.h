#pragma once
// The whole server without the network: connections come in as ids and
// 272-byte messages, and leave as messages addressed to connection ids.
// Logins, reconnection, keep-alive and the tables live here; chat and items
// shown go where chat_relay.h and props_relay.h route them, the plug-ins'
// requests and treasure boxes are props_service.h's. The network adapter
// only moves bytes and calls Advance when the next wake-up time comes.

#include "core/protocol/message_buffer.h"
#include "core/protocol/messages/login_message.h"
#include "server/game/accounts.h"
#include "server/game/chat_relay.h"
#include "server/game/clock.h"
#include "server/game/props.h"
#include "server/game/server_options.h"
#include "server/game/session_stream.h"
#include "server/game/table.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace kesto::server {

// A connection silent this long is dropped.
inline constexpr Millis kSilenceLimitMs = 30000;
inline constexpr int kMaxTables = 100;

struct Outgoing {
    ConnId conn = 0;
    protocol::MessageBuffer message;
};

struct EngineStats {
    std::uint64_t hands = 0;
    std::uint64_t illegalPlays = 0;
    std::uint64_t tablesOpened = 0;
    std::int64_t coinsGranted = 0; // to bots that ran short
    std::int64_t prizeCoins = 0;   // treasure-box prizes, from the house
};

class ServerEngine final : public TableHost {
public:
    using LogSink = EventLog;

    ServerEngine(const ServerOptions& options, const Clock& clock, LogSink log);
    // The same server in the same moment (accounts, connections, tables and
    // random sources) reading time from `clock`: it plays on exactly as
    // `other` would, and neither touches the other. Messages not yet taken
    // are copied too.
    ServerEngine(const ServerEngine& other, const Clock& clock);
    ServerEngine(const ServerEngine&) = delete;
    ServerEngine& operator=(const ServerEngine&) = delete;

    Accounts& AccountBook() { return accounts_; }
    PropsLedger& Props() { return props_; }

    // Opens `n` tables of four bots with no connection.
    void OpenBotTables(int n);

    void OnConnected(ConnId conn);
    // One whole message from a connection. Never throws: a message that
    // cannot be read is logged and dropped.
    void OnMessage(ConnId conn, const protocol::MessageBuffer& message);
    void OnDisconnected(ConnId conn);

    // Does whatever is due by now.
    void Advance();
    Millis NextWake() const;

    // Messages to send, in order; the session token is already written.
    std::vector<Outgoing> TakeOutgoing();
    // Connections the server drops (after their last messages are sent).
    std::vector<ConnId> TakeClosing();

    // Tells every client that the table is closed.
    void Shutdown(const std::string& notice);

    // With a hand limit: every table opened so far has played its hands.
    bool Finished() const;
    const EngineStats& Stats() const { return stats_; }
    std::size_t OpenTables() const;
    const Table* TableById(int id) const;

    // Test and benchmark hooks.
    std::function<void(const HandRecord&)> onHand;
    std::function<void(const PlayRecord&)> onPlay;

    // TableHost
    Millis Now() const override { return clock_->NowMs(); }
    void Deliver(ConnId conn, protocol::MessageBuffer message) override;
    void Log(const std::string& line) override;
    AccountRecord& Account(const std::string& name) override { return accounts_.Record(name); }
    std::string NewBotAccount() override;
    std::uint32_t NewDealToken() override;
    std::int64_t GrantBotCoins(const std::string& account) override;
    void SeatFreed(int tableId, const std::string& account, ConnId conn) override;
    void HandFinished(const HandRecord& record) override;
    void HandEnding(const HandRecord& record) override;
    void PlayApplied(const PlayRecord& record) override;
    void IllegalPlay(int tableId, int seat, PlayFault fault) override;

private:
    struct Connection {
        std::uint16_t token = 0;
        bool loggedIn = false;
        std::string account;
        int tableId = -1;
        int seat = -1;
        Millis lastHeard = 0;
        ChatAllowances chat;
    };
    struct Place {
        int tableId = -1;
        int seat = -1;
    };

    void HandleLogin(ConnId conn, Connection& c, const protocol::MessageBuffer& m);
    // A fresh login for an account whose seat waits for its reconnection.
    void TakeOverHeldSeat(ConnId conn, Connection& c, const std::string& account, Table& table,
                          int seat, const protocol::LoginReply& reply);
    void HandleReconnection(ConnId conn, Connection& c, const protocol::MessageBuffer& m);
    void HandleSeated(ConnId conn, Connection& c, const protocol::MessageBuffer& m);
    // Passes a chat message (or an item shown) on to the seats its route
    // names (chat_relay.h, props_relay.h).
    void RelayChat(ConnId conn, Connection& c, Table& table, const protocol::MessageBuffer& m);
    // The session token a reconnecting client holds after its kept messages.
    protocol::SessionToken TokenHeld(const std::string& account, std::uint32_t kept,
                                     std::uint16_t lastConnectionToken) const;
    // What the account's session was sent after the client's kept messages.
    std::optional<std::vector<protocol::MessageBuffer>> StreamAfter(const std::string& account,
                                                                    std::uint32_t kept) const;
    void Drop(ConnId conn, const std::string& why);
    // Log as a function, for the relays and the props service.
    EventLog LogTo();
    Table* TableOf(int id);
    Table& OpenTable(bool botTable);
    std::uint16_t NewToken();

    ServerOptions options_;
    const Clock* clock_; // never null
    LogSink log_;
    Accounts accounts_;
    PropsLedger props_;
    std::mt19937_64 rng_;      // tables and bots: repeatable under --seed
    std::mt19937_64 tokenRng_; // session and deal tokens: never predictable
    std::map<ConnId, Connection> connections_;
    std::map<std::string, Place> places_;          // account -> where it sits
    std::map<std::string, SessionStream> streams_; // account -> what its session was sent
    std::vector<std::unique_ptr<Table>> tables_;
    int nextTableId_ = 1;
    int nextBot_ = 1;
    std::vector<Outgoing> outgoing_;
    std::vector<ConnId> closing_;
    EngineStats stats_;
};

} // namespace kesto::server
