#include "client/net/signals/termination_signals.h"

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace kesto::net {
namespace {

constexpr std::array kBridgedSignals = {SIGTERM, SIGINT, SIGHUP};

// Shared with the signal handler, which may touch nothing else. The write end
// does not block: a full pipe drops the byte instead of hanging the handler,
// and one byte waiting is all the event loop needs.
int signalPipe[2] = {-1, -1};
std::array<struct sigaction, kBridgedSignals.size()> previousActions{};

extern "C" void WriteSignalNumber(int signalNumber) {
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

void ClosePipe() {
    for (int& fd : signalPipe) {
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    }
}

} // namespace

TerminationSignals::TerminationSignals(std::function<void(int)> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal)) {
    if (signalPipe[0] >= 0) {
        return; // another bridge owns the handlers
    }
    if (::pipe2(signalPipe, O_CLOEXEC) != 0) {
        return;
    }
    if (::fcntl(signalPipe[1], F_SETFL, O_NONBLOCK) != 0) {
        ClosePipe();
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &TerminationSignals::ReadSignal);

    struct sigaction action {};
    action.sa_handler = WriteSignalNumber;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls carry on instead of failing with EINTR in
    // code that never expects it.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kBridgedSignals.size(); ++i) {
        ::sigaction(kBridgedSignals[i], &action, &previousActions[i]);
    }
    active_ = true;
}

TerminationSignals::~TerminationSignals() {
    if (!active_) {
        return;
    }
    for (std::size_t i = 0; i < kBridgedSignals.size(); ++i) {
        ::sigaction(kBridgedSignals[i], &previousActions[i], nullptr);
    }
    notifier_.reset();
    ClosePipe();
}

void TerminationSignals::ReadSignal() {
    unsigned char byte = 0;
    if (::read(signalPipe[0], &byte, 1) != 1) {
        return;
    }
    if (delivered_) {
        return;
    }
    // Closing a window can itself wait on the event loop; a second signal
    // meanwhile must not start a second close.
    delivered_ = true;
    onSignal_(static_cast<int>(byte));
}

} // namespace kesto::net
