/*
 * Routes each received message through a 256-entry handler table indexed by its type byte, after
 * passing it to the session-token check. A type with no handler is counted, reported on standard
 * error in test mode, then offered whole to the props plug-in hook if one is set. Found handlers
 * run under the failure policy.
 */
#include "client/session/dispatcher.h"

#include "client/session/failure_policy.h"
#include "core/protocol/session_token.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kesto::session {

namespace {

// Read on every call, so only an exact "1" at that moment enables the report.
bool TestMode() {
    const char* mode = std::getenv("KESTO_TEST_MODE");
    return mode != nullptr && std::strcmp(mode, "1") == 0;
}

} // namespace

void MessageRoutes::Set(std::uint8_t type, MessageHandler handler) {
    handlers_[type] = std::move(handler);
}

const MessageHandler* MessageRoutes::Find(std::uint8_t type) const {
    // Any uint8_t indexes within the array; an empty std::function means no route.
    const MessageHandler& handler = handlers_[type];
    return handler ? &handler : nullptr;
}

void MessageRoutes::NoteUnrouted(std::uint8_t type) const {
    // The counter is mutable, so const routes can still count misses.
    ++unrouted_;
    if (TestMode()) {
        std::fprintf(stderr, "kesto: no handler for message type %u\n",
                     static_cast<unsigned>(type));
        std::fflush(stderr);
    }
}

void DispatchMessage(ClientContext& ctx, const MessageRoutes& routes,
                     const protocol::MessageBuffer& message) {
    // Runs before routing, so routed and unrouted messages alike reach the token check.
    protocol::NoteReceivedSessionToken(message, ctx.records.sessionToken);
    const MessageHandler* handler = routes.Find(message.Type());
    if (handler == nullptr) {
        routes.NoteUnrouted(message.Type());
        // The props plug-in may know the type; it gets the whole message.
        if (ctx.hooks.propsForward) {
            ctx.hooks.propsForward(message);
        }
        return;
    }
    RunUnderFailurePolicy(ctx, [&] { (*handler)(ctx, message); });
}

} // namespace kesto::session
