/*
 * Builds one label over `Pic1` at construction and keeps it hidden. Show fits its font and box to
 * the current scale each time it is called, so a scale change made while the label was hidden
 * takes effect. Shown reads its visibility.
 */
#include "client/displays/unattended_mark.h"

#include "client/view/layout/display_scale.h"
#include "client/view/table/table_view.h"
#include "client/view/widgets/image_element.h"

#include <QLabel>

namespace kesto::displays {

namespace {

// Above the turn's buttons, centred on the table (design pixels).
constexpr int kMarkCentreX = 512;
constexpr int kMarkTop = 396;
constexpr int kMarkWidth = 360;
constexpr int kMarkHeight = 56;
constexpr int kMarkFontPixels = 16;

} // namespace

UnattendedMark::UnattendedMark(view::TableView& view)
    : view_(view), mark_(new QLabel(view.window.Elements().Pic1)) {
    mark_->setObjectName(QStringLiteral("lbUnattended"));
    // Plain text, so the fixed two-line message is never read as rich text.
    mark_->setTextFormat(Qt::PlainText);
    mark_->setAlignment(Qt::AlignCenter);
    mark_->setText(QStringLiteral("托管中\n点击牌桌或按任意键取消托管"));
    mark_->setStyleSheet(QStringLiteral("QLabel { color: #ffe27a; background: rgba(0, 0, 0, 150);"
                                        " border: 1px solid #ffe27a; border-radius: 6px; }"));
    mark_->hide();
}

void UnattendedMark::Show() {
    const double s = view_.scale;
    QFont font = mark_->font();
    font.setPixelSize(view::ScaledLength(kMarkFontPixels, s));
    font.setBold(true);
    mark_->setFont(font);
    // At scale 1 the box spans x 332..692, centred on x 512, and runs from y 396 for 56 pixels;
    // each length goes through ScaledLength.
    mark_->setGeometry(view::ScaledLength(kMarkCentreX - kMarkWidth / 2, s),
                       view::ScaledLength(kMarkTop, s), view::ScaledLength(kMarkWidth, s),
                       view::ScaledLength(kMarkHeight, s));
    mark_->show();
    mark_->raise();
}

void UnattendedMark::Hide() {
    mark_->hide();
}

bool UnattendedMark::Shown() const {
    return !mark_->isHidden();
}

} // namespace kesto::displays
