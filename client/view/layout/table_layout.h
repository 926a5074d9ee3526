#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace kesto::view {

// The table surface Pic1 in design pixels; everything on it is placed in
// these units and multiplied by the display scale.
inline constexpr double kTableDesignWidth = 1016;
inline constexpr double kTableDesignHeight = 768;

// One element of the table window at display scale 1. A size of 0 x 0 means
// the element takes the size of the picture it is dressed with.
struct ElementPlace {
    std::string_view name; // the behaviour's name: "cardImage0", "Nid", "Chat"
    int index;             // element of an array, or -1 for a single element
    double left;
    double top;
    double width;
    double height;
    bool hiddenAtStart; // only appears during a hand (or when its owner shows it)
};

struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Every element placed on Pic1 when the table is built, in build order.
std::span<const ElementPlace> TableDesign();

std::optional<ElementPlace> FindTableElement(std::string_view name, int index = -1);

// The element's rectangle at a display scale.
PixelRect PlaceAt(const ElementPlace& place, double scale);

// How many elements an array of the table has (0 for an unknown name).
int TableArraySize(std::string_view name);

// Left edge of local hand card k when n cards lie in a row centred on
// centreX (design pixels), by the card row's shares.
double LocalHandCardLeft(double centreX, int n, int k);

} // namespace kesto::view
