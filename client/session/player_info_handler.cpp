/*
 * Turns each player-information message into the client's records and table view. HandlePlayerInfo
 * reads the message and sets the local seat mask from whichever message arrives while that mask is
 * still zero. It maps the described seat to a position against that mask, fills the position's
 * record through FillRecord, redraws its voice slot through GiveVoiceSlot and shows its seat
 * panel. Counters kept in the session state (infoCount, seatedCount) decide when the table window
 * comes forward, when the next hand is prepared and when the auto-start buttons unlock.
 * SafeDialectId keeps an all-digit dialect id and puts the standard one in place of anything else.
 */
#include "client/session/player_info_handler.h"

#include "client/displays/table_displays.h"
#include "client/session/lobby_operations.h"
#include "client/session/system_messages.h"
#include "client/session/voice_slot.h"
#include "client/view/table/table_view.h"
#include "client/view/widgets/image_element.h"
#include "core/protocol/messages/player_info.h"
#include "core/protocol/seats.h"

#include <algorithm>

namespace kesto::session {

namespace {

const std::string kStandardDialectId = "0010";

// Copies each field the record keeps from the message: exactly three level values, the four login
// and result counters narrowed to signed 32-bit values, and the dialect id passed through
// SafeDialectId so the stored id is digits only.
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
    record.dialectId = SafeDialectId(m.dialectId);
    record.lastValue = m.lastValue;
}

// The position's old slot is given back first: the same seat's information
// may come again, and a slot must never stay taken by nobody.
void GiveVoiceSlot(ClientContext& ctx, int position) {
    model::ClientRecords& r = ctx.records;
    std::string& voiceSlot = r.custom[static_cast<std::size_t>(position)].voiceSlot;
    // Without a random hook the draw is 0.0. Only a drawn slot in 1..4 is stored, with slot n
    // marking taken flag n-1; any other draw leaves voiceSlot as the release left it.
    ReleaseVoiceSlot(voiceSlot, r.session.voiceSlotTaken);
    const double draw = ctx.hooks.random ? ctx.hooks.random() : 0.0;
    const int slot = DrawVoiceSlot(draw, r.session.voiceSlotTaken);
    if (slot >= 1 && slot <= 4) {
        voiceSlot = std::to_string(slot);
        r.session.voiceSlotTaken[static_cast<std::size_t>(slot - 1)] = true;
    }
}

// Does nothing when no hook is installed, so callers need not check for one.
void PrepareTableForNextHand(ClientContext& ctx) {
    if (ctx.hooks.prepareTableForNextHand) {
        ctx.hooks.prepareTableForNextHand();
    }
}

} // namespace

// For example, "0123" comes back unchanged, while an empty id or "12a" gives kStandardDialectId.
// Only ASCII digits count, so a sign or a space also falls back.
std::string SafeDialectId(const std::string& dialectId) {
    const bool digitsOnly =
        !dialectId.empty() && std::all_of(dialectId.begin(), dialectId.end(),
                                          [](char c) { return c >= '0' && c <= '9'; });
    return digitsOnly ? dialectId : kStandardDialectId;
}

void HandlePlayerInfo(ClientContext& ctx, const protocol::MessageBuffer& message) {
    const protocol::PlayerInfoMessage info = protocol::ReadPlayerInfo(message);
    model::ClientRecords& r = ctx.records;
    model::SessionState& s = r.session;
    model::TableState& table = r.table;
    view::TableElements& e = ctx.view.window.Elements();

    // Any running seat-change display ends whenever player information arrives.
    ctx.displays.seatChange.End();
    ++s.infoCount;
    if (table.seats[0].seatMask == 0) {
        table.seats[0].seatMask = info.LocalSeatMask();
    }
    // Every later message is mapped against the local mask, and the resulting position indexes
    // seats, custom, wealth and panelIdentity alike.
    const int p = protocol::PositionOf(info.describedSeatMask, table.seats[0].seatMask);
    const auto i = static_cast<std::size_t>(p);
    if (p == 0) {
        table.buttonLocked[model::kStartButton] = false;
    }

    // seatedCount is read before its increment. The window is restored, the lobby minimised and
    // the window activated only on the step from 3 to 4 seated, and only if nothing has been dealt
    // since entry.
    const int seatedBefore = s.seatedCount++;
    if (seatedBefore == 3 && s.seatedCount == 4 && !table.dealtSinceEntry) {
        ctx.view.window.ShowRestored();
        MinimizeLobby(ctx);
        ctx.view.window.activateWindow();
    }

    table.seats[i].accountName = info.accountName;
    if (info.showRulesBanner) {
        e.information.lbfont[0]->show();
        e.information.lbfont[0]->raise();
    }

    // Wealth is recorded only when the seat byte is at most 16. latestWealth is what the
    // table-status and departure handlers test later.
    if (info.seatByte <= 16) {
        s.wealth[i] = info.wealth;
        s.latestWealth = info.wealth;
        if (info.wealth != 0) {
            ctx.displays.wealth.ShowTableMultiplier();
        } else {
            ctx.displays.wealth.Hide();
        }
    }

    // The seat panel below is shown after both calls, so it receives the filled record together
    // with its new voice slot.
    FillRecord(r.custom[i], info);
    GiveVoiceSlot(ctx, p);

    // This handler only sets pluginDisabled and never clears it.
    if (info.propsDisabled) {
        s.pluginDisabled = true;
    }

    table.panelIdentity[i] = ctx.displays.seatPanels.Show(p, r.custom[i], info.ready);
    if (!e.seats.OK[1]->isHidden() && !e.seats.OK[2]->isHidden() && !table.dealtSinceEntry) {
        PrepareTableForNextHand(ctx);
    }

    // This can run again on each later message for as long as four are seated and the table is not
    // cleared.
    if (s.seatedCount == 4 && !table.tableCleared) {
        PrepareTableForNextHand(ctx);
        ClearSystemMessages(e.chat.Sysmsg[0]);
        AddSystemMessage(e.chat.Sysmsg[0], StartSoonLine());
    }
    // Only the fourth information message unlocks these buttons; infoCount keeps rising, so later
    // messages do not repeat the unlock.
    if (s.infoCount == 4) {
        for (model::RoundButton button : model::kAutoStartButtons) {
            table.buttonLocked[static_cast<std::size_t>(button)] = false;
        }
    }
    // The props plug-in is loaded on a player's information and hears of
    // each player.
    if (ctx.hooks.propsPlayerInfo) {
        ctx.hooks.propsPlayerInfo(p, info.describedSeatMask);
    }
}

} // namespace kesto::session
