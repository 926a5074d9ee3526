#include "server/game/bot_match.h"

#include "server/game/deal.h"
#include "server/game/scoring.h"

#include <algorithm>
#include <random>

namespace kesto::server {
namespace {

// A hand never needs this many turns; reaching it means a policy stalls.
constexpr int kTurnGuard = 1000;
// The scoring rules in units: a base stake of 1 and coins nobody runs out of.
constexpr std::int64_t kEndlessCoins = std::int64_t{1} << 40;

int PolicyIndex(BotPolicy p) {
    return static_cast<int>(p);
}

void RemoveCards(std::vector<CardValue>& hand, const std::vector<CardValue>& played) {
    for (CardValue c : played) {
        const auto id = rules::CardIdOf(c);
        hand.erase(std::remove_if(hand.begin(), hand.end(),
                                  [id](CardValue h) { return rules::CardIdOf(h) == id; }),
                   hand.end());
    }
}

void PlayOneHand(const Deal& deal, int firstSeat, const std::array<BotPolicy, 4>& seats,
                 std::mt19937_64& rng, BotMatchResult& out) {
    std::array<std::vector<CardValue>, 4> hands = deal.hands;
    Bidding bidding(firstSeat);
    while (auto offer = bidding.Current()) {
        bidding.Answer(BotWantsToBid(hands[offer->seat], offer->kind, rng, seats[offer->seat]));
    }
    const int banker = bidding.Banker();
    hands[banker].push_back(deal.bottom[0]);
    hands[banker].push_back(deal.bottom[1]);

    TablePlay table;
    int tablePlayer = -1;
    int passes = 0;
    int bombs = 0;
    int turn = banker;
    int winner = -1;
    for (int guard = 0; guard < kTurnGuard && winner < 0; ++guard) {
        BotView view;
        view.seat = turn;
        view.banker = banker;
        view.hand = hands[turn];
        view.table = table;
        view.tablePlayer = tablePlayer;
        for (int s = 0; s < 4; ++s) {
            view.cardCounts[s] = static_cast<int>(hands[s].size());
        }
        const protocol::PlayMessage m = ChooseBotPlay(view, seats[turn]);
        const bool lead = table.type == HandType::None;
        const bool pass = m.action == protocol::PlayAction::Pass && !lead;
        PlayCheck check;
        if (!pass) {
            check = CheckPlay(m, hands[turn], table);
            if (!check.ok()) {
                // As at a table: a refused lead becomes the lowest single, a
                // refused follow a pass.
                ++out.illegalPlays;
                if (lead) {
                    check =
                        CheckPlay(LowestSingle(static_cast<std::uint8_t>(1u << turn), hands[turn]),
                                  hands[turn], table);
                }
            }
        }
        if (pass || !check.ok()) {
            if (++passes >= 3) {
                table = TablePlay{};
                passes = 0;
                turn = tablePlayer;
            } else {
                turn = (turn + 1) & 3;
            }
            continue;
        }
        RemoveCards(hands[turn], check.play.cards);
        if (IsBombClass(check.play.type)) {
            ++bombs;
        }
        table.type = check.play.type;
        table.ranks = check.play.ranks;
        tablePlayer = turn;
        passes = 0;
        if (hands[turn].empty()) {
            winner = turn;
        }
        turn = (turn + 1) & 3;
    }
    ++out.hands;
    if (winner < 0) {
        ++out.unfinishedHands;
        return;
    }
    SettlementInput in;
    in.baseStake = 1;
    in.banker = banker;
    in.winner = winner;
    in.doublings = bidding.Doublings() + bombs;
    in.coins.fill(kEndlessCoins);
    const Settlement s = SettleHand(in);
    for (int seat = 0; seat < 4; ++seat) {
        out.units[PolicyIndex(seats[seat])] += s.rows[seat].subtotal;
    }
    ++out.bankerHands[PolicyIndex(seats[banker])];
    if (winner == banker) {
        ++out.bankerWins[PolicyIndex(seats[banker])];
    }
    ++out.wentOutFirst[PolicyIndex(seats[winner])];
}

} // namespace

BotMatchResult PlayBotMatch(BotPolicy a, BotPolicy b, int deals, std::uint64_t seed) {
    BotMatchResult out;
    std::mt19937_64 dealRng(seed);
    const std::array<BotPolicy, 4> first = {a, b, a, b};
    const std::array<BotPolicy, 4> second = {b, a, b, a};
    for (int d = 0; d < deals; ++d) {
        const Deal deal = DealHand(dealRng);
        // Both sittings bid with the same draws, so the basic policy's coin
        // flips do not differ between them.
        const std::uint64_t bidSeed = dealRng();
        std::mt19937_64 bidRng(bidSeed);
        PlayOneHand(deal, d & 3, first, bidRng, out);
        bidRng.seed(bidSeed);
        PlayOneHand(deal, d & 3, second, bidRng, out);
    }
    return out;
}

} // namespace kesto::server
