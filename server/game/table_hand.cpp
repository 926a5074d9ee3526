// The course of one hand at a table: the deal, the bidding, the play with its
// checks and time-outs, and the settlement.

#include "core/protocol/messages/bidding_messages.h"
#include "core/protocol/messages/coin_change.h"
#include "core/protocol/messages/deal_message.h"
#include "core/protocol/messages/end_of_hand.h"
#include "core/protocol/messages/play_result.h"
#include "core/protocol/messages/ready_state.h"
#include "core/protocol/messages/session_messages.h"
#include "server/game/bot.h"
#include "server/game/table.h"

#include <algorithm>

namespace kesto::server {

namespace {

std::string PlayText(const CheckedPlay& p) {
    std::string text = "type " + std::to_string(static_cast<int>(p.type)) + " ranks";
    for (auto r : p.ranks) {
        text += " " + std::to_string(r);
    }
    return text;
}

} // namespace

// A hand starts only from Waiting, with all four seats taken and each marked ready. A single empty
// or unready seat leaves the table waiting until a later call.
void Table::TryStartHand() {
    if (phase_ != Phase::Waiting) {
        return;
    }
    for (const Seat& s : seats_) {
        if (s.occupant == Occupant::Empty || !s.ready) {
            return;
        }
    }
    // When a human is short of coins, that seat is freed and the table is no longer full, so no
    // hand is dealt. A short bot is topped up and does not block the start.
    if (TakeOutShortOfCoins()) {
        return;
    }
    StartHand();
}

bool Table::TakeOutShortOfCoins() {
    // Collects the short human seats as one mask. For example, seats 1 and 3 short gives 0b1010,
    // which is 10.
    std::uint8_t shortMasks = 0;
    for (int s = 0; s < 4; ++s) {
        AccountRecord& a = host_->Account(seats_[s].account);
        // A seat needs at least the base stake to play. The comparison is done in signed 64 bits,
        // so negative coins also count as short.
        if (a.coins >= static_cast<std::int64_t>(settings_.baseStake)) {
            continue;
        }
        if (seats_[s].occupant == Occupant::Bot) {
            // The house tops a bot up to the start coins and says so.
            const std::int64_t grant = host_->GrantBotCoins(seats_[s].account);
            Log("bot " + seats_[s].account + " topped up by " + std::to_string(grant));
            // The humans are told of a bot's top-up only when the grant actually added coins.
            if (AnyHuman() && grant > 0) {
                protocol::CoinChangeMessage change;
                change.magnitude = static_cast<std::uint64_t>(grant);
                change.accountName = seats_[s].account;
                SendToHumans(protocol::BuildOtherCoinChange(change));
            }
            continue;
        }
        // Any seat that is not a bot lands here, including a human seat taken over by the bot
        // strategy.
        shortMasks |= MaskOf(s);
    }
    if (shortMasks == 0) {
        return false;
    }
    protocol::TableStatusMessage shortage;
    shortage.subKind = protocol::kCoinShortage;
    shortage.seatByte = shortMasks;
    // The shortage notice goes out before any seat is freed, so the short players' own clients
    // receive it too.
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
    // The deal draws from rng_, but its token comes from the host, so a reconnection token cannot
    // be derived from the seed.
    deal_ = DealHand(rng_);
    deal_.token = host_->NewDealToken();
    // Keeps the thirteen cards each seat was dealt for the hand record. seat.hand changes later,
    // when the banker takes the bottom and as cards are played.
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
        // Readiness is cleared at the deal, so every seat must become ready again before the next
        // hand.
        seat.ready = false;
        seat.readyAt = kNever;
    }
    if (AnyHuman()) {
        Log("hand " + std::to_string(handsPlayed_ + 1) + " dealt, wild rank " +
            std::to_string(deal_.wildRank));
    }
    // Only human seats are sent their deal. Bots read their cards from seat.hand.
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
        d.baseStake = settings_.baseStake;
        SendTo(s, protocol::BuildDeal(d));
    }
    // The first bidder rotates with the hand count. For example, the sixth hand (handsPlayed_ is
    // 5) opens with seat 1.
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
    // turnGiven_ is the length the client is told. turnDeadline_ comes from TurnWait and can be
    // later than that for a seat with a client.
    turnGiven_ = static_cast<Millis>(settings_.bidSeconds) * 1000;
    turnDeadline_ = Now() + TurnWait(turn_, settings_.bidSeconds);
    Recompute();
}

