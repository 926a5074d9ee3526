/*
 * Handles the own seat's deal. It clears what the previous hand left and restores a minimised
 * window, then runs the animation in five batches while it fills the own hand, gives the other
 * seats stacks of 13 and shows the bottom cards, wild rank and stake. Each animation step checks
 * that the player still stays; if not, the stacks go and the hand is not marked in progress. A
 * card with no face throws CorruptedHandError. At the end the hand buttons come up and the wealth
 * text and each position's coins are recorded.
 */
#include "client/game/flow/deal.h"

#include "client/displays/table_displays.h"
#include "client/game/flow/game_flow_errors.h"
#include "client/game/flow/sound_cues.h"
#include "client/game/panel_windows.h"
#include "client/net/lobby_link/window_messages.h"
#include "client/session/connection.h"
#include "client/session/lobby_operations.h"
#include "client/session/system_messages.h"
#include "client/view/table/table_view.h"
#include "client/view/widgets/image_element.h"
#include "core/protocol/messages/deal_message.h"
#include "core/rules/card.h"

#include <QLabel>
#include <algorithm>

namespace kesto::game {

namespace {

// Deal animation steps: the first, the middle ones and the last.
constexpr int kFirstDealStep = 0;
constexpr int kLastDealStep = 1;
constexpr int kMiddleDealStep = 2;
// The cards of each batch; the fifth batch takes the rest.
constexpr int kBatchSize = 3;
// Four batches of three fill slots 0..11 and the fifth takes 12 and beyond, so 13 cards end with a
// single card; std::min gives a short deal empty batches.
constexpr int kFullBatches = 4;
constexpr std::int16_t kOtherSeatsCards = 13;
// Play buttons that stay up for the whole hand: arrange, previous trick,
// lower all.
constexpr int kHandButtons[] = {3, 4, 5};

// The deal goes on while the player stays: the exit dialog sets
// `leavingTable`, and a leave from the lobby ends the session.
bool StillDealing(const session::ClientContext& ctx) {
    return !ctx.records.table.leavingTable && ctx.records.session.sessionEstablished;
}

void SendParkedMessages(session::ClientContext& ctx) {
    for (model::ParkedMessage& parked : ctx.records.session.parked) {
        // Type 0 marks an empty slot; a sent message is set to 0 so that it goes out only once,
        // and held messages wait.
        if (parked.message.Type() != 0 && !parked.holdFlag) {
            session::EnqueueMessage(ctx, parked.message);
            parked.message.SetType(0);
        }
    }
}

void ShowDealtBatch(session::ClientContext& ctx, int from, int to) {
    model::SeatState& own = ctx.records.table.seats[0];
    for (int k = from; k < to; ++k) {
        // The image index of a dealt slot equals its slot number.
        own.Slot(k).imageIndex = static_cast<std::int16_t>(k);
        if (!ctx.displays.hand.ShowDealtCard(k)) {
            throw CorruptedHandError("a dealt card has no face");
        }
    }
}

void GiveOtherSeatsTheirStacks(model::TableState& table) {
    for (int p = 1; p < model::kPositions; ++p) {
        model::SeatState& seat = table.seats[static_cast<std::size_t>(p)];
        seat.cardCount = kOtherSeatsCards;
        // All kCardSlots slots get an index, not only the 13 cards counted.
        for (int i = 0; i < model::kCardSlots; ++i) {
            seat.Slot(i).imageIndex = static_cast<std::int16_t>(i);
        }
    }
}

// One animation step; false when the player left meanwhile (the stacks go).
bool AnimateStep(session::ClientContext& ctx, int kind) {
    // DealStep gets the stay check so it can stop early; the check runs again afterwards to take
    // the stacks away.
    ctx.displays.deal.DealStep(kind, [&ctx] { return StillDealing(ctx); });
    if (!StillDealing(ctx)) {
        ctx.displays.deal.HideStacks();
        return false;
    }
    return true;
}

void ShowDeal(session::ClientContext& ctx, const protocol::DealMessage& deal) {
    model::TableState& t = ctx.records.table;
    session::PostToLobby(ctx, lobby_link::kMsgHandDealt);
    PlayEffectCue(ctx, "sys010.wav");
    t.wildReference = static_cast<std::int32_t>(deal.wildReference);
    ctx.displays.wildRank.Show(rules::RankOf(deal.wildReference));
    t.handDoublings = 0;
    t.bombsThisHand = 0;
    // A deal with a base stake of 0 keeps the stake of the previous hand.
    if (deal.baseStake != 0) {
        t.baseStake = deal.baseStake;
    }
    ctx.displays.stakes.ShowHandStart(t.baseStake);
    const int n = static_cast<int>(deal.cards.size());

    // The first step runs before any card enters the hand, so leaving here adds no card.
    if (!AnimateStep(ctx, kFirstDealStep)) {
        return;
    }
    model::SeatState& own = t.seats[0];
    for (int i = 0; i < n; ++i) {
        // Cards are appended from the current card count, one slot each.
        own.Slot(own.cardCount).card = deal.cards[static_cast<std::size_t>(i)];
        ++own.cardCount;
    }
    for (int batch = 0; batch < kFullBatches; ++batch) {
        ShowDealtBatch(ctx, std::min(batch * kBatchSize, n), std::min((batch + 1) * kBatchSize, n));
        if (batch == 0) {
            // The other seats get their stacks only after the first batch is shown.
            GiveOtherSeatsTheirStacks(t);
        }
        // Batches 0..2 end with a middle step and batch 3 ends with the last step.
        if (!AnimateStep(ctx, batch + 1 < kFullBatches ? kMiddleDealStep : kLastDealStep)) {
            return;
        }
    }
    ShowDealtBatch(ctx, std::min(kFullBatches * kBatchSize, n), n);

    if (!ctx.displays.hand.ArrangeHandByRank(0, own.cardCount, false, 0)) {
        throw CorruptedHandError("a dealt card has no face");
    }
    ctx.displays.hand.RecordHandCentre();
    if (!ctx.displays.bottomCards.ShowFaceUp(
            {view::HandDisplay::FaceIndexOf(deal.bottomCards[0]),
             view::HandDisplay::FaceIndexOf(deal.bottomCards[1])})) {
        throw CorruptedHandError("a bottom card has no face");
    }
    t.nextHandImage = own.cardCount;
    // Positions 1..3 show their remaining count, 13 each from the stacks given above.
    for (int p = 1; p < model::kPositions; ++p) {
        ctx.displays.played.ShowRemaining(p, t.seats[static_cast<std::size_t>(p)].cardCount);
    }
    view::ButtonElements& buttons = ctx.view.window.Elements().buttons;
    buttons.imgword1->raise();
    buttons.imgword2->raise();
    buttons.Bank->raise();
}

} // namespace

void HandleDeal(session::ClientContext& ctx, const protocol::MessageBuffer& message) {
    const protocol::DealMessage deal = protocol::ReadDeal(message);
    model::ClientRecords& r = ctx.records;
    model::TableState& t = r.table;
    if (deal.seatMask != t.seats[0].seatMask || t.dealReceived) {
        return; // another seat's deal, or a second one before the table was reset
    }
    // Parked messages go first; parked[1] is released only afterwards, so if it is held it waits
    // for a later send.
    SendParkedMessages(ctx);
    r.session.settlementShowing = false;
    t.dealtSinceEntry = true;
    r.session.seatChangePending = false;
    r.session.parked[1].holdFlag = false;
    t.dealReceived = true;
    if (r.props.propsState != model::kPropsNotLoaded && ctx.hooks.propsClearForHand) {
        ctx.hooks.propsClearForHand();
    }

    view::TableWindow& window = ctx.view.window;
    // In hidden bid mode a minimised table stays minimised.
    if (window.isMinimized() && !t.hiddenBidMode) {
        window.ShowRestored();
        session::MinimizeLobby(ctx);
        window.activateWindow();
    }
    t.dealToken = deal.dealToken;
    r.session.dealNotice = true;
    // No countdown from the last hand may step into the new deal's bidding.
    ctx.transport.timers.Disarm(net::Slot::BidCountdown);
    ctx.transport.timers.Disarm(net::Slot::TurnCountdown);
    session::StopKeepAlive(ctx);
    ctx.view.dialogs.frmExit.hide();
    // The last hand's panels make way for the new one's bidding, and the
    // strips stop asking for a start that has happened.
    StepAsideForTheGame(ctx);
    for (QLabel* strip : window.Elements().chat.Sysmsg) {
        session::RemoveSystemMessage(strip, session::ContinueLine());
        session::RemoveSystemMessage(strip, session::StartSoonLine());
    }

    window.ShowStartPictures(false);
    t.buttonLocked[model::kStartButton] = true;
    t.arrangedByRank = true;
    ctx.displays.seatPanels.HideReadyMarks();
    for (QLabel* rule : window.Elements().information.lbfont) {
        rule->hide();
    }

    ShowDeal(ctx, deal);

    // If the player left during the animation, the hand is not in progress and the hand buttons
    // stay as they were.
    if (!StillDealing(ctx)) {
        t.handInProgress = false;
        return;
    }
    t.handInProgress = true;
    t.previousTrickAvailable = true;
    t.showStartPicture = false;
    for (int j : kHandButtons) {
        view::ImageElement* button =
            window.Elements().buttons.Operation[static_cast<std::size_t>(j)];
        button->setEnabled(true);
        button->show();
    }
    // With no wealth known, the recorded wealth is "1" rather than the badge's "0".
    t.wealthAtDeal = r.session.latestWealth != 0
                         ? window.Elements().information.lbwealth->text().toStdString()
                         : std::string("1");
    for (std::size_t p = 0; p < model::kPositions; ++p) {
        t.coinsAtDeal[p] = r.custom[p].coins;
    }
}

} // namespace kesto::game
