/*
 * Wraps a QTimer whose expiry calls Fire; Fire runs the handler only while Start has marked the
 * timer running, so a stopped timer never runs it, even when Fire is called by hand.
 */
#include "client/net/tick/periodic_timer.h"

namespace kesto::net {

PeriodicTimer::PeriodicTimer(int intervalMs, Mode mode, QObject* parent)
    : QObject(parent), intervalMs_(intervalMs), mode_(mode) {
    timer_.setInterval(intervalMs);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &PeriodicTimer::Fire);
}

void PeriodicTimer::SetInterval(int intervalMs) {
    intervalMs_ = intervalMs;
    timer_.setInterval(intervalMs);
}

void PeriodicTimer::Start() {
    running_ = true;
    // Manual mode only records that it runs; tests call Fire themselves.
    if (mode_ == Mode::Real) {
        timer_.start();
    }
}

void PeriodicTimer::Stop() {
    running_ = false;
    timer_.stop();
}

void PeriodicTimer::Fire() {
    if (running_ && handler_) {
        handler_();
    }
}

} // namespace kesto::net
