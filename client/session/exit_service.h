#pragma once
// The one way the client ends. Every ending names its reason, so the lobby,
// scripts and tests can tell from the exit code why the client went away.

#include <string_view>

namespace kesto::session {

enum class ExitCode : int {
    ClosedByUser = 0,       // the main window was closed
    BadLaunchArgument = 2,  // the argument could not be split or filled into the login
    NotFromLobby = 3,       // empty argument: the client was not started by a lobby
    SecondInstance = 4,     // another client of this user is running
    LobbyGone = 5,          // the lobby window no longer exists
    HandlerFailure = 6,     // a received message could not be handled
    ReceiveOverflow = 7,    // 128 unread messages: the server floods the client
    LoginRefused = 8,       // the server refused the login
    ReconnectRefused = 9,   // the server refused the reconnection
    LocalPlayerLeft = 10,   // the server announced the local player's departure
    StartupFailure = 11,    // the window or the connection could not be set up
    SendOverflow = 12,      // 127 unsent messages: the server stopped reading
    ServerUnreachable = 13, // no connection to the game server after the bounded attempts
    ServerClosedTable = 14, // the server closed the table (it shuts down, or ended the table)
};

constexpr std::string_view ExitReason(ExitCode code) {
    switch (code) {
    case ExitCode::ClosedByUser:
        return "closed by the user";
    case ExitCode::BadLaunchArgument:
        return "bad launch argument";
    case ExitCode::NotFromLobby:
        return "not started from a lobby";
    case ExitCode::SecondInstance:
        return "another instance is running";
    case ExitCode::LobbyGone:
        return "the lobby window is gone";
    case ExitCode::HandlerFailure:
        return "a message could not be handled";
    case ExitCode::ReceiveOverflow:
        return "the receive queue overflowed";
    case ExitCode::LoginRefused:
        return "the login was refused";
    case ExitCode::ReconnectRefused:
        return "the reconnection was refused";
    case ExitCode::LocalPlayerLeft:
        return "the local player left the table";
    case ExitCode::StartupFailure:
        return "start-up failed";
    case ExitCode::SendOverflow:
        return "the send queue overflowed";
    case ExitCode::ServerUnreachable:
        return "the game server could not be reached";
    case ExitCode::ServerClosedTable:
        return "the server closed the table";
    }
    return "unknown";
}

class ExitService {
public:
    virtual ~ExitService() = default;
    // Ends the client at once; does not return.
    [[noreturn]] virtual void Terminate(ExitCode code) = 0;
};

} // namespace kesto::session
