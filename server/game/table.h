#pragma once
// One table of four seats and the course of its hands: seating, the deal,
// the bidding, the play with its checks and time-outs, and the settlement.
// Time comes from the host; the table keeps one wake-up time and does what
// is due when the host calls Advance.

#include "core/protocol/message_buffer.h"
#include "core/protocol/messages/play_message.h"
#include "server/game/accounts.h"
#include "server/game/bidding.h"
#include "server/game/bot.h"
#include "server/game/clock.h"
#include "server/game/deal.h"
#include "server/game/faces.h"
#include "server/game/play_check.h"
#include "server/game/scoring.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace kesto::server {

using ConnId = std::uint32_t;

// Seat 0..3 as the one-bit mask the messages carry; 0 for no seat.
inline std::uint8_t MaskOf(int seat) {
    return seat < 0 ? 0 : static_cast<std::uint8_t>(1u << seat);
}
inline constexpr Millis kNever = std::numeric_limits<Millis>::max();

// How long a seat whose connection was lost is kept for its client to come
// back, in a hand or between hands.
inline constexpr Millis kReconnectWindowMs = 120000;
// A seat with a client gets this much beyond the turn it was given, so the
// client's own time-out action arrives first.
inline constexpr Millis kClientGraceMs = 3000;
// Messages kept for a lost seat; a hand sends far fewer.
inline constexpr std::size_t kReplayLimit = 1024;
// Deal tokens remembered per seat for reconnections that lost deals in flight.
inline constexpr std::size_t kDealTokensKept = 8;

struct TableSettings {
    int turnSeconds = 20;
    int bidSeconds = 10;
    std::uint32_t baseStake = 100;
    int botDelayMs = 1000;
    int handLimit = 0; // 0: no limit
    bool botTable = false;
    BotPolicy botPolicy = BotPolicy::Planned; // what the bots of the table play
};

enum class Occupant { Empty, Bot, Human };

struct Seat {
    Occupant occupant = Occupant::Empty;
    std::string account;
    Face face;       // how the other players see the seat
    ConnId conn = 0; // live connection of a human, 0 when lost
    bool ready = false;
    Millis readyAt = kNever; // bots become ready at this time
    Millis lostAt = 0;
    bool takenOver = false; // lost too long: the bot strategy plays the seat
    bool leaving = false;   // freed when the hand ends
    std::uint16_t lastToken = 0;
    // The deal token of the last deal that reached this seat's client, which
    // its reconnection request carries; none before the first.
    std::optional<std::uint32_t> dealTokenHeld;
    // The tokens of the latest deals sent to the client, oldest first, and
    // the account's token when it sat down: a reconnection whose client lost
    // the latest deals in flight holds an earlier one.
    std::vector<std::uint32_t> dealTokensSent;
    std::uint32_t accountTokenAtSit = 0;
    std::vector<CardValue> hand;
    std::vector<protocol::MessageBuffer> missed; // while the connection is lost
    bool missedOverflow = false;
    // What the seat was sent since its latest deal, connected or not: a new
    // client of the account that takes the seat over is brought into the
    // running hand with it.
    std::vector<protocol::MessageBuffer> sinceDeal;
    bool sinceDealOverflow = false;

    bool Human() const { return occupant == Occupant::Human; }
    bool Lost() const { return Human() && conn == 0; }
    bool BotPlays() const { return occupant == Occupant::Bot || takenOver; }
};

// What the table tells its host about a finished hand (for logs and checks).
struct HandRecord {
    int tableId = 0;
    int handNumber = 0;
    std::array<std::vector<CardValue>, 4> dealt; // 13 each, before the bottom
    std::array<CardValue, 2> bottom{};
    int banker = 0;
    int winner = 0;
    int doublings = 0;
    int bombs = 0;
    Settlement settlement;
    std::array<std::int64_t, 4> coinsBefore{};
    std::array<std::int64_t, 4> coinsAfter{};
    std::array<std::string, 4> accounts;
};

struct PlayRecord {
    int tableId = 0;
    int seat = 0;
    TablePlay before;   // the play it had to beat
    CheckedPlay played; // empty cards: a pass
};

class TableHost {
public:
    virtual ~TableHost() = default;
    virtual Millis Now() const = 0;
    // Sends one message on a live connection.
    virtual void Deliver(ConnId conn, protocol::MessageBuffer message) = 0;
    virtual void Log(const std::string& line) = 0;
    virtual AccountRecord& Account(const std::string& name) = 0;
    virtual std::string NewBotAccount() = 0;
    // Tokens a reconnection must show: not derived from the seed.
    virtual std::uint32_t NewDealToken() = 0;
    // Brings a bot's coins back to the start coins; returns what was added.
    virtual std::int64_t GrantBotCoins(const std::string& account) = 0;
    virtual void SeatFreed(int tableId, const std::string& account, ConnId conn) = 0;
    // Just before the end of a hand goes to the clients: what must reach a
    // client ahead of its end-of-hand message (the props plug-in's outcome,
    // which the client's settlement waits for only when it came first).
    virtual void HandEnding(const HandRecord&) {}
    virtual void HandFinished(const HandRecord&) {}
    virtual void PlayApplied(const PlayRecord&) {}
    virtual void IllegalPlay(int tableId, int seat, PlayFault fault) {}
};

enum class Phase { Waiting, Bidding, Playing, Closed };

