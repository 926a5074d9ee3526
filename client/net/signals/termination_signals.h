#pragma once
// SIGTERM, SIGINT and SIGHUP (a lobby stopping its client, Ctrl-C, a closed
// terminal) end a program the ordinary way: its window closes and every
// cleanup runs, such as removing the window's socket file. A signal handler
// may do almost nothing safely, so it only writes the signal's number to a
// pipe; the event loop reads it and makes the call.

#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace kesto::net {

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // From now on the first of these signals calls `onSignal` on the event
    // loop, once; later ones are swallowed while the program winds down.
    // One bridge per process: while one exists, another stays inactive.
    explicit TerminationSignals(std::function<void(int signalNumber)> onSignal,
                                QObject* parent = nullptr);
    // Gives the signals back the actions they had before.
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // False when the signals could not be bridged (no pipe, or another
    // bridge is active): they keep their previous actions.
    bool Active() const { return active_; }

private:
    void ReadSignal();

    std::function<void(int)> onSignal_;
    std::unique_ptr<QSocketNotifier> notifier_;
    bool active_ = false;
    bool delivered_ = false;
};

} // namespace kesto::net
