#pragma once
// Settings files live in the program folder, named by a plain file name. Some
// names carry outside text (the per-user dialect file holds the account
// name), so a name is checked before it becomes a path: it can never reach
// another folder.

#include <filesystem>
#include <optional>
#include <string_view>

namespace kesto::settings {

// folder / fileName, or nullopt when fileName is not one plain name: empty,
// "." or "..", or holding '/', '\\', a zero byte or a line break.
std::optional<std::filesystem::path> SettingsFilePath(const std::filesystem::path& folder,
                                                      std::string_view fileName);

} // namespace kesto::settings
