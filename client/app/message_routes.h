#pragma once
// The dispatcher's routing table: which handler each message type from the
// server goes to. The one place that names them all; a type without an
// entry here is counted and, in test mode, reported by the dispatcher.

#include "client/session/dispatcher.h"

namespace kesto::app {

session::MessageRoutes BuildMessageRoutes();

} // namespace kesto::app
