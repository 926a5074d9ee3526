/*
 * Turns an outside file name into a path inside one folder, or refuses it.
 */
#include "client/settings/settings_path.h"

namespace kesto::settings {

std::optional<std::filesystem::path> SettingsFilePath(const std::filesystem::path& folder,
                                                      std::string_view fileName) {
    // The explicit length keeps the zero byte in the set instead of ending the literal there.
    constexpr std::string_view forbidden{"/\\\0\r\n", 5};
    if (fileName.empty() || fileName == "." || fileName == ".." ||
        fileName.find_first_of(forbidden) != std::string_view::npos) {
        return std::nullopt;
    }
    return folder / std::string(fileName);
}

} // namespace kesto::settings
