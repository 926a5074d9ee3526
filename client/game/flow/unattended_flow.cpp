/*
 * Begins, counts and ends unattended play. Its on-screen mark decides two things: whether a new
 * start keeps the turn count, and whether ending does anything.
 */
#include "client/game/flow/unattended_flow.h"

#include "client/displays/table_displays.h"
#include "client/model/unattended_play.h"
#include "client/session/system_messages.h"
#include "client/view/table/table_view.h"

#include <QLabel>

namespace kesto::game {

// The count is zeroed only when the mark is not already up. A second start while unattended, such
// as a full one after a partial one, keeps the turns counted so far.
void BeginUnattendedPlay(session::ClientContext& ctx, bool full) {
    model::TableState& t = ctx.records.table;
    if (!ctx.displays.unattended.Shown()) {
        t.unattendedTurns = 0;
    }
    model::EnterUnattendedPlay(t, full);
    ctx.displays.unattended.Show();
}

void CountUnattendedTurn(session::ClientContext& ctx) {
    model::TableState& t = ctx.records.table;
    // Turns count only while the table is in hidden mode.
    if (t.hiddenMode) {
        ++t.unattendedTurns;
    }
}

void EndUnattendedPlay(session::ClientContext& ctx) {
    model::TableState& t = ctx.records.table;
    if (!ctx.displays.unattended.Shown()) {
        return;
    }
    // The count is taken before it is zeroed, so the line below reports the turns played during
    // this stretch.
    const int turns = t.unattendedTurns;
    model::LeaveUnattendedPlay(t);
    t.unattendedTurns = 0;
    ctx.displays.unattended.Hide();
    // Each strip is one line high: the line takes the first strip's place.
    QLabel* strip = ctx.view.window.Elements().chat.Sysmsg[0];
    session::ClearSystemMessages(strip);
    session::AddSystemMessage(strip,
                              QStringLiteral("托管已取消，托管期间替您出牌%1次。").arg(turns));
}

} // namespace kesto::game
