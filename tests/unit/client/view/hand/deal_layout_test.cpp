// The deal animation's routes and pictures as data: how many steps each
// flight takes at both scales, and the stack pictures of each kind of step.

#include "client/view/hand/deal_layout.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kesto::view::deal {
namespace {

// Counts the StepFlight moves from kFlightStart, scaled and rounded, until FlightRuns reports the
// scaled stop reached. The cap of 100 stops a flight that never ends from looping forever, and it
// shows up as 100 in the failure.
int StepsOf(const Flight& flight, double scale) {
    int left = static_cast<int>(std::lround(kFlightStart.left * scale));
    int top = static_cast<int>(std::lround(kFlightStart.top * scale));
    int steps = 0;
    while (FlightRuns(flight.direction, left, top, flight.stopDesign * scale) && steps < 100) {
        StepFlight(flight.direction, left, top);
        ++steps;
    }
    return steps;
}

TEST(Flights, TwoToFiveStepsOfSeventyFivePixelsAtEitherScale) {
    // Counts per flight in kFlights order. At 0.78125 the start and stop shrink, but each step
    // still moves kFlightStepPixels, so some flights take fewer steps.
    const int fullSteps[] = {3, 5, 2, 5};
    const int smallSteps[] = {2, 4, 2, 4};
    for (std::size_t f = 0; f < kFlights.size(); ++f) {
        EXPECT_EQ(StepsOf(kFlights[f], 1.0), fullSteps[f]) << "flight " << f;
        EXPECT_EQ(StepsOf(kFlights[f], 0.78125), smallSteps[f]) << "flight " << f;
    }
    // A left step then a down step from (10, 10) each move kFlightStepPixels along their own axis
    // only.
    int left = 10;
    int top = 10;
    StepFlight(Direction::Left, left, top);
    StepFlight(Direction::Down, left, top);
    EXPECT_EQ(left, 10 - kFlightStepPixels);
    EXPECT_EQ(top, 10 + kFlightStepPixels);
}

TEST(StackPictures, ByKindOfStepAndPictureSet) {
    struct Case {
        int kind;
        std::array<int, 3> large;
        std::array<int, 3> small;
    };
    // One row per kind holds the three stack pictures for the large and small sets; kinds 3 and -1
    // lie outside the step kinds and give 0 for every stack.
    const Case cases[] = {
        {kFirstStep, {366, 637, 365}, {386, 647, 385}},
        {kMiddleStep, {363, 639, 362}, {383, 649, 382}},
        {kLastStep, {360, 630, 359}, {380, 610, 379}},
        {3, {0, 0, 0}, {0, 0, 0}},
        {-1, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        for (int stack = 0; stack < 3; ++stack) {
            EXPECT_EQ(DealStackPicture(c.kind, stack, true),
                      c.large[static_cast<std::size_t>(stack)])
                << "kind " << c.kind << " stack " << stack;
            EXPECT_EQ(DealStackPicture(c.kind, stack, false),
                      c.small[static_cast<std::size_t>(stack)])
                << "kind " << c.kind << " stack " << stack;
        }
    }
    // A stack index past 2 also gives picture 0.
    EXPECT_EQ(DealStackPicture(kFirstStep, 3, true), 0);
}

TEST(StackPictures, TheBankersStack) {
    EXPECT_EQ(BankerStackPicture(1, true), 583);
    EXPECT_EQ(BankerStackPicture(2, true), 585);
    EXPECT_EQ(BankerStackPicture(3, true), 587);
    EXPECT_EQ(BankerStackPicture(1, false), 584);
    EXPECT_EQ(BankerStackPicture(3, false), 588);
    // Counts outside 1..3 give picture 0 in either set.
    EXPECT_EQ(BankerStackPicture(0, true), 0);
    EXPECT_EQ(BankerStackPicture(4, false), 0);
}

TEST(SlideStep, EightUpToFiveCardsTwelveAbove) {
    EXPECT_EQ(SlideStepDesign(1), 8);
    EXPECT_EQ(SlideStepDesign(5), 8);
    EXPECT_EQ(SlideStepDesign(6), 12);
    EXPECT_EQ(SlideStepDesign(20), 12);
}

} // namespace
} // namespace kesto::view::deal
