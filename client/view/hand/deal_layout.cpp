/*
 * Holds the lookup tables and stepping rules behind the deal animation. FlightRuns and StepFlight
 * advance a flying card in whole pixels until it reaches or passes its stop. The picture functions
 * map a deal step kind and stack, or a banker position, to a picture id, and return 0 for any
 * index outside their tables.
 */
#include "client/view/hand/deal_layout.h"

namespace kesto::view::deal {
namespace {

// Stack pictures by kind of deal step (first, last, middle), per stack
// (positions 1, 2, 3), large set then small set.
struct StackPictures {
    std::array<int, 3> large;
    std::array<int, 3> small;
};
constexpr std::array<StackPictures, 3> kStackPicturesByKind{{
    {{366, 637, 365}, {386, 647, 385}}, // first step: three cards each
    {{360, 630, 359}, {380, 610, 379}}, // last step: the full thirteen
    {{363, 639, 362}, {383, 649, 382}}, // middle steps
}};

constexpr std::array<int, 3> kBankerStacksLarge{583, 585, 587};
constexpr std::array<int, 3> kBankerStacksSmall{584, 586, 588};

constexpr double kSlideStepSmallPlay = 8;
constexpr double kSlideStepLargePlay = 12;

} // namespace

// The stop is a double, so a flight ends on the first step that reaches or passes it, and the card
// may overshoot the stop by less than one step.
bool FlightRuns(Direction direction, int left, int top, double stop) {
    switch (direction) {
    case Direction::Down:
        return top < stop;
    case Direction::Right:
        return left < stop;
    case Direction::Up:
        return top > stop;
    case Direction::Left:
        return left > stop;
    }
    // Reached only for a value outside the four directions; false ends that flight at once.
    return false;
}

void StepFlight(Direction direction, int& left, int& top) {
    switch (direction) {
    case Direction::Down:
        top += kFlightStepPixels;
        break;
    case Direction::Right:
        left += kFlightStepPixels;
        break;
    case Direction::Up:
        top -= kFlightStepPixels;
        break;
    case Direction::Left:
        left -= kFlightStepPixels;
        break;
    }
}

int DealStackPicture(int kind, int stack, bool largePictures) {
    if (kind < 0 || kind >= static_cast<int>(kStackPicturesByKind.size()) || stack < 0 ||
        stack >= 3) {
        // 0 is the no-picture id, which ShowStackPicture ignores.
        return 0;
    }
    const StackPictures& pictures = kStackPicturesByKind[static_cast<std::size_t>(kind)];
    return (largePictures ? pictures.large : pictures.small)[static_cast<std::size_t>(stack)];
}

int BankerStackPicture(int position, bool largePictures) {
    if (position < 1 || position > 3) {
        return 0;
    }
    const auto i = static_cast<std::size_t>(position - 1);
    return largePictures ? kBankerStacksLarge[i] : kBankerStacksSmall[i];
}

// Design units: the caller multiplies by the display scale.
double SlideStepDesign(int cardCount) {
    return cardCount <= kSlideSmallPlay ? kSlideStepSmallPlay : kSlideStepLargePlay;
}

} // namespace kesto::view::deal
