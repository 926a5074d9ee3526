// Seating, readiness, departures, lost and regained connections, and the
// table's clock.

#include "server/game/table.h"

#include "core/protocol/message_types.h"
#include "core/protocol/messages/deal_message.h"
#include "core/protocol/messages/player_info.h"
#include "core/protocol/messages/ready_state.h"
#include "core/protocol/messages/session_messages.h"
#include "core/rules/settlement_text.h"

#include <algorithm>

namespace kesto::server {
namespace {

// Any fixed pattern: the thinking times' source differs from the deals'.
constexpr std::uint64_t kDelaySeedMix = 0x9e3779b97f4a7c15ULL;
// A bot thinks between these thousandths of the bot delay, evenly spread, so
// that its answers neither come like clockwork nor stray far from the mean.
constexpr Millis kThinkLowPermille = 600;
// The spread is 801 values, 600..1400 inclusive. With a 1000 ms bot delay, a thinking time lies
// between 600 and 1400 ms.
constexpr Millis kThinkHighPermille = 1400;
constexpr Millis kPermille = 1000;

} // namespace

// The thinking-time generator gets a seed different from the deal generator's, so bot pauses do
// not shift the deals a seed produces.
Table::Table(int id, const TableSettings& settings, TableHost& host, std::uint64_t seed)
    : id_(id), settings_(settings), host_(&host), rng_(seed), delayRng_(seed ^ kDelaySeedMix) {}

// Copies everything, generators and seats included, then points at the new host. The copy goes on
// exactly as the original would, but reports only to its own engine.
Table::Table(const Table& other, TableHost& host) : Table(other) {
    host_ = &host;
}

// Seats are offered only while waiting between hands; in any other phase there is no free seat,
// even an empty one.
int Table::FreeSeat() const {
    if (phase_ != Phase::Waiting) {
        return -1;
    }
    for (int s = 0; s < 4; ++s) {
        if (seats_[s].occupant == Occupant::Empty) {
            return s;
        }
    }
    return -1;
}

int Table::HumanCount() const {
    return static_cast<int>(
        std::count_if(seats_.begin(), seats_.end(), [](const Seat& s) { return s.Human(); }));
}

bool Table::AnyHuman() const {
    return std::any_of(seats_.begin(), seats_.end(), [](const Seat& s) { return s.Human(); });
}

void Table::Log(const std::string& line) {
    host_->Log("table " + std::to_string(id_) + ": " + line);
}

// A zero turn time means no waiting at all, so bots act at once too.
Millis Table::BotDelay() const {
    return settings_.turnSeconds == 0 ? 0 : settings_.botDelayMs;
}

// Example: mean 1000, delayRng_() % 801 = 250 gives permille 850 and 850 ms. Only tables with a
// human draw from delayRng_, so bot tables stay repeatable and exact.
Millis Table::ThinkingTime() {
    const Millis mean = BotDelay();
    if (mean == 0 || settings_.botTable) {
        return mean; // bot tables are measured, not watched
    }
    const auto spread = static_cast<std::uint64_t>(kThinkHighPermille - kThinkLowPermille + 1);
    const auto permille = kThinkLowPermille + static_cast<Millis>(delayRng_() % spread);
    return mean * permille / kPermille;
}

// A human gets the turn's seconds plus kClientGraceMs for the round trip, unless the seat is
// Lost() and no answer can come anyway. A seat the bot plays gets a thinking time instead.
Millis Table::TurnWait(int seat, int seconds) {
    const Seat& s = seats_[seat];
    if (s.BotPlays()) {
        return ThinkingTime();
    }
    Millis ms = static_cast<Millis>(seconds) * 1000;
    if (!s.Lost()) {
        ms += kClientGraceMs;
    }
    return ms;
}

// Bots get nothing. Every human message goes into the since-deal log, even when it is not
// delivered, so a takeover can rebuild the hand. A disconnected seat queues up to kReplayLimit
// messages for OnReconnected and then only sets missedOverflow. A taken-over seat queues nothing.
void Table::SendTo(int seat, const protocol::MessageBuffer& m) {
    Seat& s = seats_[seat];
    if (!s.Human()) {
        return;
    }
    KeepSinceDeal(s, m);
    if (s.conn != 0) {
        DeliverNow(seat, m);
    } else if (!s.takenOver) {
        // Kept for a reconnection, in a hand or between hands.
        if (s.missed.size() < kReplayLimit) {
            s.missed.push_back(m);
        } else {
            s.missedOverflow = true;
        }
    }
}

// A deal starts the log anew, so a running hand's log begins with its deal. Once the log
// overflows, MayTakeOver refuses the seat until the next deal clears the flag.
void Table::KeepSinceDeal(Seat& s, const protocol::MessageBuffer& m) {
    if (m.Type() == protocol::kTypeDeal) {
        s.sinceDeal.clear();
        s.sinceDealOverflow = false;
    }
    if (s.sinceDeal.size() < kReplayLimit) {
        s.sinceDeal.push_back(m);
    } else {
        s.sinceDealOverflow = true;
    }
}

// Deal tokens are recorded here, at delivery, not when a message is queued. dealTokensSent
// therefore lists only deals that reached a connection, the newest last, trimmed to
// kDealTokensKept. The account's lastDealToken feeds accountTokenAtSit when the account sits again
// anywhere.
void Table::DeliverNow(int seat, const protocol::MessageBuffer& m) {
    Seat& s = seats_[seat];
    host_->Deliver(s.conn, m);
    if (m.Type() == protocol::kTypeDeal) {
        // From now on the client's reconnection request carries this token.
        const std::uint32_t token = protocol::ReadDeal(m).dealToken;
        s.dealTokenHeld = token;
        s.dealTokensSent.push_back(token);
        if (s.dealTokensSent.size() > kDealTokensKept) {
            s.dealTokensSent.erase(s.dealTokensSent.begin());
        }
        host_->Account(s.account).lastDealToken = token;
    }
}

void Table::SendToHumans(const protocol::MessageBuffer& m, int except) {
    for (int s = 0; s < 4; ++s) {
        if (s != except) {
            SendTo(s, m);
        }
    }
}

// Coins, points and the record are read from the account at build time, so each call describes the
// current figures.
protocol::MessageBuffer Table::PlayerInfoFor(int recipient, int described) const {
    const Seat& s = seats_[described];
    const AccountRecord& a = host_->Account(s.account);
    protocol::PlayerInfoMessage info;
    info.seatByte = MaskOf(recipient);
    info.name = s.face.nickname;
    info.avatarId = s.face.avatarId;
    info.gender = s.face.gender;
    info.location = s.face.location;
    info.points = static_cast<double>(a.points);
    info.coins = static_cast<double>(a.coins);
    info.levelText = rules::LevelName(LevelForPoints(a.points));
    info.logins = a.logins;
    info.disconnects = a.disconnects;
    info.wins = a.wins;
    info.losses = a.losses;
    info.accountName = s.account;
    info.nameTag = s.face.nameTag;
    info.ready = s.ready;
    info.dialectNumber = 10;
    info.describedSeatMask = MaskOf(described);
    return protocol::BuildPlayerInfo(info);
}

// The seat is reset first, so nothing of an earlier occupant survives. If a seat is still empty,
// bots are due after botDelayMs; std::min keeps an earlier fill time already set.
void Table::SeatHuman(int seat, const std::string& account, ConnId conn, std::uint16_t token) {
    Seat& s = seats_[seat];
    s = Seat{};
    s.occupant = Occupant::Human;
    s.account = account;
    s.face = HumanFace(account);
    s.conn = conn;
    s.lastToken = token;
    s.accountTokenAtSit = host_->Account(account).lastDealToken;
    host_->Account(account).logins += 1;
    Log("seat " + std::to_string(seat) + " taken by " + account);

    // The newcomer first, describing itself, then everybody else to it;
    // the others learn of the newcomer.
    SendTo(seat, PlayerInfoFor(seat, seat));
    for (int other = 0; other < 4; ++other) {
        if (other != seat && seats_[other].occupant != Occupant::Empty) {
            SendTo(seat, PlayerInfoFor(seat, other));
            SendTo(other, PlayerInfoFor(other, seat));
        }
    }
    if (FreeSeat() >= 0) {
        fillAt_ = std::min(fillAt_, Now() + settings_.botDelayMs);
    }
    Recompute();
}

// `taken` is built anew for each seat, so it includes bots placed earlier in this same loop, and
// no two faces at the table share a nickname. Bots sit ready, and fillAt_ is cleared before
// TryStartHand so that no second fill is scheduled.
void Table::FillWithBots() {
    for (int s = 0; s < 4; ++s) {
        if (seats_[s].occupant != Occupant::Empty) {
            continue;
        }
        Seat& seat = seats_[s];
        seat = Seat{};
        seat.occupant = Occupant::Bot;
        seat.account = host_->NewBotAccount();
        std::vector<std::string> taken;
        for (const Seat& other : seats_) {
            if (&other != &seat && other.occupant != Occupant::Empty) {
                taken.push_back(other.face.nickname);
            }
        }
        seat.face = BotFace(seat.account, taken);
        seat.ready = true;
        Log("seat " + std::to_string(s) + " taken by bot " + seat.account);
        for (int h = 0; h < 4; ++h) {
            if (seats_[h].Human()) {
                SendTo(h, PlayerInfoFor(h, s));
            }
        }
    }
    fillAt_ = kNever;
    TryStartHand();
    Recompute();
}

// The ready state goes to the other humans only on the first call. TryStartHand runs on every
// call, so a repeated ready still lets a hand start.
void Table::OnReady(int seat) {
    Seat& s = seats_[seat];
    if (InHand() || phase_ == Phase::Closed) {
        Log("seat " + std::to_string(seat) + " ready during a hand: ignored");
        return;
    }
    if (!s.ready) {
        s.ready = true;
        Log("seat " + std::to_string(seat) + " ready");
        SendToHumans(protocol::BuildReadyState({1, s.account}), seat);
    }
    TryStartHand();
    Recompute();
}

// A seat leaving mid-hand is not freed: it stays taken over and marked leaving until the hand
// ends. If it is its turn, the deadline moves to one bot delay from now, so the bot answers
// without waiting out the turn.
void Table::OnLeave(int seat) {
    Seat& s = seats_[seat];
    if (InHand()) {
        Log("seat " + std::to_string(seat) + " leaves during the hand; the bot plays it out");
        s.leaving = true;
        s.takenOver = true;
        s.conn = 0;
        s.lostAt = Now();
        if (turn_ == seat) {
            turnDeadline_ = Now() + BotDelay();
        }
        Recompute();
        return;
    }
    Log("seat " + std::to_string(seat) + " leaves");
    FreeSeat(seat, true);
}

// In a hand, on the seat's own turn, the deadline is cut back to the bare turn time. The client
// grace added in TurnWait is not waited for.
void Table::OnConnectionLost(int seat) {
    Seat& s = seats_[seat];
    if (!s.Human()) {
        return;
    }
    host_->Account(s.account).disconnects += 1;
    // A blip between hands must not cost the seat any more than one in a
    // hand: the client comes back within seconds and asks for it.
    Log("seat " + std::to_string(seat) + " connection lost; kept for " +
        std::to_string(kReconnectWindowMs / 1000) + " s" + (InHand() ? " in the hand" : ""));
    s.conn = 0;
    s.lostAt = Now();
    if (InHand() && turn_ == seat && !s.BotPlays()) {
        // No client action can come now: the grace beyond its turn is not needed.
        turnDeadline_ = std::min(turnDeadline_, turnStarted_ + turnGiven_);
    }
    Recompute();
}

// dealsLost counts the newest deals the client never received. Example with tokens sent [A, B, C]:
// 0 expects C, 1 expects B, and 3 means no deal here arrived, so 0 or the account's token from
// before sitting is accepted. 4 is refused.
bool Table::DealTokenMatches(int seat, std::uint32_t dealToken, int dealsLost) const {
    const Seat& s = seats_[seat];
    const auto sent = static_cast<int>(s.dealTokensSent.size());
    if (dealsLost < 0 || (dealsLost > 0 && dealsLost > sent)) {
        return false;
    }
    if (dealsLost < sent) {
        return dealToken == s.dealTokensSent[static_cast<std::size_t>(sent - 1 - dealsLost)];
    }
    // No deal at this table reached the client: it holds 0 or the last
    // token its account received elsewhere.
    return dealToken == 0 || dealToken == s.accountTokenAtSit;
}

// The queue is swapped out before replaying. The replay uses DeliverNow rather than SendTo: the
// messages are already in the since-deal log, and going through SendTo would log them twice.
void Table::OnReconnected(int seat, ConnId conn, std::uint16_t token) {
    Seat& s = seats_[seat];
    s.conn = conn;
    s.lastToken = token;
    Log("seat " + std::to_string(seat) + " reconnected; replaying " +
        std::to_string(s.missed.size()) + " messages");
    std::vector<protocol::MessageBuffer> missed;
    missed.swap(s.missed);
    for (const auto& m : missed) {
        DeliverNow(seat, m);
    }
    Recompute();
}

bool Table::MayTakeOver(int seat) const {
    const Seat& s = seats_[seat];
    return phase_ != Phase::Closed && s.Lost() && !s.leaving && !s.sinceDealOverflow;
}

// `hand` is a copy because SendTo on the deal clears s.sinceDeal while the loop runs. The new
// client is told of the others only; they already know the account. A log that does not begin with
// a deal is not replayed.
void Table::OnTakenOver(int seat, ConnId conn, std::uint16_t token) {
    Seat& s = seats_[seat];
    s.conn = conn;
    s.lastToken = token;
    s.takenOver = false;
    // The new client starts from nothing: what the old one missed is
    // rebuilt below, and it holds no deal token until the deal comes again.
    s.missed.clear();
    s.missedOverflow = false;
    s.dealTokenHeld.reset();
    s.dealTokensSent.clear();
    s.accountTokenAtSit = 0;
    host_->Account(s.account).logins += 1;
    const std::vector<protocol::MessageBuffer> hand =
        InHand() ? s.sinceDeal : std::vector<protocol::MessageBuffer>{};
    Log("seat " + std::to_string(seat) + " taken over by a new login of " + s.account +
        "; sending the hand's " + std::to_string(hand.size()) + " messages");
    SendTo(seat, PlayerInfoFor(seat, seat));
    for (int other = 0; other < 4; ++other) {
        if (other != seat && seats_[other].occupant != Occupant::Empty) {
            SendTo(seat, PlayerInfoFor(seat, other));
        }
    }
    // Every seat sits through the whole hand, so the seat's log of a running
    // hand begins with its deal.
    if (!hand.empty() && hand.front().Type() == protocol::kTypeDeal) {
        for (const auto& m : hand) {
            SendTo(seat, m);
        }
    }
    Recompute();
}

// Account and connection are read before the reset. The departure goes out after it, so the
// leaving seat is not sent its own departure. A non-bot table left without humans closes, which
// also stops Advance; otherwise bots are due to fill the gap.
void Table::FreeSeat(int seat, bool tellOthers) {
    const std::string account = seats_[seat].account;
    const ConnId conn = seats_[seat].conn;
    const bool human = seats_[seat].Human();
    seats_[seat] = Seat{};
    if (tellOthers && !account.empty()) {
        protocol::DepartureMessage d;
        d.accountName = account;
        SendToHumans(protocol::BuildDeparture(d));
    }
    if (human) {
        host_->SeatFreed(id_, account, conn);
    }
    if (phase_ == Phase::Waiting) {
        if (!settings_.botTable && HumanCount() == 0) {
            Log("no players left; table closed");
            phase_ = Phase::Closed;
        } else {
            const Millis delay = settings_.botTable ? BotDelay() : settings_.botDelayMs;
            fillAt_ = std::min(fillAt_, Now() + delay);
        }
    }
    Recompute();
}

// The loop stops as soon as a freed seat closes the table.
void Table::FreeSeatsPastTheirGrace() {
    for (int s = 0; s < 4 && phase_ == Phase::Waiting; ++s) {
        const Seat& seat = seats_[s];
        if (seat.Lost() && !seat.takenOver && seat.lostAt + kReconnectWindowMs <= Now()) {
            Log("seat " + std::to_string(s) + " did not come back; freed");
            FreeSeat(s, true);
        }
    }
}

// Every human seat is reported to the host before the seats are cleared. wakeAt_ = kNever keeps
// Advance from doing anything more for this table.
void Table::Close(const std::string& notice) {
    if (phase_ == Phase::Closed) {
        return;
    }
    if (AnyHuman()) {
        SendToHumans(protocol::BuildTableClosed({notice}));
        Log("closed: " + notice);
    }
    for (int s = 0; s < 4; ++s) {
        if (seats_[s].Human()) {
            host_->SeatFreed(id_, seats_[s].account, seats_[s].conn);
        }
        seats_[s] = Seat{};
    }
    phase_ = Phase::Closed;
    wakeAt_ = kNever;
}

// The wake time is the earliest of everything pending in the phase: the fill, bots still to get
// ready, and reconnection windows ending. In a hand it is the turn deadline and windows ending. A
// closed table never wakes.
void Table::Recompute() {
    Millis wake = kNever;
    switch (phase_) {
    case Phase::Waiting:
        wake = fillAt_;
        for (const Seat& s : seats_) {
            if (s.occupant == Occupant::Bot && !s.ready) {
                wake = std::min(wake, s.readyAt);
            }
            if (s.Lost() && !s.takenOver) {
                wake = std::min(wake, s.lostAt + kReconnectWindowMs);
            }
        }
        break;
    case Phase::Bidding:
    case Phase::Playing:
        wake = turnDeadline_;
        for (const Seat& s : seats_) {
            if (s.Lost() && !s.takenOver) {
                wake = std::min(wake, s.lostAt + kReconnectWindowMs);
            }
        }
        break;
    case Phase::Closed:
        break;
    }
    wakeAt_ = wake;
}

// Each pass handles one due moment and then recomputes wakeAt_, so work due at the same time runs
// within one call.
void Table::Advance() {
    // Bounded, so one table cannot starve the others; the host calls again.
    for (int step = 0; step < 4096; ++step) {
        const Millis now = Now();
        if (wakeAt_ > now) {
            return;
        }
        switch (phase_) {
        case Phase::Waiting:
            FreeSeatsPastTheirGrace();
            if (phase_ == Phase::Closed) {
                return;
            }
            if (fillAt_ <= now) {
                FillWithBots();
            }
            for (int s = 0; s < 4; ++s) {
                Seat& seat = seats_[s];
                if (seat.occupant == Occupant::Bot && !seat.ready && seat.readyAt <= now) {
                    seat.ready = true;
                    seat.readyAt = kNever;
                    if (AnyHuman()) {
                        SendToHumans(protocol::BuildReadyState({1, seat.account}), s);
                    }
                }
            }
            TryStartHand();
            break;
        case Phase::Bidding:
        case Phase::Playing:
            for (int s = 0; s < 4; ++s) {
                Seat& seat = seats_[s];
                // In a hand a seat whose window has ended is not freed: the bot plays it to the
                // end. If it holds the turn, the deadline is moved to now so it acts in this same
                // pass.
                if (seat.Lost() && !seat.takenOver && seat.lostAt + kReconnectWindowMs <= now) {
                    seat.takenOver = true;
                    Log("seat " + std::to_string(s) + " did not come back; the bot plays it");
                    if (turn_ == s) {
                        turnDeadline_ = now;
                    }
                }
            }
            // The deadline is cleared before ActForSeat, so a wake time after the action comes
            // only from what the action schedules.
            if (turnDeadline_ <= now) {
                turnDeadline_ = kNever;
                ActForSeat(turn_);
            }
            break;
        case Phase::Closed:
            return;
        }
        Recompute();
    }
}

} // namespace kesto::server
