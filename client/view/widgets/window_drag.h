#pragma once

#include <QPoint>
#include <functional>

class QEvent;
class QWidget;

namespace kesto::view {

// Moves a window without a system frame while the left button is held down
// on a handle of it (a drag strip, a background) and the pointer moves. The
// system moves the window where it can; elsewhere the window follows the
// pointer itself. A click that does not move leaves the window where it is.
class WindowDrag {
public:
    // beforeDrag runs as a drag begins, so the window can make way first.
    explicit WindowDrag(QWidget& window, std::function<void()> beforeDrag = {});

    // Reads an event the handle received; answers true when the drag used it
    // up. Only mouse events count: a handle also gets paint, enter and leave
    // events, which must not be read as one.
    bool HandleEvent(QEvent* event);

private:
    QWidget& window_;
    std::function<void()> beforeDrag_;
    bool pressed_ = false;  // pressed, not moved yet
    bool dragging_ = false; // moving the window itself
    QPoint pressAt_;
    QPoint offset_;
};

} // namespace kesto::view
