#include "client/game/flow/hand_end.h"

#include "client/displays/table_displays.h"
#include "client/game/flow/countdown_start.h"
#include "client/game/flow/game_flow_errors.h"
#include "client/game/flow/own_turn.h"
#include "client/session/system_messages.h"
#include "client/view/table/table_view.h"
#include "client/view/widgets/animated_gif.h"
#include "client/view/widgets/image_element.h"
#include "core/protocol/messages/end_of_hand.h"
#include "core/protocol/text.h"
#include "core/rules/settlement.h"

#include <QLabel>
#include <algorithm>

namespace kesto::game {

namespace {

using Layout = protocol::EndOfHandLayout;

constexpr std::uint8_t kLeadByteFirst = 0x80;
constexpr std::int16_t kStartCountdownSeconds = 15;
constexpr std::int16_t kHiddenStartCountdownSeconds = 1;

std::string TrimmedSpaces(std::string text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The records the pure settlement reads, by screen position.
rules::SettlementInput SettlementInputOf(const model::ClientRecords& r) {
    const model::TableState& t = r.table;
    rules::SettlementInput in;
    in.ownSeatMask = t.seats[0].seatMask;
    in.wealthAtDeal = t.wealthAtDeal;
    in.tableWealthMultiplier = r.session.latestWealth;
    in.handCounter = r.settlement.handCounter;
    in.bombsPlayed = t.bombsThisHand;
    for (std::size_t p = 0; p < model::kPositions; ++p) {
        const model::PlayerInfo& player = r.custom[p];
        const model::SeatState& seat = t.seats[p];
        rules::SettlementSeat& s = in.seats[p];
        s.ledger = {player.coins,
                    player.points,
                    player.wins,
                    player.losses,
                    seat.handSubtotal,
                    r.settlement.settlementScore[p],
                    r.settlement.runningTotal[p]};
        s.coinsAtDeal = t.coinsAtDeal[p];
        s.isBanker = seat.isBanker;
        s.cardCount = seat.cardCount;
        s.playedStoreStart = t.played[p].playedStoreStart;
        s.propsTexts = r.settlement.settlementTexts[p];
        s.propsCoinWin = r.settlement.coinWins[p];
    }
    return in;
}

// The note shown to winners is the one decoded by the end-of-hand handler,
// which may take its last character's second byte from behind the field.
void UseDecodedNote(rules::Settlement& s, const std::string& note) {
    if (note == s.settlementNote) {
        return;
    }
    for (std::size_t p = 0; p < model::kPositions; ++p) {
        const rules::SettlementPositionResult& result = s.positions[p];
        auto& list = s.lists[p];
        // A row's note line comes just before its final-score line.
        if (result.hasRow && result.ledger.settlementScore > 0 && list.size() >= 2) {
            list[list.size() - 2] = note;
        }
    }
    s.settlementNote = note;
}

void ClearTableForSettlement(session::ClientContext& ctx) {
    view::TableElements& e = ctx.view.window.Elements();
    ctx.displays.deal.HideStacks();
    ctx.displays.bottomCards.Hide();
    ctx.displays.played.HideRemaining();
    for (view::AnimatedGifControl* lamp : e.seats.Waring) {
        lamp->hide();
    }
    e.cards.imgDipaiTask->hide();
}

// The other seats' remaining cards, face up in their rows. A block that ends
// before the seat's card count shows the cards it holds: the slots behind
// its end hold no card a face could be drawn for.
void RevealRemainingCards(session::ClientContext& ctx, const rules::Settlement& s) {
    for (const rules::CardReveal& reveal : s.reveals) {
        model::SeatState& seat = ctx.records.table.seats[static_cast<std::size_t>(reveal.position)];
        int revealed = 0;
        for (std::size_t i = 0; i < reveal.cards.size(); ++i) {
            seat.Slot(reveal.firstSlot + static_cast<int>(i)).card = reveal.cards[i];
            revealed += reveal.cards[i] != 0 ? 1 : 0;
        }
        const int count = std::min(reveal.arrangeCount, revealed);
        if (count > 0 &&
            !ctx.displays.hand.ArrangeHandByRank(reveal.position, count, true, reveal.firstSlot)) {
            throw CorruptedHandError("a remaining card has no face");
        }
    }
}

void StoreLedgers(model::ClientRecords& r, const rules::Settlement& s) {
    for (std::size_t p = 0; p < model::kPositions; ++p) {
        const rules::SettlementPositionResult& result = s.positions[p];
        const rules::SettlementLedger& ledger = result.ledger;
        model::PlayerInfo& player = r.custom[p];
        player.coins = ledger.coins;
        player.points = ledger.points;
        player.wins = ledger.wins;
        player.losses = ledger.losses;
        r.table.seats[p].handSubtotal = ledger.handSubtotal;
        r.settlement.settlementScore[p] = ledger.settlementScore;
        r.settlement.runningTotal[p] = ledger.runningTotal;
        if (result.propsConsumed) {
            r.settlement.settlementTexts[p].clear();
            r.settlement.coinWins[p] = 0;
        }
    }
    r.settlement.handCounter = static_cast<std::int16_t>(s.handCounter);
}

void ShowSeatResults(session::ClientContext& ctx, const rules::Settlement& s) {
    for (int p = 0; p < model::kPositions; ++p) {
        const rules::SettlementPositionResult& result = s.positions[static_cast<std::size_t>(p)];
        if (result.levelText) {
            ctx.displays.seatPanels.SetLevel(p, QString::fromStdString(*result.levelText));
        }
        ctx.displays.seatPanels.SetCashCaption(p, QString::fromStdString(result.cashCaption));
    }
}

// The table waits for the next hand: the player continues with the start
// button, or the start countdown does it for him.
void OpenTheWayToTheNextHand(session::ClientContext& ctx) {
    model::ClientRecords& r = ctx.records;
    model::TableState& t = r.table;
    view::TableElements& e = ctx.view.window.Elements();
    session::ClearSystemMessages(e.chat.Sysmsg[0]);
    session::AddSystemMessage(e.chat.Sysmsg[0], session::ContinueLine());
    t.buttonLocked[model::kStartButton] = false;
    t.handInProgress = false;
    t.showStartPicture = false;
    t.tableCleared = false;
    session::ClearSystemMessages(e.chat.Sysmsg[1]);
    session::AddSystemMessage(e.chat.Sysmsg[1], session::StartSoonLine());
    r.session.settlementShowing = false;

    // A bid the hand ended before must not answer the start countdown.
    t.myBidPending = false;
    t.countdownSeconds = t.hiddenBidMode ? kHiddenStartCountdownSeconds : kStartCountdownSeconds;
    StartBidCountdown(ctx);
    ctx.displays.clock.LoadAnimationOnce();
    ctx.displays.clock.PlaceAt(0);
    ctx.displays.clock.Show(t.countdownSeconds);
    ctx.displays.stakes.Hide();
    ctx.displays.wildRank.Hide();
}

} // namespace

std::string ReadSettlementNote(const protocol::MessageBuffer& message) {
    // Where the last character that starts inside the field ends.
    std::size_t end = Layout::kNoteFirst;
    while (end <= Layout::kNoteLast && message.U8(end) != 0) {
        end += message.U8(end) >= kLeadByteFirst ? 2 : 1;
    }
    if (end == Layout::kNoteFirst) {
        return {};
    }
    return TrimmedSpaces(protocol::ReadDoubleByteText(message, Layout::kNoteFirst, end - 1));
}

void HandleHandEnd(session::ClientContext& ctx, const protocol::MessageBuffer& message) {
    protocol::ReadEndOfHand(message); // a message of another type changes nothing
    model::ClientRecords& r = ctx.records;
    model::SessionState& session = r.session;
    // From the first end of a hand until the next deal, the props messages
    // of the next hand wait for that deal and departures wait for the panel.
    if (!session.settlementShowing) {
        for (model::ParkedMessage& parked : session.parked) {
            parked.message = protocol::MessageBuffer{};
            parked.holdFlag = true;
        }
        session.settlementShowing = true;
    }
    // A turn still open ends with the hand: no play can be sent while the
    // settlement, or a treasure-box round before it, is on the table.
    EndOwnTurn(ctx);
    PutAwayMainPlayButtons(ctx);
    // No seat is on turn any more: neither clock may go on beside a seat
    // (nor stand there) while the settlement waits.
    ctx.transport.timers.Disarm(net::Slot::BidCountdown);
    ctx.records.table.myBidPending = false;
    ctx.displays.clock.Hide();
    ctx.displays.settlementPanel.ClearResults();
    r.settlement.settlementNote = ReadSettlementNote(message);
    r.settlement.savedSettlement = message;
    if (ctx.hooks.propsTakeOverSettlement && ctx.hooks.propsTakeOverSettlement()) {
        r.settlement.settlementPending = true;
    } else {
        Settle(ctx, message);
    }
    ctx.view.window.Elements().information.LbProp->raise();
}

void Settle(session::ClientContext& ctx, const protocol::MessageBuffer& message) {
    const protocol::EndOfHand fields = protocol::ReadEndOfHand(message);
    model::ClientRecords& r = ctx.records;
    ClearTableForSettlement(ctx);
    // The table's stake, shown from the next deal on.
    if (fields.baseStake != 0) {
        r.table.baseStake = fields.baseStake;
    }

    rules::Settlement s = rules::ComputeSettlement(fields, SettlementInputOf(r));
    UseDecodedNote(s, r.settlement.settlementNote);
    RevealRemainingCards(ctx, s);
    StoreLedgers(r, s);
    ShowSeatResults(ctx, s);
    displays::SettlementPanel& panel = ctx.displays.settlementPanel;
    panel.ShowResults(s, r.table.panelIdentity);
    panel.PopUp();

    OpenTheWayToTheNextHand(ctx);
    if (ctx.hooks.recordHand) {
        ctx.hooks.recordHand(s.handCounter);
    }
    for (model::SeatState& seat : r.table.seats) {
        seat.cardCount = 0;
    }
    ctx.view.window.Elements().information.LbProp->raise();
    r.table.dealReceived = false;
}

} // namespace kesto::game
