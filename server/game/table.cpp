#include "server/game/table.h"

#include "core/protocol/messages/bidding_messages.h"
#include "core/protocol/messages/coin_change.h"
#include "core/protocol/messages/deal_message.h"
#include "core/protocol/messages/end_of_hand.h"
#include "core/protocol/messages/play_result.h"
#include "core/protocol/messages/player_info.h"
#include "core/protocol/messages/ready_state.h"
#include "core/protocol/messages/session_messages.h"
#include "core/rules/settlement_text.h"
#include "server/game/bot.h"

#include <algorithm>

namespace kesto::server {
namespace {

std::uint8_t MaskOf(int seat) {
    return seat < 0 ? 0 : static_cast<std::uint8_t>(1u << seat);
}

bool IsBombClass(HandType t) {
    return t == HandType::Bomb || t == HandType::FoursPair || t == HandType::FoursTriple;
}

std::string PlayText(const CheckedPlay& p) {
    std::string text = "type " + std::to_string(static_cast<int>(p.type)) + " ranks";
    for (auto r : p.ranks) {
        text += " " + std::to_string(r);
    }
    return text;
}

} // namespace

Table::Table(int id, const TableSettings& settings, TableHost& host, std::uint64_t seed)
    : id_(id), settings_(settings), host_(host), rng_(seed) {}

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
    host_.Log("table " + std::to_string(id_) + ": " + line);
}

Millis Table::BotDelay() const {
    return settings_.turnSeconds == 0 ? 0 : settings_.botDelayMs;
}

Millis Table::TurnWait(int seat, int seconds) const {
    const Seat& s = seats_[seat];
    if (s.BotPlays()) {
        return BotDelay();
    }
    Millis ms = static_cast<Millis>(seconds) * 1000;
    if (!s.Lost()) {
        ms += kClientGraceMs;
    }
    return ms;
}

void Table::SendTo(int seat, const protocol::MessageBuffer& m) {
    Seat& s = seats_[seat];
    if (!s.Human()) {
        return;
    }
    if (s.conn != 0) {
        host_.Deliver(s.conn, m);
    } else if (InHand()) {
        if (s.missed.size() < kReplayLimit) {
            s.missed.push_back(m);
        } else {
            s.missedOverflow = true;
        }
    }
}

void Table::SendToHumans(const protocol::MessageBuffer& m, int except) {
    for (int s = 0; s < 4; ++s) {
        if (s != except) {
            SendTo(s, m);
        }
    }
}

protocol::MessageBuffer Table::PlayerInfoFor(int recipient, int described) const {
    const Seat& s = seats_[described];
    const AccountRecord& a = host_.Account(s.account);
    protocol::PlayerInfoMessage info;
    info.seatByte = MaskOf(recipient);
    info.name = s.account;
    info.avatarId = "m1";
    info.points = static_cast<double>(a.points);
    info.coins = static_cast<double>(a.coins);
    info.levelText = rules::LevelName(LevelForPoints(a.points));
    info.logins = a.logins;
    info.disconnects = a.disconnects;
    info.wins = a.wins;
    info.losses = a.losses;
    info.accountName = s.account;
    info.ready = s.ready;
    info.dialectNumber = 10;
    info.describedSeatMask = MaskOf(described);
    return protocol::BuildPlayerInfo(info);
}

