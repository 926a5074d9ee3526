/*
 * Handles the hint button. The first press in a turn fills the table's hint list from
 * rules::ComputeHints, using the table's play, the own hand's cards and the wild rank. Each press
 * then raises the cards of the hint at the cursor and moves the cursor on, wrapping to the first.
 * An empty list makes the button pass for the player and explains it in the status line.
 * ResetHints clears the cached list and the cursor, so a new turn starts afresh.
 */
#include "client/game/flow/hints.h"

#include "client/displays/table_displays.h"
#include "client/game/flow/own_turn.h"
#include "client/game/flow/sound_cues.h"
#include "client/session/connection.h"
#include "client/session/system_messages.h"
#include "client/view/table/table_view.h"
#include "core/protocol/messages/play_message.h"
#include "core/rules/hints.h"

#include <QLabel>
#include <algorithm>
#include <vector>

namespace kesto::game {

namespace {

std::vector<rules::CardValue> OwnHandCards(const model::SeatState& own) {
    // The clamp stops a bad card count from reading past the slots or sizing a negative vector.
    const int count = std::clamp<int>(own.cardCount, 0, model::kCardSlots);
    std::vector<rules::CardValue> cards(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        cards[static_cast<std::size_t>(k)] = own.Slot(k).card;
    }
    return cards;
}

std::uint8_t WildRank(const model::TableState& t) {
    // A negative wild reference means there is no wild card, and rank 0 is passed instead.
    return t.wildReference < 0 ? 0 : rules::RankOf(static_cast<rules::CardValue>(t.wildReference));
}

void ListHints(model::TableState& t) {
    const int tableCount = std::clamp<int>(t.tableCount, 0, static_cast<int>(t.tableRanks.size()));
    t.hints = rules::ComputeHints(static_cast<rules::HandType>(t.tableType),
                                  {t.tableRanks.data(), static_cast<std::size_t>(tableCount)},
                                  OwnHandCards(t.seats[0]), WildRank(t));
    // The flag keeps this list for the rest of the turn, until ResetHints clears it.
    t.hintsComputed = true;
}

// Nothing in the hand beats the table: the button passes for the player.
void PassForThePlayer(session::ClientContext& ctx) {
    model::TableState& t = ctx.records.table;
    t.autoPassSent = true;
    EndOwnTurn(ctx);
    PutAwayMainPlayButtons(ctx);
    ctx.displays.hand.LowerAll();
    session::EnqueueMessage(ctx, protocol::BuildPassMessage(t.seats[0].seatMask));
    ctx.displays.invalidPlay.Hide();
}

} // namespace

void ShowNextHint(session::ClientContext& ctx) {
    model::TableState& t = ctx.records.table;
    PlayEffectCue(ctx, "sys110.wav");
    // A hint press counts as the player acting, so the run of timed-out turns starts over.
    t.consecutiveTimeouts = 0;
    if (t.tableType == 0) {
        return; // a lead has nothing to beat
    }
    if (!t.hintsComputed) {
        ListHints(t);
    }
    if (t.hints.count <= 0) {
        PassForThePlayer(ctx);
        // The pass is the hint: the player is told, not left to wonder why
        // the turn went.
        QLabel* status = ctx.view.window.Elements().chat.Sysmsg[1];
        session::ClearSystemMessages(status);
        session::AddSystemMessage(status, QStringLiteral("没有大过上家的牌，已为您选择不出。"));
        return;
    }
    view::HandDisplay& hand = ctx.displays.hand;
    hand.LowerAll();
    // A cursor outside the list raises nothing, but it still advances below.
    if (t.hintCursor >= 0 && t.hintCursor < t.hints.count) {
        const rules::Hint& hint = t.hints.entries[static_cast<std::size_t>(t.hintCursor)];
        const rules::HintSlots toRaise = rules::SlotsToRaise(hint, OwnHandCards(t.seats[0]));
        for (std::uint8_t slot : toRaise.Slots()) {
            hand.RaisePosition(slot);
        }
    }
    // With 3 hints the cursor goes 0→1→2→0. A cursor of -1 is treated as 0 and becomes 1, and a
    // cursor of 5 becomes 0.
    t.hintCursor = static_cast<std::int16_t>((std::max<int>(t.hintCursor, 0) + 1) % t.hints.count);
}

void ResetHints(session::ClientContext& ctx) {
    ctx.records.table.hintCursor = 0;
    ctx.records.table.hintsComputed = false;
}

} // namespace kesto::game
