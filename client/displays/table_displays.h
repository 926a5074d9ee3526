#pragma once
// The owners of the table's displays that the handlers drive. Handlers call
// these; they never write the owners' widgets themselves.

#include "client/displays/bid_displays.h"
#include "client/displays/bomb_animation.h"
#include "client/displays/countdown_clock.h"
#include "client/displays/invalid_play_notice.h"
#include "client/displays/own_play_display.h"
#include "client/displays/played_cards.h"
#include "client/displays/seat_change_display.h"
#include "client/displays/seat_panels.h"
#include "client/displays/settlement_panel.h"
#include "client/displays/stake_display.h"
#include "client/displays/turn_buttons.h"
#include "client/displays/unattended_mark.h"
#include "client/displays/wealth_badge.h"
#include "client/displays/wild_rank_indicator.h"
#include "client/model/client_records.h"
#include "client/net/tick/periodic_timer.h"
#include "client/view/hand/deal_animation.h"
#include "client/view/hand/hand_display.h"
#include "client/view/table/table_view.h"

#include <QObject>
#include <functional>

namespace kesto::displays {

struct TableDisplays {
    // playEffect plays an effect file by name; yield lets window events run
    // for a number of milliseconds (the animations' steps). The displays'
    // own timers run in timerMode (manual in tests).
    TableDisplays(view::TableView& view, model::ClientRecords& records,
                  const std::function<void(const char*)>& playEffect,
                  const std::function<void(int)>& yield,
                  net::PeriodicTimer::Mode timerMode = net::PeriodicTimer::Mode::Real)
        : hand(view, records.table, playEffect), deal(view, yield, playEffect), seatPanels(view),
          seatChange(view.window.Elements().information, records.session, timerMode), clock(view),
          wealth(view, records.session), bidBubbles(view), bidButtons(view), bottomCards(view),
          bankerMarker(view), settlementPanel(view), ownPlay(view, hand), played(view, hand),
          bomb(view, yield), turnButtons(view), unattended(view), stakes(view), wildRank(view),
          formerTrickTimer(kFormerTrickMs, timerMode) {
        // The displays that keep places of their own put them right after the
        // table is laid out again at another scale.
        relaid_ = QObject::connect(&view.window, &view::TableWindow::Relaid, &view.window,
                                   [this](double from, double to) { hand.Relaid(from, to); });
    }
    ~TableDisplays() { QObject::disconnect(relaid_); }
    TableDisplays(const TableDisplays&) = delete;
    TableDisplays& operator=(const TableDisplays&) = delete;

    view::HandDisplay hand;
    view::DealAnimation deal;
    SeatPanels seatPanels;
    SeatChangeDisplay seatChange;
    CountdownClock clock;
    WealthBadge wealth;
    BidBubbles bidBubbles;
    BidButtons bidButtons;
    BottomCards bottomCards;
    BankerMarker bankerMarker;
    SettlementPanel settlementPanel;
    InvalidPlayNotice invalidPlay;
    OwnPlayDisplay ownPlay;
    PlayedCardsDisplay played;
    BombAnimation bomb;
    TurnButtons turnButtons;
    UnattendedMark unattended;
    StakeDisplay stakes;
    WildRankIndicator wildRank;
    // `Timerformer`: the previous trick shows this long, once per press.
    static constexpr int kFormerTrickMs = 3000;
    net::PeriodicTimer formerTrickTimer;

private:
    QMetaObject::Connection relaid_;
};

} // namespace kesto::displays
