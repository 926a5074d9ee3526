/*
 * Shows the seat-shuffle picture and caption, and cycles the caption through kShuffleCaptions on a
 * PeriodicTimer whose handler is OnShuffleTimer. Start resets the cycle, shows both elements and
 * sets session_.seatChangeRunning; End stops the timer before hiding them and clears both session
 * flags.
 */
#include "client/displays/seat_change_display.h"

#include "client/view/table/table_elements.h"
#include "client/view/widgets/image_element.h"

#include <QLabel>
#include <array>

namespace kesto::displays {

namespace {

const std::array<QString, SeatChangeDisplay::kShuffleTexts> kShuffleCaptions = {
    QStringLiteral("正在随机换座中.."), QStringLiteral("正在随机换座中..."),
    QStringLiteral("正在随机换座中...."), QStringLiteral("正在随机换座中.....")};

} // namespace

SeatChangeDisplay::SeatChangeDisplay(view::InformationElements& elements,
                                     model::SessionState& session,
                                     net::PeriodicTimer::Mode timerMode)
    : elements_(elements), session_(session), timer_(kShuffleIntervalMs, timerMode) {
    timer_.SetHandler([this] { OnShuffleTimer(); });
}

void SeatChangeDisplay::Start() {
    elements_.ImgShuffle->show();
    elements_.ImgShuffle->raise();
    // Start shows caption 0 and leaves textIndex_ at 0, so the first tick writes caption 0 again:
    // with 300 ms ticks the first caption stays about 600 ms, then captions 1, 2, 3, 0 follow
    // every 300 ms.
    textIndex_ = 0;
    elements_.LblShuffle->setTextFormat(Qt::PlainText);
    elements_.LblShuffle->setText(kShuffleCaptions[0]);
    elements_.LblShuffle->show();
    elements_.LblShuffle->raise();
    timer_.SetInterval(kShuffleIntervalMs);
    timer_.Start();
    session_.seatChangeRunning = true;
}

void SeatChangeDisplay::End() {
    timer_.Stop();
    elements_.LblShuffle->hide();
    elements_.ImgShuffle->hide();
    session_.seatChangeAnnounced = false;
    session_.seatChangeRunning = false;
}

bool SeatChangeDisplay::Showing() const {
    return !elements_.LblShuffle->isHidden();
}

void SeatChangeDisplay::OnShuffleTimer() {
    elements_.LblShuffle->setText(kShuffleCaptions[static_cast<std::size_t>(textIndex_)]);
    textIndex_ = (textIndex_ + 1) % kShuffleTexts;
}

} // namespace kesto::displays
