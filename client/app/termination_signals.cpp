/*
 * Turns termination signals into a callback on the Qt event loop. A socket pair is the bridge: the
 * handler writes one byte, and a notifier on the other end reads it and calls the callback.
 */
#include "client/app/termination_signals.h"

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace kesto::app {
namespace {

// At file scope because a signal handler cannot reach an object; -1 marks an end that is not open.
int signalPipe[2] = {-1, -1};

// C linkage, since sigaction calls it as a plain C function.
extern "C" void WriteSignalByte(int) {
    const char byte = 1;
    // Only async-signal-safe calls here; a full pipe just drops the byte.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

} // namespace

TerminationSignals::TerminationSignals(std::function<void()> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal)) {
    // SOCK_CLOEXEC keeps both ends out of any program this process executes.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) {
        return; // no bridge: signals keep their default action
    }
    notifier_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        [[maybe_unused]] const ssize_t taken = ::read(signalPipe[0], &byte, 1);
        // Later signals still write bytes, but nothing reads them any more, so the callback runs
        // at most once.
        notifier_->setEnabled(false); // one close is enough
        onSignal_();
    });
    struct sigaction action {};
    action.sa_handler = WriteSignalByte;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls interrupted by the signal resume rather than fail with EINTR.
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        ::sigaction(signal, &action, nullptr);
    }
}

TerminationSignals::~TerminationSignals() {
    // Default actions come back before the descriptors close, so a late signal cannot write to a
    // closed descriptor.
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        std::signal(signal, SIG_DFL);
    }
    // The notifier goes first so it never watches a closed descriptor.
    notifier_.reset();
    for (int& fd : signalPipe) {
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    }
}

} // namespace kesto::app
