#include "client/app/player_input_watch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace kesto::app {

PlayerInputWatch::PlayerInputWatch(QWidget& window, std::function<void()> onInput)
    : window_(window), onInput_(std::move(onInput)) {
    // Every widget of the window gets its own events: only the application
    // sees them all in one place.
    QCoreApplication::instance()->installEventFilter(this);
}

PlayerInputWatch::~PlayerInputWatch() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool PlayerInputWatch::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::KeyPress) {
        const auto* widget = qobject_cast<const QWidget*>(watched);
        if (widget != nullptr && widget->window() == &window_ && onInput_) {
            onInput_();
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kesto::app