void Table::SeatHuman(int seat, const std::string& account, ConnId conn, std::uint16_t token) {
    Seat& s = seats_[seat];
    s = Seat{};
    s.occupant = Occupant::Human;
    s.account = account;
    s.conn = conn;
    s.lastToken = token;
    host_.Account(account).logins += 1;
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

void Table::FillWithBots() {
    for (int s = 0; s < 4; ++s) {
        if (seats_[s].occupant != Occupant::Empty) {
            continue;
        }
        Seat& seat = seats_[s];
        seat = Seat{};
        seat.occupant = Occupant::Bot;
        seat.account = host_.NewBotAccount();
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

void Table::OnConnectionLost(int seat) {
    Seat& s = seats_[seat];
    if (!s.Human()) {
        return;
    }
    host_.Account(s.account).disconnects += 1;
    if (!InHand()) {
        Log("seat " + std::to_string(seat) + " connection lost between hands");
        FreeSeat(seat, true);
        return;
    }
    Log("seat " + std::to_string(seat) + " connection lost; kept for the hand");
    s.conn = 0;
    s.lostAt = Now();
    if (turn_ == seat && !s.BotPlays()) {
        // No client action can come now: the grace beyond its turn is not needed.
        turnDeadline_ = std::min(turnDeadline_, turnStarted_ + turnGiven_);
    }
    Recompute();
}

void Table::OnReconnected(int seat, ConnId conn, std::uint16_t token) {
    Seat& s = seats_[seat];
    s.conn = conn;
    s.lastToken = token;
    Log("seat " + std::to_string(seat) + " reconnected; replaying " +
        std::to_string(s.missed.size()) + " messages");
    std::vector<protocol::MessageBuffer> missed;
    missed.swap(s.missed);
    for (const auto& m : missed) {
        host_.Deliver(conn, m);
    }
    Recompute();
}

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
        host_.SeatFreed(id_, account, conn);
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

void Table::TryStartHand() {
    if (phase_ != Phase::Waiting) {
        return;
    }
    for (const Seat& s : seats_) {
        if (s.occupant == Occupant::Empty || !s.ready) {
            return;
        }
    }
    if (TakeOutShortOfCoins()) {
        return;
    }
    StartHand();
}

bool Table::TakeOutShortOfCoins() {
    std::uint8_t shortMasks = 0;
    for (int s = 0; s < 4; ++s) {
        AccountRecord& a = host_.Account(seats_[s].account);
        if (a.coins >= static_cast<std::int64_t>(settings_.baseStake)) {
            continue;
        }
        if (seats_[s].occupant == Occupant::Bot) {
            // The house tops a bot up to the start coins and says so.
            const std::int64_t grant = host_.GrantBotCoins(seats_[s].account);
            Log("bot " + seats_[s].account + " topped up by " + std::to_string(grant));
            if (AnyHuman() && grant > 0) {
                protocol::CoinChangeMessage change;
                change.magnitude = static_cast<std::uint64_t>(grant);
                change.accountName = seats_[s].account;
                SendToHumans(protocol::BuildOtherCoinChange(change));
            }
            continue;
        }
        shortMasks |= MaskOf(s);
    }
    if (shortMasks == 0) {
        return false;
    }
    protocol::TableStatusMessage shortage;
    shortage.subKind = protocol::kCoinShortage;
    shortage.seatByte = shortMasks;
    SendToHumans(protocol::BuildTableStatus(shortage));
    for (int s = 0; s < 4; ++s) {
        if (shortMasks & MaskOf(s)) {
            Log("seat " + std::to_string(s) + " (" + seats_[s].account +
                ") short of coins; leaves");
            FreeSeat(s, true);
        }
    }
    return true;
}

void Table::StartHand() {
    deal_ = DealHand(rng_);
    dealt_ = deal_.hands;
    banker_ = -1;
    bombs_ = 0;
    passes_ = 0;
    tablePlay_ = TablePlay{};
    tablePlayer_ = -1;
    phase_ = Phase::Bidding;
    for (int s = 0; s < 4; ++s) {
        Seat& seat = seats_[s];
        seat.hand = deal_.hands[s];
        seat.missed.clear();
        seat.missedOverflow = false;
        seat.ready = false;
        seat.readyAt = kNever;
    }
    if (settings_.botTable == false || AnyHuman()) {
        Log("hand " + std::to_string(handsPlayed_ + 1) + " dealt, wild rank " +
            std::to_string(deal_.wildRank));
    }
    for (int s = 0; s < 4; ++s) {
        if (!seats_[s].Human()) {
            continue;
        }
        protocol::DealMessage d;
        d.seatMask = MaskOf(s);
        d.wildReference = WildReference(deal_.wildRank);
        for (CardValue c : deal_.hands[s]) {
            d.cards.push_back(c);
        }
        d.bottomCards = deal_.bottom;
        d.dealToken = deal_.token;
        SendTo(s, protocol::BuildDeal(d));
    }
    bidding_.emplace(handsPlayed_ % 4);
    if (AnyHuman()) {
        protocol::BidStateMessage first;
        first.bidKind = protocol::kBidCall;
        first.nextBidderByte = MaskOf(bidding_->Current()->seat);
        SendToHumans(protocol::BuildBidState(first));
    }
    AskNextBidder();
}

void Table::AskNextBidder() {
    turn_ = bidding_->Current()->seat;
    turnStarted_ = Now();
    turnGiven_ = static_cast<Millis>(settings_.bidSeconds) * 1000;
    turnDeadline_ = Now() + TurnWait(turn_, settings_.bidSeconds);
    Recompute();
}

void Table::OnBid(int seat, bool bid) {
    if (phase_ != Phase::Bidding || seat != turn_) {
        Log("seat " + std::to_string(seat) + " bid out of turn: ignored");
        return;
    }
    const BidOffer offer = bidding_->Answer(bid);
    const auto next = bidding_->Current();
    if (AnyHuman()) {
        protocol::BidStateMessage state;
        state.actingSeatMask = MaskOf(seat);
        state.bidByte = bid ? 1 : 0;
        state.bidKind = static_cast<std::uint8_t>(next ? next->kind : offer.kind);
        state.nextBidderByte = next ? MaskOf(next->seat) : 0;
        SendToHumans(protocol::BuildBidState(state));
        Log("seat " + std::to_string(seat) + (bid ? " bids" : " passes") + " (kind " +
            std::to_string(static_cast<int>(offer.kind)) + ")");
    }
    if (next) {
        AskNextBidder();
    } else {
        FinishBidding();
    }
}

void Table::FinishBidding() {
    banker_ = bidding_->Banker();
    if (AnyHuman()) {
        protocol::BankerMessage b;
        b.bankerByte = MaskOf(banker_);
        b.bottomCards = deal_.bottom;
        SendToHumans(protocol::BuildBanker(b));
        Log("banker is seat " + std::to_string(banker_) + ", doublings " +
            std::to_string(bidding_->Doublings()));
    }
    seats_[banker_].hand.push_back(deal_.bottom[0]);
    seats_[banker_].hand.push_back(deal_.bottom[1]);
    phase_ = Phase::Playing;
    tablePlay_ = TablePlay{};
    tablePlayer_ = -1;
    passes_ = 0;
    SendPlayResult(banker_, nullptr, true, banker_);
    BeginTurn(banker_);
}

void Table::BeginTurn(int seat) {
    turn_ = seat;
    const int given = settings_.turnSeconds < 2 ? 20 : settings_.turnSeconds;
    turnStarted_ = Now();
    turnGiven_ = static_cast<Millis>(given) * 1000;
    turnDeadline_ = Now() + TurnWait(seat, given);
    Recompute();
}

void Table::ActForSeat(int seat) {
    Seat& s = seats_[seat];
    if (phase_ == Phase::Bidding) {
        bool bid = false;
        if (s.BotPlays()) {
            bid = BotWantsToBid(s.hand, bidding_->Current()->kind, rng_);
        } else {
            Log("seat " + std::to_string(seat) + " bid timed out: pass");
        }
        OnBid(seat, bid);
        return;
    }
    protocol::PlayMessage m;
    if (s.BotPlays()) {
        BotView view;
        view.seat = seat;
        view.banker = banker_;
        view.hand = s.hand;
        view.table = tablePlay_;
        view.tablePlayer = tablePlayer_;
        for (int k = 0; k < 4; ++k) {
            view.cardCounts[k] = static_cast<int>(seats_[k].hand.size());
        }
        m = ChooseBotPlay(view);
    } else {
        Log("seat " + std::to_string(seat) + " turn timed out");
        m = tablePlay_.type == HandType::None ? LowestSingle(MaskOf(seat), s.hand)
                                              : protocol::PlayMessage{};
        m.seatMask = MaskOf(seat);
    }
    HandlePlay(seat, m);
}

void Table::OnPlay(int seat, const protocol::PlayMessage& play) {
    if (phase_ != Phase::Playing || seat != turn_) {
        Log("seat " + std::to_string(seat) + " played out of turn: ignored");
        return;
    }
    HandlePlay(seat, play);
}

void Table::HandlePlay(int seat, const protocol::PlayMessage& m) {
    Seat& s = seats_[seat];
    const bool lead = tablePlay_.type == HandType::None;
    if (m.action == protocol::PlayAction::Pass && !lead) {
        ApplyPass(seat);
        return;
    }
    PlayCheck check = CheckPlay(m, s.hand, tablePlay_);
    if (check.ok()) {
        ApplyPlay(seat, check.play);
        return;
    }
    ++illegalPlays_;
    host_.IllegalPlay(id_, seat, check.fault);
    Log("seat " + std::to_string(seat) + " illegal play (" +
        std::string(DescribePlayFault(check.fault)) + "): counted as " +
        (lead ? "its lowest single" : "a pass"));
    if (!lead) {
        ApplyPass(seat);
        return;
    }
    PlayCheck single = CheckPlay(LowestSingle(MaskOf(seat), s.hand), s.hand, tablePlay_);
    ApplyPlay(seat, single.play);
}

void Table::ApplyPass(int seat) {
    host_.PlayApplied({id_, seat, tablePlay_, CheckedPlay{}});
    ++passes_;
    if (passes_ >= 3) {
        // Nobody beat it: the last player leads a new trick.
        const int leader = tablePlayer_;
        tablePlay_ = TablePlay{};
        passes_ = 0;
        SendPlayResult(seat, nullptr, true, leader);
        BeginTurn(leader);
        return;
    }
    const int next = (seat + 1) & 3;
    SendPlayResult(seat, nullptr, false, next);
    BeginTurn(next);
}

void Table::ApplyPlay(int seat, const CheckedPlay& play) {
    host_.PlayApplied({id_, seat, tablePlay_, play});
    auto& hand = seats_[seat].hand;
    for (CardValue c : play.cards) {
        const auto id = rules::CardIdOf(c);
        hand.erase(std::remove_if(hand.begin(), hand.end(),
                                  [id](CardValue h) { return rules::CardIdOf(h) == id; }),
                   hand.end());
    }
    if (IsBombClass(play.type)) {
        ++bombs_;
    }
    tablePlay_.type = play.type;
    tablePlay_.ranks = play.ranks;
    tablePlayer_ = seat;
    passes_ = 0;
    if (AnyHuman()) {
        Log("seat " + std::to_string(seat) + " plays " + PlayText(play));
    }
    if (hand.empty()) {
        SendPlayResult(seat, &play, false, -1);
        EndHand(seat);
        return;
    }
    const int next = (seat + 1) & 3;
    SendPlayResult(seat, &play, false, next);
    BeginTurn(next);
}

void Table::SendPlayResult(int actor, const CheckedPlay* play, bool newTrick, int next) {
    if (!AnyHuman()) {
        return;
    }
    protocol::PlayResultMessage r;
    r.actingSeatMask = MaskOf(actor);
    r.nextSeatByte = MaskOf(next);
    r.newTrick = newTrick;
    if (play != nullptr) {
        r.handType = static_cast<std::uint8_t>(play->type);
        for (CardValue c : play->cards) {
            r.played.push_back(c);
        }
    }
    r.turnSecondsByte = static_cast<std::uint8_t>(std::clamp(settings_.turnSeconds, 0, 255));
    SendToHumans(protocol::BuildPlayResult(r));
}

void Table::EndHand(int winner) {
    HandRecord record;
    record.tableId = id_;
    record.handNumber = handsPlayed_ + 1;
    record.dealt = dealt_;
    record.bottom = deal_.bottom;
    record.banker = banker_;
    record.winner = winner;
    record.bombs = bombs_;
    record.doublings = bidding_->Doublings() + bombs_;

    SettlementInput in;
    in.baseStake = settings_.baseStake;
    in.banker = banker_;
    in.winner = winner;
    in.doublings = record.doublings;
    for (int s = 0; s < 4; ++s) {
        record.accounts[s] = seats_[s].account;
        in.coins[s] = host_.Account(seats_[s].account).coins;
        record.coinsBefore[s] = in.coins[s];
    }
    record.settlement = SettleHand(in);

    protocol::EndOfHand eoh;
    eoh.baseStake = settings_.baseStake;
    eoh.currency = protocol::kCurrencyCoins;
    eoh.callDoubling = bidding_->Called();
    int block = 0;
    for (int s = 0; s < 4; ++s) {
        if (s == winner) {
            continue;
        }
        eoh.remaining[block].seatMask = MaskOf(s);
        eoh.remaining[block].SetCards(seats_[s].hand);
        ++block;
    }
    for (int s = 0; s < 4; ++s) {
        const SettlementRow& row = record.settlement.rows[s];
        AccountRecord& a = host_.Account(seats_[s].account);
        a.coins += row.finalScore;
        a.points += row.finalScore;
        if (a.points < 0) {
            a.points = 1; // the client shows points the same way
        }
        if (row.subtotal > 0) {
            ++a.wins;
        } else if (row.subtotal < 0) {
            ++a.losses;
        }
        record.coinsAfter[s] = a.coins;
        auto& out = eoh.rows[s];
        out.seatMask = MaskOf(s);
        out.subtotal = protocol::SettlementAmount::Of(row.subtotal);
        out.finalScore = protocol::SettlementAmount::Of(row.finalScore);
        out.capCode = row.capCode;
        out.level = LevelForPoints(a.points);
        out.doublingCode = bidding_->DoublingCodes()[s];
    }
    if (AnyHuman()) {
        eoh.SetNoteText("恭喜获胜");
        SendToHumans(protocol::BuildEndOfHand(eoh));
        std::string line = "hand " + std::to_string(record.handNumber) + " won by seat " +
                           std::to_string(winner) + ", banker " + std::to_string(banker_) +
                           ", unit " + std::to_string(record.settlement.unit) + ", scores";
        for (const auto& row : record.settlement.rows) {
            line += " " + std::to_string(row.finalScore);
        }
        Log(line);
    }
    ++handsPlayed_;
    host_.HandFinished(record);
    AfterHand();
}

void Table::AfterHand() {
    phase_ = Phase::Waiting;
    turn_ = -1;
    turnDeadline_ = kNever;
    bidding_.reset();
    for (int s = 0; s < 4; ++s) {
        Seat& seat = seats_[s];
        seat.hand.clear();
        seat.missed.clear();
        seat.ready = false;
        if (seat.Human() && (seat.conn == 0 || seat.leaving)) {
            Log("seat " + std::to_string(s) + " freed after the hand");
            FreeSeat(s, true);
            if (phase_ == Phase::Closed) {
                return;
            }
            continue;
        }
        if (seat.occupant == Occupant::Bot) {
            seat.readyAt = Now() + BotDelay();
        }
    }
    if (settings_.handLimit > 0 && handsPlayed_ >= settings_.handLimit) {
        Close("本桌牌局已结束，谢谢参与！");
        return;
    }
    Recompute();
}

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
            host_.SeatFreed(id_, seats_[s].account, seats_[s].conn);
        }
        seats_[s] = Seat{};
    }
    phase_ = Phase::Closed;
    wakeAt_ = kNever;
}

