#pragma once
// A window timer (TimerBong, TimerKeepAlive, the reconnection timers) that a
// test can drive by hand: in manual mode Start/Stop only record whether it
// runs and Fire() stands in for an expiry, so nothing depends on real time.

#include <QObject>
#include <QTimer>
#include <functional>

namespace kesto::net {

class PeriodicTimer : public QObject {
    Q_OBJECT
public:
    enum class Mode { Real, Manual };

    PeriodicTimer(int intervalMs, Mode mode, QObject* parent = nullptr);

    void SetHandler(std::function<void()> handler) { handler_ = std::move(handler); }
    void SetInterval(int intervalMs);
    int Interval() const { return intervalMs_; }

    void Start();
    void Stop();
    bool IsRunning() const { return running_; }

    // One expiry: runs the handler when the timer runs (a stopped timer does
    // not expire). What the real timer calls, and what tests call.
    void Fire();

private:
    int intervalMs_;
    Mode mode_;
    bool running_ = false;
    QTimer timer_;
    std::function<void()> handler_;
};

} // namespace kesto::net
