/*
 * Turns any exception that escapes an event handler into a process exit: notify catches it around
 * Qt's dispatch, and Fail runs the failure callback, or else reports the handler-failure code and
 * quits.
 */
#include "client/app/guarded_application.h"

#include "client/session/exit_service.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace kesto::app {

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        Fail();
    }
}

void GuardedApplication::Fail() {
    if (onFailure_) {
        onFailure_(); // ends the process
    }
    constexpr auto code = session::ExitCode::HandlerFailure;
    std::fprintf(stderr, "kesto: exit %d: %s\n", static_cast<int>(code),
                 std::string(session::ExitReason(code)).c_str());
    std::fflush(stderr);
    // std::_Exit runs no atexit handlers or static destructors, which is why standard error is
    // flushed just above.
    std::_Exit(static_cast<int>(code));
}

} // namespace kesto::app
