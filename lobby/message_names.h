#pragma once
// What the window messages mean, in the words the lobby shows in its list.

#include <QString>
#include <cstdint>

namespace kesto::lobby {

// A message the client posted to the lobby.
QString DescribeFromClient(std::uint32_t message);
// A message the lobby posts to the client.
QString DescribeToClient(std::uint32_t message);
// A message sent (not posted) to the lobby, with its parameter.
QString DescribeSentToLobby(std::uint32_t message, std::uint32_t wParam);

} // namespace kesto::lobby
