#include "client/app/process_exit_service.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace kesto::app {

// Never returns: every cleanup runs, then the code goes to standard error, then the process ends
// with that code.
void ProcessExitService::Terminate(session::ExitCode code) {
    // Cleanups run last-registered first, like destructors.
    for (auto it = cleanups_.rbegin(); it != cleanups_.rend(); ++it) {
        (*it)();
    }
    const std::string reason(session::ExitReason(code));
    std::fprintf(stderr, "kesto: exit %d: %s\n", static_cast<int>(code), reason.c_str());
    std::fflush(stdout);
    std::fflush(stderr);
    // std::_Exit skips atexit handlers and static destructors, so only the registered cleanups
    // run. It need not flush stdio, hence the explicit flushes above.
    std::_Exit(static_cast<int>(code));
}

} // namespace kesto::app
