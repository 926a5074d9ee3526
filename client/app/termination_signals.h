#pragma once
// SIGTERM, SIGINT and SIGHUP (the lobby stopping its client, a terminal
// closing) close the main window like the user would, so the client ends
// through its one exit path with its cleanups. The signal handler only writes
// a byte to a pipe; the event loop does the rest.

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace kesto::app {

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // `onSignal` runs on the event loop once a signal arrived.
    explicit TerminationSignals(std::function<void()> onSignal, QObject* parent = nullptr);
    ~TerminationSignals() override;

private:
    std::function<void()> onSignal_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace kesto::app
