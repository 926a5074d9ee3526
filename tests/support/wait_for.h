#pragma once
// Runs the event loop until `done` holds or `limitMs` have passed; for tests
// and figures that wait on another process or a real socket.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>

namespace kesto::testing {

inline bool WaitFor(const std::function<bool()>& done, int limitMs) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < limitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return done();
}

} // namespace kesto::testing