void Table::OnBid(int seat, bool bid) {
    // A late bid, for example one arriving after a time-out already answered for the seat, fails
    // the turn check and is dropped.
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
        // While bidding continues, the message carries the next question's kind and bidder. Once
        // bidding is over, it carries the kind of the answered offer and a next-bidder byte of 0.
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
    // The banker gets the two bottom cards only after the banker message has gone out. This gives
    // the banker fifteen cards against the others' thirteen.
    seats_[banker_].hand.push_back(deal_.bottom[0]);
    seats_[banker_].hand.push_back(deal_.bottom[1]);
    phase_ = Phase::Playing;
    tablePlay_ = TablePlay{};
    tablePlayer_ = -1;
    passes_ = 0;
    // A new-trick result naming the banker as both actor and next seat tells the clients that the
    // banker leads.
    SendPlayResult(banker_, nullptr, true, banker_);
    BeginTurn(banker_);
}

void Table::BeginTurn(int seat) {
    turn_ = seat;
    // A turn setting below 2 seconds falls back to 20. For example, a setting of 1 gives a
    // turnGiven_ of 20000 ms.
    const int given = settings_.turnSeconds < 2 ? 20 : settings_.turnSeconds;
    turnStarted_ = Now();
    turnGiven_ = static_cast<Millis>(given) * 1000;
    turnDeadline_ = Now() + TurnWait(seat, given);
    Recompute();
}

// Called when the seat's deadline is due. A bot chooses its move; a human seat that did not act
// gets the time-out move.
void Table::ActForSeat(int seat) {
    Seat& s = seats_[seat];
    if (phase_ == Phase::Bidding) {
        bool bid = false;
        if (s.BotPlays()) {
            bid = BotWantsToBid(s.hand, bidding_->Current()->kind, rng_, settings_.botPolicy);
        } else {
            // A timed-out human never bids; it passes.
            Log("seat " + std::to_string(seat) + " bid timed out: pass");
        }
        // The move goes through OnBid, the same path as a client's bid, so the state messages and
        // turn order stay the same.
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
            // The bot sees only how many cards each seat holds, not the cards themselves.
            view.cardCounts[k] = static_cast<int>(seats_[k].hand.size());
        }
        m = ChooseBotPlay(view, rng_, settings_.botPolicy);
    } else {
        Log("seat " + std::to_string(seat) + " turn timed out");
        // A timed-out seat that must lead plays its lowest single. With a play on the table, it
        // sends an empty play.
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
    // A pass is taken as it is only when something is on the table. A pass while leading goes on
    // to the check like any other play.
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
    host_->IllegalPlay(id_, seat, check.fault);
    Log("seat " + std::to_string(seat) + " illegal play (" +
        std::string(DescribePlayFault(check.fault)) + "): counted as " +
        (lead ? "its lowest single" : "a pass"));
    // An illegal play is never rejected back to the client. When following it becomes a pass, and
    // when leading it becomes the seat's lowest single.
    if (!lead) {
        ApplyPass(seat);
        return;
    }
    // The lowest single is checked against the seat's own hand. Its checked play is what gets
    // applied.
    PlayCheck single = CheckPlay(LowestSingle(MaskOf(seat), s.hand), s.hand, tablePlay_);
    ApplyPlay(seat, single.play);
}

void Table::ApplyPass(int seat) {
    // The host gets the play to beat before the pass changes any state.
    host_->PlayApplied({id_, seat, tablePlay_, CheckedPlay{}});
    ++passes_;
    // Three passes in a row after a play mean nobody beat it. For example, seat 2 plays and seats
    // 3, 0 and 1 pass, so seat 2 leads the next trick.
    if (passes_ >= 3) {
        // Nobody beat it: the last player leads a new trick.
        const int leader = tablePlayer_;
        tablePlay_ = TablePlay{};
        passes_ = 0;
        SendPlayResult(seat, nullptr, true, leader);
        BeginTurn(leader);
        return;
    }
    // Turns go round in seat order; the & 3 wraps seat 3 around to seat 0.
    const int next = (seat + 1) & 3;
    SendPlayResult(seat, nullptr, false, next);
    BeginTurn(next);
}