class Table {
public:
    Table(int id, const TableSettings& settings, TableHost& host, std::uint64_t seed);
    // The same table in the same moment of its hand, played on for `host`:
    // a copied engine carries its tables on without touching the original's.
    Table(const Table& other, TableHost& host);
    Table& operator=(const Table&) = delete;

    int Id() const { return id_; }
    bool IsBotTable() const { return settings_.botTable; }
    Phase CurrentPhase() const { return phase_; }
    bool InHand() const { return phase_ == Phase::Bidding || phase_ == Phase::Playing; }
    int HandsPlayed() const { return handsPlayed_; }
    std::uint32_t DealToken() const { return deal_.token; }
    const Seat& SeatAt(int s) const { return seats_[s]; }
    Seat& SeatAt(int s) { return seats_[s]; }
    int FreeSeat() const; // -1 when full
    int HumanCount() const;

    // Seating. A human gets the login's replies from the host first; the
    // table sends the player information. Bots fill after the bot delay.
    void SeatHuman(int seat, const std::string& account, ConnId conn, std::uint16_t token);
    void FillWithBots(); // bot tables: at once

    // What a seat's client sends; each for its own seat only.
    void OnReady(int seat);
    void OnLeave(int seat);
    void OnBid(int seat, bool bid);
    void OnPlay(int seat, const protocol::PlayMessage& play);
    // The seat is kept for kReconnectWindowMs whether or not a hand runs.
    void OnConnectionLost(int seat);
    // Whether a reconnection request's deal token is the one the seat's client
    // holds: the last deal it received, or, before any deal at this table, 0 or
    // the last deal its account received elsewhere.
    // `dealsLost`: how many of the latest deals the client never received
    // (they are about to be sent again).
    bool DealTokenMatches(int seat, std::uint32_t dealToken, int dealsLost = 0) const;
    // A lost seat comes back: replays what it missed, in order.
    void OnReconnected(int seat, ConnId conn, std::uint16_t token);
    // Whether a fresh login of the seat's account may take the seat over:
    // its connection is lost and the seat is still the account's, waiting
    // for its client or played by the bot strategy until the client comes.
    bool MayTakeOver(int seat) const;
    // A fresh login of the account takes the seat over: the new client is
    // told who sits where, as a newcomer is, and then gets what the seat was
    // sent since the running hand's deal, so it plays on from there.
    void OnTakenOver(int seat, ConnId conn, std::uint16_t token);

    // A message for a human seat from the host (props): sent now, or kept
    // for its reconnection like the table's own messages.
    void SendToSeat(int seat, const protocol::MessageBuffer& m) { SendTo(seat, m); }

    // The server shuts down: every client is told and the table closes.
    void Close(const std::string& notice);

    Millis WakeAt() const { return wakeAt_; }
    void Advance();

    // Player information of `described` as `recipient` sees it.
    protocol::MessageBuffer PlayerInfoFor(int recipient, int described) const;
    std::uint64_t IllegalPlays() const { return illegalPlays_; }

private:
    // Every member but the host is a plain value, so the copy for a new host
    // starts as a whole copy.
    Table(const Table&) = default;

    Millis Now() const { return host_->Now(); }
    Millis BotDelay() const;
    // A bot's thinking time before a bid or play: around the bot delay.
    Millis ThinkingTime();
    Millis TurnWait(int seat, int seconds);
    void SendTo(int seat, const protocol::MessageBuffer& m);
    static void KeepSinceDeal(Seat& s, const protocol::MessageBuffer& m);
    void DeliverNow(int seat, const protocol::MessageBuffer& m);
    void FreeSeatsPastTheirGrace();
    void SendToHumans(const protocol::MessageBuffer& m, int except = -1);
    bool AnyHuman() const;
    void Log(const std::string& line);

    void FreeSeat(int seat, bool tellOthers);
    void TryStartHand();
    bool TakeOutShortOfCoins();
    void StartHand();
    void AskNextBidder();
    void FinishBidding();
    void BeginTurn(int seat);
    void ActForSeat(int seat); // a bot's move or a time-out
    void HandlePlay(int seat, const protocol::PlayMessage& m);
    void ApplyPass(int seat);
    void ApplyPlay(int seat, const CheckedPlay& play);
    void SendPlayResult(int actor, const CheckedPlay* play, bool newTrick, int next);
    void EndHand(int winner);
    void AfterHand();
    void Recompute();

    int id_;
    TableSettings settings_;
    TableHost* host_; // never null
    std::mt19937_64 rng_;
    // Thinking times come from a source of their own, so that they leave
    // the deals and the bots' draws of a seed as they were.
    std::mt19937_64 delayRng_;
    std::array<Seat, 4> seats_{};
    Phase phase_ = Phase::Waiting;
    int handsPlayed_ = 0;
    Millis fillAt_ = kNever;
    Millis wakeAt_ = kNever;
    Millis turnDeadline_ = kNever;
    Millis turnStarted_ = 0;
    Millis turnGiven_ = 0; // the turn length the seat was told

    // The running hand.
    Deal deal_;
    std::array<std::vector<CardValue>, 4> dealt_;
    std::optional<Bidding> bidding_;
    int banker_ = -1;
    int turn_ = -1;
    TablePlay tablePlay_;
    int tablePlayer_ = -1;
    int passes_ = 0;
    int bombs_ = 0;
    std::uint64_t illegalPlays_ = 0;
};

} // namespace kesto::server
