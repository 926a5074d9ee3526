/*
 * Shows, updates and hides the clock picture with its seconds. Showing judges by `Number` alone,
 * and Show writes the seconds before showing so no old number appears.
 */
#include "client/game/countdown_clock.h"

#include "client/view/table/table_elements.h"
#include "client/view/widgets/image_element.h"

#include <QLabel>

namespace kesto::game {

void CountdownClock::Show(int seconds) {
    SetSeconds(seconds);
    elements_.Number->show();
    elements_.Time_Img->show();
}

void CountdownClock::SetSeconds(int seconds) {
    elements_.Number->setTextFormat(Qt::PlainText);
    elements_.Number->setText(QString::number(seconds));
}

void CountdownClock::Hide() {
    elements_.Time_Img->hide();
    elements_.Number->hide();
}

bool CountdownClock::Showing() const {
    return !elements_.Number->isHidden();
}

} // namespace kesto::game
