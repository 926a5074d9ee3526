#pragma once
// Where the table window was left: its size in the normal state and whether
// it was maximised, kept per player beside the program like the player's
// dialect, and given back at the next start when it still fits the screen.

#include "client/settings/class_ini_file.h"
#include "client/view/layout/screen_fit.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace kesto::app {

struct WindowPlace {
    int width = 0;
    int height = 0;
    bool maximised = false;
    friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

// "<account>_window.ini" in the folder, or nothing for an account name that
// may not be used in a file name.
std::optional<std::filesystem::path> WindowPlaceFile(const std::filesystem::path& folder,
                                                     std::string_view account);

// Nothing when the file is missing or holds no whole, positive size.
std::optional<WindowPlace> ReadWindowPlace(const std::filesystem::path& file);
settings::IniWriteStatus WriteWindowPlace(const std::filesystem::path& file,
                                          const WindowPlace& place);

// The place to open at: the remembered one when its size fits the screen's
// area (a smaller screen than last time gets its own fit) and shows the
// picture set this screen's own fit shows, else nothing.
std::optional<WindowPlace> PlaceToRestore(const std::optional<WindowPlace>& remembered,
                                          view::ScreenArea area);

} // namespace kesto::app