void Table::Recompute() {
    Millis wake = kNever;
    switch (phase_) {
    case Phase::Waiting:
        wake = fillAt_;
        for (const Seat& s : seats_) {
            if (s.occupant == Occupant::Bot && !s.ready) {
                wake = std::min(wake, s.readyAt);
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

void Table::Advance() {
    // Bounded, so one table cannot starve the others; the host calls again.
    for (int step = 0; step < 4096; ++step) {
        const Millis now = Now();
        if (wakeAt_ > now) {
            return;
        }
        switch (phase_) {
        case Phase::Waiting:
            if (fillAt_ <= now) {
                FillWithBots();
            }
            for (int s = 0; s < 4; ++s) {
                Seat& seat = seats_[s];
                if (seat.occupant == Occupant::Bot && !seat.ready && seat.readyAt <= now) {
                    seat.ready = true;
                    seat.readyAt = kNever;
                    if (AnyHuman())
                        SendToHumans(protocol::BuildReadyState({1, seat.account}), s);
                }
            }
            TryStartHand();
            break;
        case Phase::Bidding:
        case Phase::Playing:
            for (int s = 0; s < 4; ++s) {
                Seat& seat = seats_[s];
                if (seat.Lost() && !seat.takenOver && seat.lostAt + kReconnectWindowMs <= now) {
                    seat.takenOver = true;
                    Log("seat " + std::to_string(s) + " did not come back; the bot plays it");
                    if (turn_ == s) {
                        turnDeadline_ = now;
                    }
                }
            }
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
