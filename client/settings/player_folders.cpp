/*
 * Picks where the client writes its files and where a shipped file is read from. PlayerFoldersFor
 * decides from a ProgramFolderState, which ProgramFolderStateOf measures on disk.
 * EnsurePlayerFolder then makes the chosen folder, and ShippedFile prefers the player's copy over
 * the program folder's.
 */
#include "client/settings/player_folders.h"

#include "client/settings/settings_path.h"

#include <unistd.h>

namespace kesto::settings {

PlayerFolders PlayerFoldersFor(const std::filesystem::path& programFolder, ProgramFolderState state,
                               const std::filesystem::path& configHome,
                               const std::filesystem::path& dataHome) {
    // Both conditions are needed: root can write an installed folder, so an installed folder that
    // is writable still sends files to the XDG homes.
    if (state.writable && !state.installedMarker) {
        return {programFolder, programFolder, true};
    }
    return {configHome / kPlayerFolderName, dataHome / kPlayerFolderName, false};
}

ProgramFolderState ProgramFolderStateOf(const std::filesystem::path& programFolder) {
    std::error_code error;
    // An error from exists() counts as no marker.
    const bool marker =
        std::filesystem::exists(programFolder / std::string(kInstalledMarker), error);
    // access() rather than the mode bits: a read-only mount or an ACL counts.
    const bool writable = ::access(programFolder.c_str(), W_OK) == 0;
    return {writable, marker};
}

bool EnsurePlayerFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) {
        return true;
    }
    // The homes above it get the platform's usual permissions; only the
    // client's own folder is made private.
    if (folder.has_parent_path()) {
        std::filesystem::create_directories(folder.parent_path(), error);
    }
    // This also fails when the folder appeared in the meantime, so success is judged by whether a
    // folder is there now.
    if (!std::filesystem::create_directory(folder, error)) {
        return std::filesystem::is_directory(folder, error);
    }
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, error);
    return !error;
}

std::filesystem::path ShippedFile(const std::filesystem::path& programFolder,
                                  const std::filesystem::path& settingsFolder,
                                  std::string_view name) {
    const auto own = SettingsFilePath(settingsFolder, name);
    if (!own) {
        return {};
    }
    std::error_code error;
    // When both folders are the same, the program folder's copy is the answer anyway.
    if (settingsFolder != programFolder && std::filesystem::is_regular_file(*own, error)) {
        return *own;
    }
    // This cannot be empty: the name already passed the same check above, and that check looks
    // only at the name.
    return *SettingsFilePath(programFolder, name);
}

} // namespace kesto::settings
