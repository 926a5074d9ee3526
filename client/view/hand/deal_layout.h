#pragma once
// Places, steps and pictures of the deal animation as plain data: where the
// flying card starts, which way each of the four flights goes and where it
// stops, and which stack picture each kind of deal step shows.

#include <array>

namespace kesto::view::deal {

// Kinds of deal steps: the first, the last and those in between.
inline constexpr int kFirstStep = 0;
inline constexpr int kLastStep = 1;
inline constexpr int kMiddleStep = 2;

// The flying card moves this many pixels per step, at every scale.
inline constexpr int kFlightStepPixels = 75;
// One flight step every 20 ms.
inline constexpr int kFlightStepMs = 20;
// The play slide lets events run this long between its steps.
inline constexpr int kSlideStepMs = 1;

struct DesignPoint {
    double left;
    double top;
};
struct DesignRect {
    double left;
    double top;
    double width;
    double height;
};

inline constexpr DesignPoint kFlightStart{472, 285};
inline constexpr DesignRect kDeckPlace{467, 280, 100, 140};
inline constexpr std::array<DesignRect, 3> kStackPlaces{
    {{5, 240, 200, 200}, {432, 85, 200, 200}, {885, 240, 200, 200}}};

enum class Direction { Down, Right, Up, Left };

// One flight to a seat: its direction, the design coordinate it runs
// against, and which stack gets its picture when it lands (-1: none).
struct Flight {
    Direction direction;
    double stopDesign; // down: runs while top < stop; right: left < stop; up: top > stop; left:
                       // left > stop
    int stackAfter;
};
// To the local player, to position 3, to position 2, to position 1.
inline constexpr std::array<Flight, 4> kFlights{{{Direction::Down, 450, -1},
                                                 {Direction::Right, 780, 2},
                                                 {Direction::Up, 155, 1},
                                                 {Direction::Left, 160, 0}}};

// Whether the flight still runs with the flying card at (left, top) and the
// stop already scaled.
bool FlightRuns(Direction direction, int left, int top, double stop);
// The flying card's place after one step.
void StepFlight(Direction direction, int& left, int& top);

// The stack picture stack (0..2, positions 1..3) shows after a deal step of
// `kind`, from the large or the small set; 0 for a kind that changes none.
int DealStackPicture(int kind, int stack, bool largePictures);
// The banker's stack picture of position 1..3; 0 for another position.
int BankerStackPicture(int position, bool largePictures);

// Step of the play slide: 8 design pixels up to five cards, 12 above.
double SlideStepDesign(int cardCount);
inline constexpr int kSlideSmallPlay = 5;

} // namespace kesto::view::deal
