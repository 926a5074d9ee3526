#pragma once
// The table's panel windows as the player works them: the profile pop-up
// over a seat's portrait, the panel buttons AnNiu 4..7 (the rules window
// among them), the score panel
// loaded from the history of settled hands and the hand list whose lists
// move as one. Handlers over the client's context; the windows themselves
// are written by their owners (the settlement panel, the pop-up).

#include <filesystem>

namespace kesto::session {
struct ClientContext;
}

namespace kesto::game {

// The history file of a program folder.
std::filesystem::path HistoryFilePath(const std::filesystem::path& programFolder);
// The context's history file (in its program folder); empty without a
// program folder, and then no hand is recorded or loaded.
std::filesystem::path HistoryFileOf(const session::ClientContext& ctx);

// The score panel of settled hand n written into the context's history file
// with one replacement of the file. A file that cannot be read or written
// costs this hand's record only: the failure is named on standard error and
// the hand goes on.
void RecordHand(session::ClientContext& ctx, int hand);
// Hand n of the history into the score panel; nothing for n <= 0. A section
// missing or cut short loads as far as it goes.
void ShowHandRecord(session::ClientContext& ctx, int hand);

// The profile of the player at position p in the pop-up beside the seat
// while the pointer rests on his portrait; a pop-up that shows another
// seat's profile changes to this one, and nobody's shows over an empty seat.
void ShowProfile(session::ClientContext& ctx, int p);
// The pointer left the portrait of position p: the pop-up goes when it shows
// that seat's profile.
void HideProfile(session::ClientContext& ctx, int p);

// AnNiu 4: F1 as the window's key handler works it (the boss key without
// its full share): the table's small windows go and the table is minimised.
void PressHideButton(session::ClientContext& ctx);
// AnNiu 5 and 6: a shown panel is hidden; a hidden one is centred over the
// table and brought to the front, the score panel with the latest hand.
void ToggleScorePanel(session::ClientContext& ctx);
void ToggleHandList(session::ClientContext& ctx);
// AnNiu 7: the rules window, centred over the table and whole on the screen;
// hidden again when it shows.
void ToggleRulesWindow(session::ClientContext& ctx);

// The next hand is dealt or the own turn opens: the score panel, the hand
// list and the rules window make way for the game.
void StepAsideForTheGame(session::ClientContext& ctx);

// Wires the portraits, the panel buttons and the hand list's rows.
void ConnectPanelWindows(session::ClientContext& ctx);

} // namespace kesto::game
