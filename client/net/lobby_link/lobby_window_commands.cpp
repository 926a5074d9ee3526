/*
 * Turns lobby requests into window messages addressed by caption: restore and minimise go as
 * system commands that report whether the lobby exists, other messages are posted.
 */
#include "client/net/lobby_link/lobby_window_commands.h"

#include "client/net/lobby_link/window_messages.h"
#include "client/net/lobby_link/window_sender.h"

namespace kesto::lobby_link {
namespace {

bool IsBlank(std::string_view text) {
    // An empty caption counts as blank too; only spaces are skipped, so a tab makes a caption
    // non-blank.
    return text.find_first_not_of(' ') == std::string_view::npos;
}

LobbyCommandOutcome SendSystemCommand(std::string_view caption, std::uint32_t command) {
    // A blank caption is refused before any lookup, so it never reads as a vanished lobby.
    if (IsBlank(caption)) {
        return LobbyCommandOutcome::NoLobbyCaption;
    }
    const SendOutcome outcome = SendWindowMessage(caption, kMsgSystemCommand, command, 0);
    return outcome.windowFound ? LobbyCommandOutcome::Handled : LobbyCommandOutcome::LobbyGone;
}

} // namespace

LobbyCommandOutcome RestoreLobby(std::string_view lobbyCaptionUtf8) {
    return SendSystemCommand(lobbyCaptionUtf8, kCommandRestore);
}

LobbyCommandOutcome MinimizeLobby(std::string_view lobbyCaptionUtf8) {
    return SendSystemCommand(lobbyCaptionUtf8, kCommandMinimize);
}

bool PostToLobby(std::string_view lobbyCaptionUtf8, std::uint32_t message) {
    return PostWindowMessage(lobbyCaptionUtf8, message, 0, 0);
}

} // namespace kesto::lobby_link
