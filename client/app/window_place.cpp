/*
 * Stores and restores the table window's size and maximised state in a per-account ini file.
 * Reading and writing go through one settings batch. PlaceToRestore then decides whether a
 * remembered place may be reused on the current screen, by size and by picture set.
 */
#include "client/app/window_place.h"

#include "client/sound/dialect_choice.h"

#include <string>

namespace kesto::app {
namespace {

// All three keys live in one "window" section.
constexpr std::string_view kSection = "window";
constexpr std::string_view kWidth = "width";
constexpr std::string_view kHeight = "height";
constexpr std::string_view kMaximised = "maximised";

} // namespace

std::optional<std::filesystem::path> WindowPlaceFile(const std::filesystem::path& folder,
                                                     std::string_view account) {
    // An empty folder or an account name unfit for a file name gives no file.
    if (folder.empty() || !sound::IsFileSafeAccountName(account)) {
        return std::nullopt;
    }
    // Folder "/x" and account "ann" give "/x/ann_window.ini".
    return folder / (std::string(account) + "_window.ini");
}

std::optional<WindowPlace> ReadWindowPlace(const std::filesystem::path& file) {
    const settings::IniBatch batch(file);
    // A missing key or non-numeric text leaves the optional empty.
    const std::optional<int> width = sound::SettingsNumber(batch.Get(kSection, kWidth));
    const std::optional<int> height = sound::SettingsNumber(batch.Get(kSection, kHeight));
    if (!width || !height || *width <= 0 || *height <= 0) {
        return std::nullopt;
    }
    // Only the exact text "1" counts as maximised; any other value, including a missing key, reads
    // as false.
    return WindowPlace{*width, *height, batch.Get(kSection, kMaximised) == "1"};
}

settings::IniWriteStatus WriteWindowPlace(const std::filesystem::path& file,
                                          const WindowPlace& place) {
    // Set only stages the values; Commit writes them and reports how that went.
    settings::IniBatch batch(file);
    batch.Set(kSection, kWidth, std::to_string(place.width));
    batch.Set(kSection, kHeight, std::to_string(place.height));
    batch.Set(kSection, kMaximised, place.maximised ? "1" : "0");
    return batch.Commit();
}

std::optional<WindowPlace> PlaceToRestore(const std::optional<WindowPlace>& remembered,
                                          view::ScreenArea area) {
    // A remembered 1200×800 on a 1024×768 area is dropped, so the window gets this screen's own
    // fit instead.
    if (!remembered || remembered->width > area.width || remembered->height > area.height) {
        return std::nullopt;
    }
    // A size left on a screen that showed the other picture set (a small
    // screen's table on a large one, or the other way) is not this screen's.
    if (view::UsesLargePictures(
            view::DisplayScaleForWindow(remembered->width, remembered->height)) !=
        view::UsesLargePictures(view::DisplayScaleFor(area))) {
        return std::nullopt;
    }
    return remembered;
}

} // namespace kesto::app
