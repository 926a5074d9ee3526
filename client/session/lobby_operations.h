#pragma once
// The operations on the lobby's window, and the way back to it. Whenever the
// client would hand control back to the lobby but its window is gone, the
// client ends.

#include "client/session/client_context.h"

#include <QString>
#include <cstdint>

namespace kesto::session {

// Restores the lobby's window; ends the client when it is gone. Nothing with
// a blank lobby caption.
void RestoreLobby(ClientContext& ctx);
void MinimizeLobby(ClientContext& ctx);
// Posts when the lobby's window exists; nothing otherwise.
void PostToLobby(ClientContext& ctx, std::uint32_t message);

// Leaving for the lobby: when its window exists, minimise the main window and
// restore the lobby; otherwise end the client.
void ReturnToLobby(ClientContext& ctx);

// The lobby restored, then the end: the terminal cases of the session.
[[noreturn]] void RestoreLobbyAndEnd(ClientContext& ctx, ExitCode code);

// The same, after the player has read why: every timer stops, a message box
// with the text waits for OK, then the lobby comes back and the client ends.
[[noreturn]] void EndWithMessage(ClientContext& ctx, ExitCode code, const QString& text);

// The notice dialog with a text, centred on the main window above all windows.
void ShowNotice(ClientContext& ctx, const QString& text);

bool MainWindowMinimised(const ClientContext& ctx);

} // namespace kesto::session
