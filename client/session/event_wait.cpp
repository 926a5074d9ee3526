#include "client/session/event_wait.h"

#include <QEventLoop>
#include <QTimer>

namespace kesto::session {

void EventLoopWait::Wait(int ms, const std::function<bool()>& done) {
    if (done && done()) {
        return;
    }
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    QTimer poll;
    if (done) {
        // The condition is about state other events change; look at it often.
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (done()) {
                loop.quit();
            }
        });
        poll.start();
    }
    deadline.start(ms);
    loop.exec();
}

} // namespace kesto::session
