#include "client/view/widgets/window_drag.h"

#include <QMouseEvent>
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
        if (window_.windowHandle() != nullptr && window_.windowHandle()->startSystemMove()) {
            return true;
        }
        dragging_ = true;
        offset_ = mouse->globalPosition().toPoint() - window_.pos();
        return true;
    }
    case QEvent::MouseMove:
        if (dragging_) {
            window_.move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - offset_);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        dragging_ = false;
        break;
    default:
        break;
    }
    return false;
}

} // namespace kesto::view