void Table::ApplyPlay(int seat, const CheckedPlay& play) {
    host_->PlayApplied({id_, seat, tablePlay_, play});
    auto& hand = seats_[seat].hand;
    // Each played card is removed by its card id. remove_if drops every hand card with that id.
    for (CardValue c : play.cards) {
        const auto id = rules::CardIdOf(c);
        hand.erase(std::remove_if(hand.begin(), hand.end(),
                                  [id](CardValue h) { return rules::CardIdOf(h) == id; }),
                   hand.end());
    }
    // Bombs are counted here and later added to the hand's doublings.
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
    // The first seat to empty its hand wins. The result names no next seat, since MaskOf(-1) is 0,
    // and the hand ends at once.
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
    // At a table with no humans, no play result is built at all.
    if (!AnyHuman()) {
        return;
    }
    protocol::PlayResultMessage r;
    r.actingSeatMask = MaskOf(actor);
    r.nextSeatByte = MaskOf(next);
    r.newTrick = newTrick;
    // With no play, for a pass or a new-trick notice, the result carries no hand type and no
    // cards.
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
    // Doublings are the bidding's doublings plus one per bomb. For example, 1 and 2 bombs give 3.
    record.doublings = bidding_->Doublings() + bombs_;

    SettlementInput in;
    in.baseStake = settings_.baseStake;
    in.banker = banker_;
    in.winner = winner;
    in.doublings = record.doublings;
    for (int s = 0; s < 4; ++s) {
        record.accounts[s] = seats_[s].account;
        // The coins are read before the settlement, so SettleHand works from the balances as they
        // were during the hand.
        in.coins[s] = host_->Account(seats_[s].account).coins;
        record.coinsBefore[s] = in.coins[s];
    }
    record.settlement = SettleHand(in);

    protocol::EndOfHand eoh;
    eoh.baseStake = settings_.baseStake;
    eoh.currency = protocol::kCurrencyCoins;
    eoh.callDoubling = bidding_->Called();
    int block = 0;
    // The remaining-card blocks list the three non-winners in seat order. For example, with winner
    // 1, blocks 0, 1 and 2 hold seats 0, 2 and 3.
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
        AccountRecord& a = host_->Account(seats_[s].account);
        // The final score changes both coins and points. Points that fall below zero are set to 1.
        a.coins += row.finalScore;
        a.points += row.finalScore;
        if (a.points < 0) {
            a.points = 1; // the client shows points the same way
        }
        // Wins and losses follow the subtotal's sign; a subtotal of zero counts as neither.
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
        // The host is told before the end-of-hand message is sent, so whatever it sends reaches
        // the clients first.
        host_->HandEnding(record);
        SendToHumans(protocol::BuildEndOfHand(eoh));
        std::string line = "hand " + std::to_string(record.handNumber) + " won by seat " +
                           std::to_string(winner) + ", banker " + std::to_string(banker_) +
                           ", unit " + std::to_string(record.settlement.unit) + ", scores";
        for (const auto& row : record.settlement.rows) {
            line += " " + std::to_string(row.finalScore);
        }
        Log(line);
    }
    // The hand count rises only after the record, numbered handsPlayed_ + 1, is built. The host's
    // HandFinished is called whether or not any human sits.
    ++handsPlayed_;
    host_->HandFinished(record);
    AfterHand();
}

void Table::AfterHand() {
    // The phase is set back to Waiting before any seat is freed.
    phase_ = Phase::Waiting;
    turn_ = -1;
    turnDeadline_ = kNever;
    bidding_.reset();
    for (int s = 0; s < 4; ++s) {
        Seat& seat = seats_[s];
        seat.hand.clear();
        seat.ready = false;
        // A seat still within its reconnection grace stays, with what it
        // missed; one that left or whose grace ran out in the hand goes.
        if (seat.Human() && (seat.leaving || seat.takenOver)) {
            Log("seat " + std::to_string(s) + " freed after the hand");
            FreeSeat(s, true);
            // Freeing a seat can close the table. In that case the loop stops, leaving the
            // remaining seats as they are.
            if (phase_ == Phase::Closed) {
                return;
            }
            continue;
        }
        if (seat.occupant == Occupant::Bot) {
            // Bots become ready again after the bot delay. Humans must send ready again.
            seat.readyAt = Now() + BotDelay();
        }
    }
    // With a hand limit of 10, the table closes right after its tenth hand.
    if (settings_.handLimit > 0 && handsPlayed_ >= settings_.handLimit) {
        Close("本桌牌局已结束，谢谢参与！");
        return;
    }
    Recompute();
}

} // namespace kesto::server
