#pragma once
// Tests and figures that watch every dispatch wrap the client's routes in
// place: each type, the unrouted ones included, gets wrap(type, inner).

#include "client/session/dispatcher.h"

#include <cstdint>
#include <functional>

namespace kesto::testing {

// `inner` is the type's handler, empty for a type without a route: the
// wrapper then calls routes.NoteUnrouted(type), as the dispatcher would.
using RouteWrapper =
    std::function<session::MessageHandler(std::uint8_t type, session::MessageHandler inner)>;

inline void WrapEveryRoute(session::MessageRoutes& routes, const RouteWrapper& wrap) {
    for (int type = 0; type < 256; ++type) {
        const auto t = static_cast<std::uint8_t>(type);
        const session::MessageHandler* handler = routes.Find(t);
        routes.Set(t, wrap(t, handler != nullptr ? *handler : session::MessageHandler{}));
    }
}

} // namespace kesto::testing
