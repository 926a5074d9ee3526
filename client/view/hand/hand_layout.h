#pragma once
// The arithmetic and the decisions of the hand display as plain functions:
// which faces exist, where a card of a row stands, how far the cards move
// when a play leaves gaps, when a small hand is centred again and when the
// card under the pointer peeks. No widgets, so each rule is tested alone.
// Lengths named "design" are table pixels at scale 1; the others are pixels.

#include "client/model/seat_state.h"
#include "client/view/layout/card_row.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace kesto::view::hand {

// The sizes of the cards, the base line and the shares of a row are the card
// row's (card_row.h).

// Top (design pixels) of the face-up row of remaining cards of positions
// 1..3: the opposite seat's row just below the ready marks, the side seats'
// rows below the end of it, so the top row never runs into a side one.
inline constexpr std::array<double, 4> kRevealRowTop = {0, 232, 118, 232};
// A revealed row keeps this far (design pixels) inside the table's edges.
inline constexpr double kRevealRowMargin = 5;
// Slot 26 is never used for a revealed row.
inline constexpr int kRevealSlotLimit = 26;

// The card under a resting pointer stands this much above the base line; a
// card higher than that is selected.
inline constexpr int kPeekLift = 5;
// A clicked card rises by a fifth of its height.
inline constexpr int kRaiseDivisor = 5;
// Around the visible edge between the peeked card and its left neighbour the
// pointer changes nothing, so two neighbours do not flicker.
inline constexpr int kPeekBandHalfWidth = 3;
// The bottom strip of a card does not peek it.
inline constexpr int kPeekBottomMargin = 6;

// A small hand is centred again once: at most this many cards, ...
inline constexpr int kRecentreMaxCards = 9;
// ... when its middle card stands more than this many pixels from the centre
// reference, and again only after more than this many further cards left.
inline constexpr int kRecentreTolerance = 70;
inline constexpr int kRecentreAgainAfter = 4;

inline constexpr int kMaxFace = 127;
inline constexpr int kFaceTableSize = 64;

bool FaceAccepted(int face);
int FaceIndexOf(std::uint32_t cardValue);

// Left edge of card k of a row of `count` cards centred on centreX: every
// length already in pixels except designCardWidth, which the scale turns into
// the row's spread. cardWidth is the width of the pictures, whose share makes
// the step between neighbours.
double RowCardLeft(double centreX, int count, double designCardWidth, double scale,
                   double cardWidth, int k);

// The left edge of a row `rowWidth` wide that would start at `left`, moved
// as little as needed to stay `margin` inside a table `tableWidth` wide (a
// row wider than that starts at the margin).
double RowLeftInside(double left, double rowWidth, double tableWidth, double margin);

int RaisedTop(int baseLine, int cardHeight);
bool IsSelected(int top, int baseLine);
bool IsPeeked(int top, int baseLine);

// How many card steps each position's picture moves after a play: negative to
// the left. Played positions stay (their pictures leave with the play). The
// right half (from (n - 1) / 2) closes to the left, the left half to the right.
std::vector<int> GapShifts(std::span<const bool> played, int count);

// Removes the entries whose flag is set from the first `count` slots: the
// following entries move up, the freed tail slots become empty. Answers the
// new count.
int RemoveFlaggedSlots(std::span<model::CardSlot> slots, int count, std::span<const bool> removed);

// The range of slots an arrangement covers: `count` slots from `first`,
// clipped to the slots that exist.
struct SlotRange {
    int first = 0;
    int count = 0;
};
SlotRange ClampSlotRange(int first, int count);

// Sorts the card values of a range of slots by rank (jokers, 3s, then the
// rest from the highest down; wild cards after the 3s with wildFirst). The
// image indices stay with their slots, so each picture keeps its place.
SlotRange SortSlotsByRank(std::span<model::CardSlot> slots, int first, int count, bool wildFirst);
// Sorts the first `count` slots by groups; answers where each slot's card
// came from, so the raised state can follow the cards.
std::vector<int> SortSlotsByGroups(std::span<model::CardSlot> slots, int count, bool wildFirst);

// The re-centring latch of a small hand.
struct RecentreLatch {
    bool set = false;
    int countAtLast = 0;
};

// The hand position whose card decides whether the hand is off centre:
// n / 2 rounded half to even.
int RecentreProbePosition(int count);

// Whether a hand of `count` cards whose probe card stands at probeLeft must be
// centred again on centreReference; releases the latch once more than
// kRecentreAgainAfter cards left since the last time, and sets it (recording
// the count) when it answers true.
bool DecideRecentre(RecentreLatch& latch, int count, int probeLeft, int centreReference);

// Left edges of positions 0..count-1 of a centred hand: position count / 2 at
// the centre reference, the others a step apart.
std::vector<int> RecentredLefts(int count, int centreReference, double step);

// What the pointer over a card of the hand may do once the on-turn reset ran.
struct PeekInput {
    bool myTurn = false;
    bool cardAtRest = false; // the card under the pointer stands on the base line
    int raisedCount = 0;
    bool onLeftOfPeeked = false; // the card under the pointer is the peeked card's left neighbour
    int boundary = 0;            // peeked card's left minus its left neighbour's
    int x = 0;                   // pointer in the card's own pixels
    int y = 0;
    int cardHeight = 0;
    bool lastLowered = false; // the card under the pointer was the last one lowered by a click
};
bool ShouldPeek(const PeekInput& in);

} // namespace kesto::view::hand
