#pragma once
// The one failure policy of the client: code that fails while it runs for the
// table (a received message, a tick duty, a timer, the props plug-in's
// outputs, the settlement a treasure-box round held back, what follows an
// animation's wait) restores the lobby and ends the client with exit 6. No
// exception may reach Qt's event loop: Qt does not unwind through it, and
// the process would abort without the lobby coming back.

#include "client/session/client_context.h"
#include "client/session/lobby_operations.h"

#include <exception>
#include <utility>

namespace kesto::session {

// Runs `work`; a standard exception out of it ends the client through the
// exit path. Anything else (a test's stand-in for the exit) passes through.
template <typename Work> void RunUnderFailurePolicy(ClientContext& ctx, Work&& work) {
    try {
        std::forward<Work>(work)();
    } catch (const std::exception&) {
        // No partial recovery: the user is handed back to the lobby.
        RestoreLobbyAndEnd(ctx, ExitCode::HandlerFailure);
    }
}

} // namespace kesto::session
