#pragma once

#include <QPoint>
#include <functional>

class QEvent;
class QWidget;

namespace kesto::view {

// Moves a window without a system frame while the left button is held down
// on a handle of it (a drag strip, a background). The system moves the
// window where it can; elsewhere the window follows the pointer itself.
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
    bool dragging_ = false;
    QPoint offset_;
};

} // namespace kesto::view
