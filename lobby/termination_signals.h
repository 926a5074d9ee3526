#pragma once
// SIGINT and SIGTERM close the lobby the ordinary way, so the client it
// started ends with it and its socket file is removed.

#include <QObject>
#include <functional>

namespace kesto::lobby {

// Calls `onSignal` on the event loop when SIGINT or SIGTERM arrives.
void HandleTerminationSignals(QObject* context, std::function<void()> onSignal);

} // namespace kesto::lobby
