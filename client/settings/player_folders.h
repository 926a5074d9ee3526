#pragma once
// Where the client's files live. A build tree keeps everything in the
// program folder, as it always has. An installed copy's program folder
// belongs to the system (it is read-only, or it carries the install marker
// because the player may be root, who can write anywhere), so what the
// client writes goes to the player's XDG folders instead: settings and the
// chosen dialect under the config home, the hand history under the data home.
// The files shipped with the program (chat.ini, dialect.ini) are read from
// the program folder unless the player keeps an own copy in the settings
// folder.

#include <filesystem>
#include <string_view>

namespace kesto::settings {

// The marker an install puts beside the client: "write nothing here".
inline constexpr std::string_view kInstalledMarker = "installed";
// The client's folder name under the XDG config and data homes.
inline constexpr std::string_view kPlayerFolderName = "kesto";

struct PlayerFolders {
    std::filesystem::path settings; // chosen dialect, window place
    std::filesystem::path history;  // the hand history
    bool inProgramFolder = true;

    friend bool operator==(const PlayerFolders&, const PlayerFolders&) = default;
};

struct ProgramFolderState {
    bool writable = true;
    bool installedMarker = false;
};

// The folders for a program folder in `state`; configHome and dataHome are
// $XDG_CONFIG_HOME and $XDG_DATA_HOME as the platform resolves them.
PlayerFolders PlayerFoldersFor(const std::filesystem::path& programFolder, ProgramFolderState state,
                               const std::filesystem::path& configHome,
                               const std::filesystem::path& dataHome);

// The state of a real program folder: writable for the current user, and
// whether it holds the install marker.
ProgramFolderState ProgramFolderStateOf(const std::filesystem::path& programFolder);

// Makes a player folder that does not exist yet, private to the player
// (0700, as the XDG folders want). False when it cannot be made.
bool EnsurePlayerFolder(const std::filesystem::path& folder);

// A shipped file by plain name: the player's own copy in `settingsFolder`
// when there is one, else the program folder's. Empty for a name that is not
// one plain file name.
std::filesystem::path ShippedFile(const std::filesystem::path& programFolder,
                                  const std::filesystem::path& settingsFolder,
                                  std::string_view name);

} // namespace kesto::settings
