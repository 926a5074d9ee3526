#include "client/view/widgets/window_drag.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>

namespace kesto::view {

WindowDrag::WindowDrag(QWidget& window, std::function<void()> beforeDrag)
    : window_(window), beforeDrag_(std::move(beforeDrag)) {}

bool WindowDrag::HandleEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) {
            break;
        }
        if (beforeDrag_) {
            beforeDrag_();
        }
        // The move starts with the pointer's first real movement: handed to
        // the system at the press, the next click would go to the system
        // too, and a double click on the handle would never arrive.
        pressed_ = true;
        pressAt_ = mouse->globalPosition().toPoint();
        offset_ = pressAt_ - window_.pos();
        return true;
    }
    case QEvent::MouseMove: {
        const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        if (pressed_ && (at - pressAt_).manhattanLength() >=
                            QGuiApplication::styleHints()->startDragDistance()) {
            pressed_ = false;
            if (window_.windowHandle() != nullptr && window_.windowHandle()->startSystemMove()) {
                return true;
            }
            dragging_ = true;
        }
        if (dragging_) {
            window_.move(at - offset_);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        pressed_ = false;
        dragging_ = false;
        break;
    default:
        break;
    }
    return false;
}

} // namespace kesto::view
