#pragma once
// The one command-line argument the lobby hands the client: fifteen fields,
// each ended by '$', filled from the lobby's options.

#include "core/protocol/launch_argument.h"
#include "lobby/lobby_options.h"

#include <QString>
#include <optional>

namespace kesto::lobby {

// The table caption the client shows in its location label.
inline const QString kTableCaption = QStringLiteral("1号桌");

protocol::LaunchParameters ClientLaunchParameters(const LobbyOptions& options);

// Nothing when a value cannot be carried in the argument (the options check
// keeps such values out).
std::optional<QString> ClientLaunchArgument(const LobbyOptions& options);

} // namespace kesto::lobby
