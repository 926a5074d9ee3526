/*
 * Drives the server from connection events and a clock. OnMessage sends logins and reconnections
 * to their handlers and everything else to HandleSeated, which hands it to the seat's Table, the
 * chat relay or the props service. Every outgoing message goes through Deliver, which stamps the
 * connection's token, numbers the message in the account's session stream and queues it; the host
 * then collects queued messages and connections to close with TakeOutgoing and TakeClosing.
 * Advance drops silent connections, advances the tables and removes closed ones, and NextWake
 * tells the host when to call Advance again. places_ and streams_ outlive a connection, so a lost
 * seat can later be reconnected or taken over.
 */
#include "server/game/server_engine.h"

#include "core/protocol/message_types.h"
#include "core/protocol/messages/bidding_messages.h"
#include "core/protocol/messages/chat_message.h"
#include "core/protocol/messages/login_message.h"
#include "core/protocol/messages/play_message.h"
#include "core/protocol/messages/session_messages.h"
#include "core/protocol/session_token.h"
#include "server/game/props_relay.h"
#include "server/game/props_service.h"

#include <algorithm>

namespace kesto::server {
namespace {

// Counts the deal messages among those sent again after the kept ones. It gives 0 when the stream
// cannot supply them, and HandleReconnection passes that count to DealTokenMatches.
int DealsAmong(const std::optional<std::vector<protocol::MessageBuffer>>& messages) {
    if (!messages) {
        return 0;
    }
    return static_cast<int>(std::count_if(messages->begin(), messages->end(), [](const auto& m) {
        return m.Type() == protocol::kTypeDeal;
    }));
}

// Bots play under the names "bot1", "bot2", ...; a login may not take one
// and with it a bot's coins.
bool IsBotAccountName(const std::string& name) {
    // Requires "bot" plus at least one more character, and all_of then requires the rest to be
    // digits. So "bot7" and "bot012" match, while "bot" and "bota" do not.
    if (name.size() < 4 || name.compare(0, 3, "bot") != 0) {
        return false;
    }
    return std::all_of(name.begin() + 3, name.end(),
                       [](char ch) { return ch >= '0' && ch <= '9'; });
}

protocol::SessionToken TokenOf(std::uint16_t v) {
    protocol::SessionToken t;
    // Low byte first: 0x1234 becomes the bytes 0x34 then 0x12.
    t.bytes = {static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>(v >> 8)};
    return t;
}

} // namespace

// With a seed given, the table generator gets it as is and the prize ledger gets it XORed with a
// fixed constant, so the two sequences differ yet both stay reproducible. Without a seed, each
// draws its own value from random_device. The token generator has a seed of its own, built from
// two 32-bit random_device draws when none is given.
ServerEngine::ServerEngine(const ServerOptions& options, const Clock& clock, LogSink log)
    : options_(options), clock_(&clock), log_(std::move(log)),
      accounts_(static_cast<std::int64_t>(options.startCoins)),
      props_((options.seedGiven ? options.seed : std::random_device{}()) ^ 0x9E3779B97F4A7C15ull),
      rng_(options.seedGiven ? options.seed : std::random_device{}()),
      tokenRng_(options.tokenSeed ? *options.tokenSeed
                                  : (static_cast<std::uint64_t>(std::random_device{}()) << 32) ^
                                        std::random_device{}()) {}

// Member by member: the tables are owned through pointers (they close and
// go while others stay put) and each copy must answer to this engine.
ServerEngine::ServerEngine(const ServerEngine& other, const Clock& clock)
    : onHand(other.onHand), onPlay(other.onPlay), options_(other.options_), clock_(&clock),
      log_(other.log_), accounts_(other.accounts_), props_(other.props_), rng_(other.rng_),
      tokenRng_(other.tokenRng_), connections_(other.connections_), places_(other.places_),
      streams_(other.streams_), nextTableId_(other.nextTableId_), nextBot_(other.nextBot_),
      outgoing_(other.outgoing_), closing_(other.closing_), stats_(other.stats_) {
    tables_.reserve(other.tables_.size());
    for (const auto& t : other.tables_) {
        tables_.push_back(std::make_unique<Table>(*t, *this));
    }
}

EventLog ServerEngine::LogTo() {
    // The lambda captures this, so the EventLog it returns must not outlive the engine. Lines
    // still pass through Log and its quiet check.
    return [this](const std::string& line) { Log(line); };
}

void ServerEngine::Log(const std::string& line) {
    if (!options_.quiet && log_) {
        log_(line);
    }
}

std::string ServerEngine::NewBotAccount() {
    // The increment happens after the read, so the first bot is named after the starting nextBot_,
    // and each call moves the number on by one.
    return "bot" + std::to_string(nextBot_++);
}

std::int64_t ServerEngine::GrantBotCoins(const std::string& account) {
    AccountRecord& a = accounts_.Record(account);
    // Tops the account up to the start coins and never takes any away. A bot holding 300 with
    // start coins 1000 gets 700; one holding 1200 gets 0. The grant is counted in
    // stats_.coinsGranted for the coin conservation check.
    const std::int64_t grant = std::max<std::int64_t>(0, accounts_.StartCoins() - a.coins);
    a.coins += grant;
    stats_.coinsGranted += grant;
    return grant;
}

std::uint16_t ServerEngine::NewToken() {
    // Keeps only the low 16 bits of the 64-bit draw.
    return static_cast<std::uint16_t>(tokenRng_());
}

std::uint32_t ServerEngine::NewDealToken() {
    // Truncated to 32 bits, and setting bit 0 makes every deal token odd.
    return static_cast<std::uint32_t>(tokenRng_()) | 1u; // never 0, the client's "no deal"
}

Table& ServerEngine::OpenTable(bool botTable) {
    TableSettings s;
    s.turnSeconds = options_.turnSeconds;
    s.bidSeconds = options_.bidSeconds;
    s.baseStake = options_.baseStake;
    s.botDelayMs = options_.botDelayMs;
    s.handLimit = options_.hands;
    s.botTable = botTable;
    s.botPolicy = PolicyOfLevel(options_.botLevel);
    // The id is read before the increment. Each table's seed is the next draw of rng_, so in a
    // seeded run the seeds depend on the order in which tables open.
    tables_.push_back(std::make_unique<Table>(nextTableId_++, s, *this, rng_()));
    ++stats_.tablesOpened;
    Log("table " + std::to_string(tables_.back()->Id()) + " opened" +
        (botTable ? " with four bots" : ""));
    return *tables_.back();
}

void ServerEngine::OpenBotTables(int n) {
    // Stops early once kMaxTables tables are open, so fewer than n may be opened.
    for (int i = 0; i < n && OpenTables() < kMaxTables; ++i) {
        OpenTable(true).FillWithBots();
    }
}

std::size_t ServerEngine::OpenTables() const {
    // Tables that are closed but not yet removed by Advance are not counted.
    return static_cast<std::size_t>(
        std::count_if(tables_.begin(), tables_.end(),
                      [](const auto& t) { return t->CurrentPhase() != Phase::Closed; }));
}

Table* ServerEngine::TableOf(int id) {
    for (auto& t : tables_) {
        if (t->Id() == id) {
            return t.get();
        }
    }
    return nullptr;
}

const Table* ServerEngine::TableById(int id) const {
    for (const auto& t : tables_) {
        if (t->Id() == id) {
            return t.get();
        }
    }
    return nullptr;
}

void ServerEngine::OnConnected(ConnId conn) {
    Connection c;
    // The token is fixed for the connection's lifetime and stamped by Deliver on every message
    // sent to it. lastHeard starts the silence count.
    c.token = NewToken();
    c.lastHeard = Now();
    c.chat = ChatAllowances(Now());
    connections_[conn] = c;
    Log("connection " + std::to_string(conn) + " opened");
}

void ServerEngine::OnMessage(ConnId conn, const protocol::MessageBuffer& m) {
    auto it = connections_.find(conn);
    if (it == connections_.end()) {
        return;
    }
    Connection& c = it->second;
    c.lastHeard = Now();
    // Any exception thrown while reading a message is caught here, so a malformed message is lost
    // on its own and the connection stays open.
    try {
        if (m.Type() == protocol::kTypeLogin || m.Type() == protocol::kTypeReconnection) {
            // A connection logs in only once. A second login or reconnection on it is logged and
            // does not move it.
            if (c.loggedIn) {
                Log("connection " + std::to_string(conn) + ": second login ignored");
            } else if (m.Type() == protocol::kTypeLogin) {
                HandleLogin(conn, c, m);
            } else {
                HandleReconnection(conn, c, m);
            }
            return;
        }
        if (!c.loggedIn) {
            Log("connection " + std::to_string(conn) + ": type " + std::to_string(m.Type()) +
                " before login ignored");
            return;
        }
        HandleSeated(conn, c, m);
    } catch (const std::exception& e) {
        Log("connection " + std::to_string(conn) + ": unreadable type " + std::to_string(m.Type()) +
            " message dropped (" + e.what() + ")");
    }
}

void ServerEngine::HandleLogin(ConnId conn, Connection& c, const protocol::MessageBuffer& m) {
    const protocol::LoginRequest req = protocol::ReadLoginRequest(m);
    const std::string& account = req.accountName;
    protocol::LoginReply reply;
    reply.defaultCountdown = static_cast<std::uint8_t>(std::clamp(options_.turnSeconds, 0, 255));
    // The checks run in order: key, bot name, existing place, free table. Each refusal sends a
    // reply before Drop, so the client receives the result.
    if (!accounts_.KeyMatches(account, req.loginKey)) {
        reply.result = protocol::kLoginValidationError;
        Deliver(conn, protocol::BuildLoginReply(reply));
        Drop(conn, "login refused for account " + Printable(account) + ": bad key");
        return;
    }
    if (IsBotAccountName(account)) {
        reply.result = protocol::kLoginValidationError;
        Deliver(conn, protocol::BuildLoginReply(reply));
        Drop(conn, "login refused for account " + Printable(account) + ": a bot's name");
        return;
    }
    if (auto p = places_.find(account); p != places_.end()) {
        // A client that ended (or whose lobby did) leaves its seat waiting
        // for a reconnection; the player starting a new one comes back to it
        // at once. A seat whose client is still connected stays with it.
        Table* held = TableOf(p->second.tableId);
        if (held != nullptr && held->MayTakeOver(p->second.seat)) {
            TakeOverHeldSeat(conn, c, account, *held, p->second.seat, reply);
            return;
        }
        reply.result = protocol::kLoginStartFailed;
        Deliver(conn, protocol::BuildLoginReply(reply));
        Drop(conn, "login refused for account " + Printable(account) + ": already seated");
        return;
    }
    Table* table = nullptr;
    // Takes the first non-bot table with a free seat, in opening order, so existing tables fill up
    // before a new one opens.
    for (auto& t : tables_) {
        if (!t->IsBotTable() && t->FreeSeat() >= 0) {
            table = t.get();
            break;
        }
    }
    if (table == nullptr) {
        if (OpenTables() >= kMaxTables) {
            reply.result = protocol::kLoginStartFailed;
            Deliver(conn, protocol::BuildLoginReply(reply));
            Drop(conn, "login refused for account " + Printable(account) + ": no free table");
            return;
        }
        table = &OpenTable(false);
    }
    const int seat = table->FreeSeat();
    c.loggedIn = true;
    c.account = account;
    c.tableId = table->Id();
    c.seat = seat;
    // The place is recorded before SeatHuman, so a later login or reconnection for this account
    // finds it.
    places_[account] = {table->Id(), seat};
    Log("connection " + std::to_string(conn) + ": login accepted for " + Printable(account) +
        ", table " + std::to_string(table->Id()) + " seat " + std::to_string(seat));
    // loggedIn is already set and the stream is reset here, so the login reply becomes the first
    // recorded message of the new stream.
    streams_[account] = SessionStream{};
    props_.EnsureAccount(account);
    Deliver(conn, protocol::BuildLoginReply(reply));
    Deliver(conn, protocol::BuildTableStatus(protocol::TableStatusMessage{}));
    // The replies are queued before SeatHuman, so the client gets the login reply ahead of
    // anything the table sends when the seat is filled.
    table->SeatHuman(seat, account, conn, c.token);
}

void ServerEngine::TakeOverHeldSeat(ConnId conn, Connection& c, const std::string& account,
                                    Table& table, int seat, const protocol::LoginReply& reply) {
    c.loggedIn = true;
    c.account = account;
    c.tableId = table.Id();
    c.seat = seat;
    Log("connection " + std::to_string(conn) + ": login accepted for " + Printable(account) +
        ", taking over its held seat " + std::to_string(seat) + " at table " +
        std::to_string(table.Id()));
    // A new client counts its messages from its own login.
    streams_[account] = SessionStream{};
    Deliver(conn, protocol::BuildLoginReply(reply));
    Deliver(conn, protocol::BuildTableStatus(protocol::TableStatusMessage{}));
    table.OnTakenOver(seat, conn, c.token);
}

void ServerEngine::HandleReconnection(ConnId conn, Connection& c,
                                      const protocol::MessageBuffer& m) {
    const protocol::LoginRequest req = protocol::ReadLoginRequest(m);
    const std::string& account = req.accountName;
    Table* table = nullptr;
    int seat = -1;
    std::string why;
    if (!accounts_.KeyMatches(account, req.loginKey)) {
        why = "bad key";
    } else if (auto p = places_.find(account); p == places_.end()) {
        why = "not seated";
    } else {
        table = TableOf(p->second.tableId);
        seat = p->second.seat;
        if (table == nullptr || table->CurrentPhase() == Phase::Closed) {
            why = "no table";
        } else {
            const Seat& s = table->SeatAt(seat);
            // Only a lost seat that is not taken over, not leaving and not marked missedOverflow
            // can be reconnected.
            if (!s.Lost() || s.takenOver || s.leaving || s.missedOverflow) {
                why = "seat not waiting for a reconnection";
            } else if (req.sessionToken != TokenHeld(account, req.keptMessages, s.lastToken)) {
                why = "wrong session token";
            } else if (!table->DealTokenMatches(
                           seat, req.dealToken,
                           DealsAmong(StreamAfter(account, req.keptMessages)))) {
                why = "wrong deal token";
            }
        }
    }
    protocol::ReconnectionReply reply;
    if (!why.empty()) {
        // result is set only on refusal; an accepted reply is sent with its default.
        reply.result = 0;
        Deliver(conn, protocol::BuildReconnectionReply(reply));
        Drop(conn, "reconnection refused for " + Printable(account) + ": " + why);
        return;
    }
    c.loggedIn = true;
    c.account = account;
    c.tableId = table->Id();
    c.seat = seat;
    Log("connection " + std::to_string(conn) + ": reconnection accepted for " + Printable(account));
    // What the lost connection was sent after the messages the client kept
    // goes again, ahead of what the seat missed while it was away.
    SessionStream& stream = streams_[account];
    // again is taken before RewindTo(kept). The resent messages then go through Deliver, which
    // records them in the stream anew and stamps them with the new connection's token.
    const std::uint32_t sent = stream.Sent();
    const auto again = stream.After(req.keptMessages);
    stream.RewindTo(req.keptMessages);
    if (again) {
        Log("stream " + Printable(account) + " rewound to " + std::to_string(req.keptMessages) +
            " of " + std::to_string(sent) + "; sending " + std::to_string(again->size()) +
            " again");
    } else {
        Log("stream " + Printable(account) + ": the client kept " +
            std::to_string(req.keptMessages) + " of " + std::to_string(sent) +
            " messages; nothing is sent again");
    }
    // The order is the reply, then the resent messages, then the table's own catch-up in
    // OnReconnected.
    Deliver(conn, protocol::BuildReconnectionReply(reply));
    for (const protocol::MessageBuffer& m :
         again.value_or(std::vector<protocol::MessageBuffer>{})) {
        Deliver(conn, m);
    }
    table->OnReconnected(seat, conn, c.token);
}

protocol::SessionToken ServerEngine::TokenHeld(const std::string& account, std::uint32_t kept,
                                               std::uint16_t lastConnectionToken) const {
    // A connection can end before any message carrying its token reached
    // the client: the client then holds the token of the last message it
    // kept, from an earlier connection.
    const auto stream = streams_.find(account);
    // The stream's answer takes precedence; the last connection's token is used only when the
    // stream has none for kept.
    if (stream != streams_.end()) {
        if (const auto held = stream->second.TokenHeldAfter(kept)) {
            return *held;
        }
    }
    return TokenOf(lastConnectionToken);
}

std::optional<std::vector<protocol::MessageBuffer>>
ServerEngine::StreamAfter(const std::string& account, std::uint32_t kept) const {
    const auto stream = streams_.find(account);
    return stream == streams_.end() ? std::nullopt : stream->second.After(kept);
}

void ServerEngine::HandleSeated(ConnId conn, Connection& c, const protocol::MessageBuffer& m) {
    // After a leaving request or SeatFreed, tableId is -1, so every message other than a
    // keep-alive is ignored.
    Table* table = c.tableId >= 0 ? TableOf(c.tableId) : nullptr;
    const std::uint8_t type = m.Type();
    if (type == protocol::kTypeKeepAlive) {
        return; // keep-alive: hearing from it is all that counts
    }
    if (table == nullptr || c.seat < 0) {
        Log("connection " + std::to_string(conn) + ": type " + std::to_string(type) +
            " without a seat ignored");
        return;
    }
    switch (type) {
    case protocol::kTypeBid:
        table->OnBid(c.seat, protocol::ReadBid(m).bid);
        break;
    case protocol::kTypePlay: {
        const protocol::PlayMessageRead read = protocol::ReadPlayMessage(m);
        if (read.ok()) {
            table->OnPlay(c.seat, read.message);
        } else {
            Log("connection " + std::to_string(conn) + ": malformed play (" +
                std::string(protocol::DescribePlayMessageError(read.error)) + ")");
            // A default play is passed on rather than dropped, so the table, not the engine,
            // decides what a failed play costs the seat.
            protocol::PlayMessage bad;
            bad.action = protocol::PlayAction::Play; // fails the checks like any bad play
            table->OnPlay(c.seat, bad);
        }
        break;
    }
    case protocol::kTypeTableStatus: {
        const protocol::TableRequest req = protocol::ReadTableRequest(m);
        if (req.Ready()) {
            table->OnReady(c.seat);
        } else if (req.Leaving()) {
            table->OnLeave(c.seat);
            // Whatever the connection sends from now on no longer acts for the seat.
            c.tableId = -1;
            c.seat = -1;
        } else {
            Log("connection " + std::to_string(conn) + ": unknown table request ignored");
        }
        break;
    }
    case protocol::kTypeChat:
        RelayChat(conn, c, *table, m);
        break;
    case protocol::kTypePropsA:
    case protocol::kTypePropsB:
    case protocol::kTypePropsScore:
        // PropsA and PropsScore reach AnswerPropsRequest too, which logs them and drops everything
        // except PropsB.
        if (auto reply = AnswerPropsRequest(conn, c.seat, c.account, m, props_, LogTo())) {
            Deliver(conn, *reply);
        }
        break;
    default:
        Log("connection " + std::to_string(conn) + ": unknown type " + std::to_string(type) +
            " ignored");
        break;
    }
}

void ServerEngine::RelayChat(ConnId conn, Connection& c, Table& table,
                             const protocol::MessageBuffer& m) {
    const EventLog log = LogTo();
    const ChatSender from{conn, table.Id(), c.seat, table.SeatAt(c.seat).face.nickname};
    // Props relays are separated from chat first. Both draw on this connection's chat lines, so
    // they share one allowance.
    const std::optional<ChatRoute> route =
        protocol::IsPropsRelay(m)
            ? RouteItemShown(from, c.account, m, c.chat.lines, props_, Now(), log)
            : RouteChat(from, m, c.chat, Now(), log);
    if (!route) {
        return;
    }
    Log("table " + std::to_string(table.Id()) + ": " + route->kind + " from seat " +
        std::to_string(c.seat));
    for (int s = 0; s < 4; ++s) {
        const Seat& seat = table.SeatAt(s);
        // Delivered only to seats whose bit is set in route->to, that hold a human and whose conn
        // is not 0.
        if ((route->to & (1u << s)) && seat.Human() && seat.conn != 0) {
            Deliver(seat.conn, route->message);
        }
    }
}

void ServerEngine::Deliver(ConnId conn, protocol::MessageBuffer message) {
    auto it = connections_.find(conn);
    if (it == connections_.end()) {
        return;
    }
    const Connection& c = it->second;
    // The reconnection reply is the one message left unstamped; every other message carries this
    // connection's token.
    if (message.Type() != protocol::kTypeReconnectionReply) {
        protocol::WriteSessionToken(message, TokenOf(c.token));
    }
    // Only logged-in connections number their messages, so the reply to a refused login belongs to
    // no stream.
    if (c.loggedIn) {
        const std::uint32_t number = streams_[c.account].Record(message);
        if (options_.traceStreams) {
            Log("stream " + Printable(c.account) + " #" + std::to_string(number) + " type " +
                std::to_string(message.Type()) + " digest " +
                std::to_string(StreamDigest(message)));
        }
    }
    outgoing_.push_back({conn, message});
}

void ServerEngine::Drop(ConnId conn, const std::string& why) {
    Log("connection " + std::to_string(conn) + " dropped: " + why);
    // Drop ends the connection on the engine's side at once through OnDisconnected; the host
    // learns to close the socket from TakeClosing.
    closing_.push_back(conn);
    OnDisconnected(conn);
}

void ServerEngine::OnDisconnected(ConnId conn) {
    auto it = connections_.find(conn);
    if (it == connections_.end()) {
        return;
    }
    // Copied before erase, because the entry the iterator points to goes away.
    const Connection c = it->second;
    connections_.erase(it);
    Log("connection " + std::to_string(conn) + " closed");
    if (c.tableId >= 0 && c.seat >= 0) {
        // The seat is marked lost only if it still belongs to this conn. After a takeover or
        // reconnection it points at another connection and must be left alone.
        if (Table* t = TableOf(c.tableId); t != nullptr && t->SeatAt(c.seat).conn == conn) {
            t->OnConnectionLost(c.seat);
        }
    }
}

void ServerEngine::SeatFreed(int tableId, const std::string& account, ConnId conn) {
    auto p = places_.find(account);
    // Checked against the table id, so a seat freed at one table does not clear the account's
    // place at another.
    if (p != places_.end() && p->second.tableId == tableId) {
        places_.erase(p);
        streams_.erase(account); // no reconnection can come back to it
    }
    if (auto it = connections_.find(conn); it != connections_.end()) {
        // The connection stays open but no longer acts for any seat.
        it->second.tableId = -1;
        it->second.seat = -1;
    }
}

void ServerEngine::HandFinished(const HandRecord& record) {
    ++stats_.hands;
    if (onHand) {
        onHand(record);
    }
}

void ServerEngine::HandEnding(const HandRecord& record) {
    Table* table = TableOf(record.tableId);
    // Bot tables get no treasure boxes; the prize coins paid are added to stats_.prizeCoins.
    if (table != nullptr && !table->IsBotTable()) {
        stats_.prizeCoins +=
            SettleTreasureBoxes(record, *table, options_.boxEvery, accounts_, props_, LogTo());
    }
}

void ServerEngine::PlayApplied(const PlayRecord& record) {
    if (onPlay) {
        onPlay(record);
    }
}

void ServerEngine::IllegalPlay(int, int, PlayFault) {
    ++stats_.illegalPlays;
}

void ServerEngine::Advance() {
    const Millis now = Now();
    std::vector<ConnId> silent;
    for (auto& [id, c] : connections_) {
        // The client stops its keep-alives when a hand is dealt and speaks
        // only on its own turns; during a hand the turn time-outs deal with
        // silence, and the 30 s count again from the end of the hand.
        if (const Table* t = c.tableId >= 0 ? TableById(c.tableId) : nullptr;
            t != nullptr && t->InHand()) {
            c.lastHeard = now;
        }
        if (now - c.lastHeard > kSilenceLimitMs) {
            silent.push_back(id);
        }
    }
    // The ids are gathered first and dropped afterwards, because Drop erases entries from
    // connections_.
    for (ConnId id : silent) {
        Drop(id, "silent for 30 s");
    }
    for (auto& t : tables_) {
        t->Advance();
    }
    // Tables closed during this pass, or by Shutdown before it, are removed only after every table
    // has advanced, and the unique_ptr frees each one.
    tables_.erase(std::remove_if(tables_.begin(), tables_.end(),
                                 [](const auto& t) { return t->CurrentPhase() == Phase::Closed; }),
                  tables_.end());
}

Millis ServerEngine::NextWake() const {
    Millis wake = kNever;
    for (const auto& t : tables_) {
        wake = std::min(wake, t->WakeAt());
    }
    for (const auto& [id, c] : connections_) {
        // One past the silence limit, which is the first moment the strict check in Advance can
        // drop the connection.
        wake = std::min(wake, c.lastHeard + kSilenceLimitMs + 1);
    }
    return wake;
}

std::vector<Outgoing> ServerEngine::TakeOutgoing() {
    std::vector<Outgoing> out;
    // Swapping hands over the whole queue and leaves it empty for the next pass.
    out.swap(outgoing_);
    return out;
}

std::vector<ConnId> ServerEngine::TakeClosing() {
    std::vector<ConnId> out;
    out.swap(closing_);
    return out;
}

void ServerEngine::Shutdown(const std::string& notice) {
    for (auto& t : tables_) {
        // The tables are closed but stay in tables_ until the next Advance removes them.
        t->Close(notice);
    }
}

bool ServerEngine::Finished() const {
    // Only a run with a hand limit can finish, and only once at least one table has opened and
    // none remains open. With hands at 0 the server never finishes.
    return options_.hands > 0 && stats_.tablesOpened > 0 && OpenTables() == 0;
}

} // namespace kesto::server
