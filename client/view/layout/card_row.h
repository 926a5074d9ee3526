#pragma once
// How the cards of a row stand, wherever a row lies on the table: the own
// hand, the own and the other seats' plays and the other seats' face-up rows
// are all centred on an anchor and overlap by the same shares of a card.
// Lengths named "design" are table pixels at scale 1.

namespace kesto::view {

// The own cards and the other seats' cards.
inline constexpr double kLocalCardDesignWidth = 90;
inline constexpr double kLocalCardDesignHeight = 120;
inline constexpr double kOtherCardDesignWidth = 80;
inline constexpr double kOtherCardDesignHeight = 108;
// The own row's cards at rest have their tops on this line.
inline constexpr double kHandBaseLineDesign = 565;

// Neighbouring cards of a row overlap: each shows this share of its width.
inline constexpr double kCardStepShare = 0.22;
// A row of n cards starts (0.11 n + 0.39) card widths left of its centre.
inline constexpr double kRowSpreadPerCard = 0.11;
inline constexpr double kRowSpreadBase = 0.39;

// How far left of its centre a row of `count` cards `cardWidth` wide starts.
constexpr double RowSpread(int count, double cardWidth) {
    return (kRowSpreadPerCard * count + kRowSpreadBase) * cardWidth;
}

// How far right of its row's start card k of the row stands.
constexpr double CardOffsetInRow(int k, double cardWidth) {
    return kCardStepShare * k * cardWidth;
}

} // namespace kesto::view
