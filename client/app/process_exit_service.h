#pragma once
// Ends the process with a documented code. The client "terminates at once"
// in the middle of a handler, so nothing after the call may run: cleanups
// that must happen (the lobby-link socket file, sound) are registered here
// and run first, then the process exits without unwinding into Qt.

#include "client/session/exit_service.h"

#include <functional>
#include <vector>

namespace kesto::app {

class ProcessExitService final : public session::ExitService {
public:
    void AddCleanup(std::function<void()> cleanup) { cleanups_.push_back(std::move(cleanup)); }
    [[noreturn]] void Terminate(session::ExitCode code) override;

private:
    std::vector<std::function<void()>> cleanups_;
};

} // namespace kesto::app
