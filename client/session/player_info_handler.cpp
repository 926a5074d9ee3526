#include "client/session/player_info_handler.h"

#include "client/game/seat_panel.h"
#include "client/session/lobby_operations.h"
#include "client/session/system_messages.h"
#include "client/session/voice_slot.h"
#include "client/session/wealth_badge.h"
#include "client/view/table/table_view.h"
#include "client/view/widgets/image_element.h"
#include "core/protocol/messages/player_info.h"
#include "core/protocol/seats.h"

namespace kesto::session {

namespace {

constexpr int kAutoStartButtons[] = {5, 6};

void EndSeatChangeDisplay(ClientContext& ctx) {
    model::SessionState& s = ctx.records.session;
    view::InformationElements& info = ctx.view.window.Elements().information;
    if (!info.LblShuffle->isHidden() || s.seatChangeAnnounced || s.seatChangeRunning) {
        info.LblShuffle->hide();
        info.ImgShuffle->hide();
        s.seatChangeAnnounced = false;
        s.seatChangeRunning = false;
    }
}

void FillRecord(model::PlayerInfo& record, const protocol::PlayerInfoMessage& m) {
    record.name = m.name;
    record.avatarId = m.avatarId;
    record.gender = m.gender;
    record.location = m.location;
    record.points = m.points;
    record.credit = m.credit;
    record.coins = m.coins;
    record.balance = m.balance;
    record.levelText = m.levelText;
    for (std::size_t i = 0; i < 3; ++i) {
        record.levelValues[i] = m.levelValues[i];
    }
    record.logins = static_cast<std::int32_t>(m.logins);
    record.disconnects = static_cast<std::int32_t>(m.disconnects);
    record.wins = static_cast<std::int32_t>(m.wins);
    record.losses = static_cast<std::int32_t>(m.losses);
    record.account = m.accountName;
    record.nameTag = m.nameTag;
    record.dialectId = m.dialectId;
    record.lastValue = m.lastValue;
}

void GiveVoiceSlot(ClientContext& ctx, int position) {
    model::ClientRecords& r = ctx.records;
    r.custom[static_cast<std::size_t>(position)].voiceSlot.clear();
    int freeCount = 0;
    for (const model::PlayerInfo& player : r.custom) {
        freeCount += player.voiceSlot.empty() ? 1 : 0;
    }
    const double draw = ctx.hooks.random ? ctx.hooks.random() : 0.0;
    const int slot = DrawVoiceSlot(freeCount, draw, r.session.voiceSlotTaken);
    if (slot >= 1 && slot <= 4) {
        r.custom[static_cast<std::size_t>(position)].voiceSlot = std::to_string(slot);
        r.session.voiceSlotTaken[static_cast<std::size_t>(slot - 1)] = true;
    }
}

void PrepareTableForNextHand(ClientContext& ctx) {
    if (ctx.hooks.prepareTableForNextHand) {
        ctx.hooks.prepareTableForNextHand();
    }
}

} // namespace

int PositionOf(const model::ClientRecords& records, std::uint8_t mask) {
    return protocol::ScreenPositionOf(protocol::SeatIndexOfMask(mask & 0x0F),
                                      protocol::SeatIndexOfMask(records.table.seats[0].seatMask));
}

void HandlePlayerInfo(ClientContext& ctx, const protocol::MessageBuffer& message) {
    const protocol::PlayerInfoMessage info = protocol::ReadPlayerInfo(message);
    model::ClientRecords& r = ctx.records;
    model::SessionState& s = r.session;
    model::TableState& table = r.table;
    view::TableElements& e = ctx.view.window.Elements();

    EndSeatChangeDisplay(ctx);
    ++s.infoCount;
    if (table.seats[0].seatMask == 0) {
        table.seats[0].seatMask = info.LocalSeatMask();
    }
    const int p = PositionOf(r, info.describedSeatMask);
    const auto i = static_cast<std::size_t>(p);
    if (p == 0) {
        table.buttonLocked[model::kStartButton] = false;
    }

    const int seatedBefore = s.seatedCount++;
    if (seatedBefore == 3 && s.seatedCount == 4 && !table.dealtSinceEntry) {
        ctx.view.window.showNormal();
        MinimizeLobby(ctx);
        ctx.view.window.activateWindow();
    }

    table.seats[i].accountName = info.accountName;
    if (info.showRulesBanner) {
        e.information.lbfont[0]->show();
        e.information.lbfont[0]->raise();
    }

    if (info.seatByte <= 16) {
        s.wealth[i] = info.wealth;
        s.latestWealth = info.wealth;
        if (info.wealth != 0) {
            ShowTableMultiplier(ctx);
        } else {
            HideWealthBadge(ctx);
        }
    }

    FillRecord(r.custom[i], info);
    GiveVoiceSlot(ctx, p);

    if (info.propsDisabled) {
        s.pluginDisabled = true;
    }

    game::ShowSeatPanel(ctx.view, table, r.custom[i], p, info.ready);
    if (!e.seats.OK[1]->isHidden() && !e.seats.OK[2]->isHidden() && !table.dealtSinceEntry) {
        PrepareTableForNextHand(ctx);
    }

    if (s.seatedCount == 4 && !table.tableCleared) {
        PrepareTableForNextHand(ctx);
        ClearSystemMessages(e.chat.Sysmsg[0]);
        AddSystemMessage(e.chat.Sysmsg[0], QStringLiteral("游戏将在15秒内开始"));
    }
    if (s.infoCount == 4) {
        for (int button : kAutoStartButtons) {
            table.buttonLocked[static_cast<std::size_t>(button)] = false;
        }
    }
}

} // namespace kesto::session
