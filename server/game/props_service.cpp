/*
 * Serves the props plug-in. AnswerPropsRequest filters each request by type, seat mask, kind and
 * account, then either records a hello or replies with the item list. SettleTreasureBoxes runs
 * after a hand to credit prizes and to tell every human seat its outcome. A hello recorded here is
 * what later makes a seat eligible for a prize. Prize coins are added both to the account and to
 * the ledger's paid total.
 */
#include "server/game/props_service.h"

#include "core/protocol/message_types.h"
#include "core/protocol/messages/props_messages.h"

#include <algorithm>

namespace kesto::server {

std::optional<protocol::MessageBuffer> AnswerPropsRequest(ConnId conn, int seat,
                                                          const std::string& account,
                                                          const protocol::MessageBuffer& m,
                                                          PropsLedger& props, const EventLog& log) {
    const std::string who = "connection " + std::to_string(conn) + ": props ";
    // Only kTypePropsB is answered. The other props types that the engine routes here are logged
    // and dropped.
    if (m.Type() != protocol::kTypePropsB) {
        log(who + "type " + std::to_string(m.Type()) + " is the server's own; dropped");
        return std::nullopt;
    }
    // The plug-in speaks for its own seat and its own account only.
    if (m.SeatMask() != (1u << seat)) {
        log(who + "request with seat mask " + std::to_string(m.SeatMask()) +
            " not its own dropped");
        return std::nullopt;
    }
    const std::uint16_t kind = protocol::PropsMessageKind(m);
    if (kind != protocol::kPropsKindHello && kind != protocol::kPropsKindListItems) {
        log(who + "request of unknown kind " + std::to_string(kind) + " dropped");
        return std::nullopt;
    }
    // The account is compared only after the kind check, so an unknown kind is logged as unknown
    // even when it names another account.
    if (protocol::ReadPropsRequestAccount(m) != account) {
        log(who + "request for another account refused");
        return std::nullopt;
    }
    if (kind == protocol::kPropsKindHello) {
        props.NoteHello(account);
        log(who + "plug-in loaded for " + Printable(account));
        // A hello gets no reply; it only marks the account as eligible for prizes for the rest of
        // the process.
        return std::nullopt;
    }
    log(who + "item list sent to " + Printable(account));
    return protocol::BuildPropsItemList(MaskOf(seat), props.Items(account));
}

std::int64_t SettleTreasureBoxes(const HandRecord& record, Table& table, int boxEvery,
                                 Accounts& accounts, PropsLedger& props, const EventLog& log) {
    std::int64_t paid = 0;
    // With boxEvery 5, hands 5, 10 and 15 are box hands. A boxEvery of 0 or below turns boxes off,
    // and the modulo is never reached.
    const bool boxHand = boxEvery > 0 && record.handNumber % boxEvery == 0;
    for (int s = 0; s < 4; ++s) {
        const Seat& seat = table.SeatAt(s);
        if (!seat.Human()) {
            continue;
        }
        AccountRecord& a = accounts.Record(seat.account);
        protocol::PropsBoxOutcome outcome;
        outcome.handNumber = static_cast<std::uint32_t>(record.handNumber);
        if (boxHand && props.PluginLoaded(seat.account)) {
            const BoxPrize prize = props.DrawPrize(seat.account);
            const auto coins = static_cast<std::int64_t>(prize.coins);
            a.coins += coins;
            paid += coins;
            props.NotePrizeCoinsPaid(coins);
            outcome.round = true;
            outcome.prizeCoins = prize.coins;
            outcome.prizeItem = prize.item;
            log("table " + std::to_string(record.tableId) + ": treasure box after hand " +
                std::to_string(record.handNumber) + ": " + Printable(seat.account) + " wins " +
                std::to_string(prize.coins) + " coins" +
                (prize.item.empty() ? "" : " and an item"));
        }
        // The outcome field is unsigned, so a negative balance is reported as 0.
        outcome.coinsAfter = static_cast<std::uint64_t>(std::max<std::int64_t>(0, a.coins));
        table.SendToSeat(s, protocol::BuildPropsBoxOutcome(MaskOf(s), outcome));
        if (outcome.round) {
            // The other players' plug-ins hear of the prize from the server,
            // never from the winner's plug-in.
            const protocol::MessageBuffer news =
                protocol::BuildPropsPrizeNews(MaskOf(s), {outcome.prizeCoins, outcome.prizeItem});
            for (int o = 0; o < 4; ++o) {
                if (o != s && table.SeatAt(o).Human()) {
                    table.SendToSeat(o, news);
                }
            }
        }
    }
    return paid;
}

} // namespace kesto::server
