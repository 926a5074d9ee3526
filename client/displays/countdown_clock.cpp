/*
 * Drives the turn clock. LoadAnimation puts the looping clock picture in Time_Img. PlaceAt moves
 * the clock beside a seat and centres the Number label on the clock's current geometry. Show and
 * SetSeconds write the seconds and their colour, and Hide hides both widgets. Showing reads only
 * the label.
 */
#include "client/displays/countdown_clock.h"

#include "client/view/layout/display_scale.h"
#include "client/view/table/table_view.h"
#include "client/view/widgets/animated_gif.h"
#include "client/view/widgets/image_element.h"
#include "client/view/widgets/show_picture.h"

#include <QLabel>

namespace kesto::displays {

namespace {

constexpr int kClockPicture = 198;

// Pure red for the warning and black otherwise, set through the label's WindowText palette role.
void SetColour(QLabel* label, bool red) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, red ? QColor(255, 0, 0) : QColor(0, 0, 0));
    label->setPalette(palette);
}

} // namespace

void CountdownClock::LoadAnimation() {
    view::AnimatedGifControl* clock = view_.window.Elements().information.Time_Img;
    view::ShowResourcePicture(view_.window.Catalogue(), kClockPicture, *clock);
    clock->SetLoops(0);
    // The label is raised after loading, so the seconds stay in front of the clock.
    view_.window.Elements().information.Number->raise();
}

void CountdownClock::LoadAnimationOnce() {
    if (!view_.window.Elements().information.Time_Img->HasAnimatedGIF()) {
        LoadAnimation();
    }
}

void CountdownClock::PlaceAt(int position) {
    view::TableElements& e = view_.window.Elements();
    const double s = view_.scale;
    int left = 0;
    int top = 0;
    // Positions 0 and 1 use fixed scaled places, while 2 and 3 are offsets from the Tou[2]
    // portrait and the Vorla element, so they follow those widgets. Any other position leaves both
    // widgets where they are.
    switch (position) {
    case 0:
        left = view::ScaledLength(800, s);
        top = view::ScaledLength(550, s);
        break;
    case 1:
        left = view::ScaledLength(5, s);
        top = view::ScaledLength(200, s);
        break;
    case 2:
        left = e.seats.Tou[2]->x() + view::ScaledLength(250, s);
        top = view::ScaledLength(110, s);
        break;
    case 3:
        left = e.cards.Vorla->x() + view::ScaledLength(5, s);
        top = view::ScaledLength(200, s);
        break;
    default:
        return;
    }
    view::AnimatedGifControl* clock = e.information.Time_Img;
    QLabel* number = e.information.Number;
    clock->move(left, top);
    // The number sits on the clock's face: centred on the picture, a little
    // below its middle where the bells leave the face.
    number->setAlignment(Qt::AlignCenter);
    const QRect face = clock->geometry();
    // For example, a 40 by 20 label on a face centred at (830, 580) lands at (810, 573) at scale
    // 1, three pixels lower than exact centring.
    number->move(face.center().x() - number->width() / 2,
                 face.center().y() - number->height() / 2 + view::ScaledLength(3, s));
}

void CountdownClock::Show(int seconds) {
    QLabel* number = view_.window.Elements().information.Number;
    number->setTextFormat(Qt::PlainText);
    number->setText(QString::number(seconds));
    SetColour(number, false);
    view_.window.Elements().information.Time_Img->show();
    number->show();
    number->raise();
}

// Unlike Show, this never makes the widgets visible. With kWarningSeconds at 6, a count of 5 turns
// red and 6 stays black.
void CountdownClock::SetSeconds(int seconds) {
    QLabel* number = view_.window.Elements().information.Number;
    number->setText(QString::number(seconds));
    SetColour(number, seconds < kWarningSeconds);
}

void CountdownClock::Hide() {
    view_.window.Elements().information.Time_Img->hide();
    view_.window.Elements().information.Number->hide();
}

bool CountdownClock::Showing() const {
    return !view_.window.Elements().information.Number->isHidden();
}

} // namespace kesto::displays
