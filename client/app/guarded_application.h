#pragma once
// The application object of kesto: every event Qt delivers (a click, a key,
// a timer that is not the tick, a socket's bytes, the continuation after an
// animation's wait) runs inside one net that keeps the client's failure
// policy, so no exception ever unwinds through Qt's event loop.

#include <QApplication>
#include <functional>

namespace kesto::app {

class GuardedApplication final : public QApplication {
public:
    GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    // What a failure does once the client exists (restore the lobby, end
    // with exit 6); before that the process ends with the same code.
    void SetFailureHandler(std::function<void()> handler) { onFailure_ = std::move(handler); }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    [[noreturn]] void Fail();

    std::function<void()> onFailure_;
};

} // namespace kesto::app
