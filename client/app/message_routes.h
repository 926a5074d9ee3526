#pragma once
// The dispatcher's routing table: which handler each message type from the
// server goes to. The one place that names them all; a type without an
// entry here is counted and, in test mode, reported by the dispatcher.

#include "client/session/dispatcher.h"

namespace kesto::chat {
class TableChat;
}
namespace kesto::props {
class PropsHost;
}

namespace kesto::app {

// The chat and the props host own the handlers of their messages; the
// routes call them for as long as the client owns them.
session::MessageRoutes BuildMessageRoutes(chat::TableChat& chat, props::PropsHost& props);

} // namespace kesto::app
