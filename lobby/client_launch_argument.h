#pragma once
// The one command-line argument the lobby hands the client: fifteen fields,
// each ended by '$', filled from the lobby's options.

#include "lobby/lobby_options.h"

#include <QString>

namespace kesto::lobby {

// The table caption the client shows in its location label.
inline const QString kTableCaption = QStringLiteral("1号桌");

QString ClientLaunchArgument(const LobbyOptions& options);

} // namespace kesto::lobby
