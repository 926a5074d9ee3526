/*
 * Works out the table's wealth multiplier from the session's per-position wealth and shows it, or
 * hides the badge. Between tables it clears both the badge and that wealth.
 */
#include "client/displays/wealth_badge.h"

#include "client/view/layout/display_scale.h"
#include "client/view/table/table_view.h"
#include "client/view/widgets/image_element.h"

#include <QLabel>

namespace kesto::displays {

std::uint32_t TableMultiplier(const std::array<std::uint32_t, model::kPositions>& wealth) {
    // Zero means unknown and is skipped: {0, 5, 3, 0} gives 3, and all zeros give 0, which
    // ShowTableMultiplier takes as hide.
    std::uint32_t smallest = 0;
    for (std::uint32_t w : wealth) {
        if (w != 0 && (smallest == 0 || w < smallest)) {
            smallest = w;
        }
    }
    return smallest;
}

void WealthBadge::Show(std::uint32_t multiplier) {
    view::InformationElements& info = view_.window.Elements().information;
    const bool fullScale = view::UsesLargePictures(view_.scale);
    // Three digits or more take the smaller size, 12 instead of 16 at full scale and 11 instead of
    // 15 otherwise, before SetFontSize adapts it to the scale.
    const bool large = multiplier > 99;
    QFont font = info.lbwealth->font();
    font.setPointSizeF(
        view::SetFontSize(fullScale ? (large ? 12 : 16) : (large ? 11 : 15), view_.scale));
    info.lbwealth->setFont(font);
    info.lbwealth->setTextFormat(Qt::PlainText);
    info.lbwealth->setText(QString::number(multiplier));
    info.Imgwealth->show();
    info.lbwealth->show();
    info.lbwealth->raise();
}

void WealthBadge::Hide() {
    view::InformationElements& info = view_.window.Elements().information;
    info.Imgwealth->hide();
    info.lbwealth->hide();
}

void WealthBadge::ShowTableMultiplier() {
    const std::uint32_t multiplier = TableMultiplier(session_.wealth);
    if (multiplier == 0) {
        Hide();
    } else {
        Show(multiplier);
    }
}

void WealthBadge::Reset() {
    view::InformationElements& info = view_.window.Elements().information;
    // The label still holds "0" after hiding, but with latestWealth at 0 a deal records "1"
    // instead of reading this text.
    info.lbwealth->setText(QStringLiteral("0"));
    Hide();
    session_.wealth.fill(0);
    session_.latestWealth = 0;
}

} // namespace kesto::displays
