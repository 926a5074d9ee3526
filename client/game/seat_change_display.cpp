/*
 * Shows and hides the shuffling picture and its caption while keeping the session's seat-change
 * flags in step: Start sets the running flag, End clears both flags, and Showing reads the
 * caption.
 */
#include "client/game/seat_change_display.h"

#include "client/view/table/table_elements.h"
#include "client/view/widgets/image_element.h"

#include <QLabel>

namespace kesto::game {

void SeatChangeDisplay::Start() {
    elements_.ImgShuffle->show();
    elements_.ImgShuffle->raise();
    elements_.LblShuffle->setTextFormat(Qt::PlainText);
    elements_.LblShuffle->setText(QStringLiteral("正在随机换座中.."));
    elements_.LblShuffle->show();
    elements_.LblShuffle->raise();
    session_.seatChangeRunning = true;
}

void SeatChangeDisplay::End() {
    elements_.LblShuffle->hide();
    elements_.ImgShuffle->hide();
    session_.seatChangeAnnounced = false;
    session_.seatChangeRunning = false;
}

bool SeatChangeDisplay::Showing() const {
    // The caption stands for the whole display, because Start and End always show or hide the
    // picture and caption together.
    return !elements_.LblShuffle->isHidden();
}

} // namespace kesto::game
