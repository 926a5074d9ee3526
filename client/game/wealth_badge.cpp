/*
 * Works out the table's wealth multiplier from the session's per-position wealth, then shows it in
 * the badge or hides the badge. ShowTableMultiplier ties the two together: a multiplier of zero
 * means no position has a positive value, so the badge is hidden.
 */
#include "client/session/wealth_badge.h"

#include "client/view/table/table_view.h"
#include "client/view/widgets/image_element.h"

#include <QFont>

namespace kesto::session {

std::uint32_t TableMultiplier(const std::array<std::uint32_t, model::kPositions>& wealth) {
    std::uint32_t smallest = 0;
    for (std::uint32_t w : wealth) {
        // A zero marks a position without wealth and is skipped. For example, {0, 5, 3, 0} gives
        // 3, and all zeros give 0.
        if (w != 0 && (smallest == 0 || w < smallest)) {
            smallest = w;
        }
    }
    return smallest;
}

void ShowWealthBadge(ClientContext& ctx, std::uint32_t multiplier) {
    view::InformationElements& info = ctx.view.window.Elements().information;
    const bool fullScale = ctx.view.scale >= 1.0;
    const bool large = multiplier > 99;
    QFont font = info.lbwealth->font();
    // Numbers above 99 get a font one size step smaller so they fit. For example, at full scale
    // 120 shows in 12 points and 50 in 16.
    font.setPointSize(fullScale ? (large ? 12 : 16) : (large ? 11 : 15));
    info.lbwealth->setFont(font);
    info.lbwealth->setTextFormat(Qt::PlainText);
    info.lbwealth->setText(QString::number(multiplier));
    info.Imgwealth->show();
    info.lbwealth->show();
    info.lbwealth->raise();
}

void HideWealthBadge(ClientContext& ctx) {
    view::InformationElements& info = ctx.view.window.Elements().information;
    info.Imgwealth->hide();
    info.lbwealth->hide();
}

void ShowTableMultiplier(ClientContext& ctx) {
    const std::uint32_t multiplier = TableMultiplier(ctx.records.session.wealth);
    if (multiplier == 0) {
        HideWealthBadge(ctx);
    } else {
        ShowWealthBadge(ctx, multiplier);
    }
}

} // namespace kesto::session
