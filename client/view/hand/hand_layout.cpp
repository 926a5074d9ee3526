/*
 * Computes the layout and slot arithmetic behind the hand pictures, using only its arguments and
 * never touching a widget. It tests faces, places row cards and keeps rows inside the table, and
 * reads whether a card is raised or peeked from its top. After a play it works out how far each
 * card slides and compacts the slots. It sorts slot card values through the rules code and decides
 * when a small hand is re-centred, which the caller's latch limits to once until the hand shrinks
 * further.
 */
#include "client/view/hand/hand_layout.h"

#include "core/rules/arrange.h"
#include "core/rules/card.h"

#include <algorithm>
#include <cmath>

namespace kesto::view::hand {
namespace {

// Face rows (face / 16) whose first three faces name no card: rows 1 and 5
// hold the jokers and the back.
bool RowWithoutLowFaces(int row) {
    switch (row) {
    case 0:
    case 2:
    case 3:
    case 4:
    case 6:
    case 7:
        return true;
    default:
        return false;
    }
}

constexpr int kFacesPerRow = 16;
constexpr int kLowFacesWithoutCard = 3;

} // namespace

// Example: face 34 is row 2, column 2, so it is rejected; face 18 is row 1, column 2, so it is
// accepted.
bool FaceAccepted(int face) {
    if (face < 0 || face > kMaxFace) {
        return false;
    }
    return !(face % kFacesPerRow < kLowFacesWithoutCard && RowWithoutLowFaces(face / kFacesPerRow));
}

int FaceIndexOf(std::uint32_t cardValue) {
    return rules::FaceIndexOf(cardValue);
}

double RowCardLeft(double centreX, int count, double designCardWidth, double scale,
                   double cardWidth, int k) {
    return centreX - RowSpread(count, designCardWidth) * scale + CardOffsetInRow(k, cardWidth);
}

// If the row is wider than the space between the margins, rightmost falls below the margin and the
// left margin wins. Example with table 1000, margin 10 and row 200: rightmost is 790, so 850
// becomes 790 and -5 becomes 10.
double RowLeftInside(double left, double rowWidth, double tableWidth, double margin) {
    const double rightmost = tableWidth - margin - rowWidth;
    return std::max(margin, std::min(left, rightmost));
}

int RaisedTop(int baseLine, int cardHeight) {
    return baseLine -
           static_cast<int>(std::lround(cardHeight / static_cast<double>(kRaiseDivisor)));
}

bool IsSelected(int top, int baseLine) {
    return top < baseLine - kPeekLift;
}

bool IsPeeked(int top, int baseLine) {
    return top == baseLine - kPeekLift;
}

// Example: 5 cards with only slot 1 played. The middle is 2 and nothing right of it is played, so
// those shifts are 0; going left, slot 1 is played, so slot 0 gets +1 and slides right to fill the
// gap.
std::vector<int> GapShifts(std::span<const bool> played, int count) {
    const int n = std::clamp(count, 0, static_cast<int>(played.size()));
    std::vector<int> shift(static_cast<std::size_t>(n), 0);
    if (n == 0) {
        return shift;
    }
    const int middle = (n - 1) / 2;
    // Right of the middle the cards close up to the left, each by the played
    // cards between it and the middle.
    int seen = 0;
    for (int k = middle; k < n; ++k) {
        if (played[static_cast<std::size_t>(k)]) {
            ++seen;
        } else {
            shift[static_cast<std::size_t>(k)] = -seen;
        }
    }
    seen = 0;
    for (int k = middle - 1; k >= 0; --k) {
        if (played[static_cast<std::size_t>(k)]) {
            ++seen;
        } else {
            shift[static_cast<std::size_t>(k)] = seen;
        }
    }
    return shift;
}

// Kept slots move forward in their old order, and the freed tail is reset to default slots.
int RemoveFlaggedSlots(std::span<model::CardSlot> slots, int count, std::span<const bool> removed) {
    const int n = std::clamp(count, 0, static_cast<int>(std::min(slots.size(), removed.size())));
    int kept = 0;
    for (int k = 0; k < n; ++k) {
        if (!removed[static_cast<std::size_t>(k)]) {
            slots[static_cast<std::size_t>(kept++)] = slots[static_cast<std::size_t>(k)];
        }
    }
    for (int k = kept; k < n; ++k) {
        slots[static_cast<std::size_t>(k)] = model::CardSlot{};
    }
    return kept;
}

// Example: first = kCardSlots - 2 with count 5 gives a count of 2; a negative first becomes 0.
SlotRange ClampSlotRange(int first, int count) {
    const int f = std::clamp(first, 0, model::kCardSlots);
    return {f, std::clamp(count, 0, model::kCardSlots - f)};
}

SlotRange SortSlotsByRank(std::span<model::CardSlot> slots, int first, int count, bool wildFirst) {
    SlotRange range = ClampSlotRange(first, count);
    // The range is also cut to the span handed in, which may be shorter than kCardSlots.
    range.count = std::min(range.count, std::max(0, static_cast<int>(slots.size()) - range.first));
    std::vector<rules::CardValue> cards;
    for (int k = 0; k < range.count; ++k) {
        cards.push_back(slots[static_cast<std::size_t>(range.first + k)].card);
    }
    rules::ArrangeHandByRank(cards, wildFirst);
    for (int k = 0; k < range.count; ++k) {
        slots[static_cast<std::size_t>(range.first + k)].card = cards[static_cast<std::size_t>(k)];
    }
    return range;
}

std::vector<int> SortSlotsByGroups(std::span<model::CardSlot> slots, int count, bool wildFirst) {
    const int n = std::clamp(count, 0, static_cast<int>(slots.size()));
    std::vector<rules::CardValue> cards;
    for (int k = 0; k < n; ++k) {
        cards.push_back(slots[static_cast<std::size_t>(k)].card);
    }
    std::vector<int> from = rules::ArrangeHandByGroups(cards, wildFirst);
    for (int k = 0; k < n; ++k) {
        slots[static_cast<std::size_t>(k)].card = cards[static_cast<std::size_t>(k)];
    }
    return from;
}

// Examples: 7 cards give half 3, which is odd, so 4; 5 give 2; 6 give 3.
int RecentreProbePosition(int count) {
    const int half = count / 2;
    // n / 2 is a half only for odd n; a half rounds to the even neighbour.
    if (count % 2 != 0 && half % 2 != 0) {
        return half + 1;
    }
    return half;
}

// A set latch is released once the count has fallen by more than kRecentreAgainAfter since the
// last re-centre. Otherwise at most one re-centre happens per latch, only for 1..kRecentreMaxCards
// cards, and only when the probe is more than kRecentreTolerance away from the reference.
bool DecideRecentre(RecentreLatch& latch, int count, int probeLeft, int centreReference) {
    if (latch.set && latch.countAtLast - count > kRecentreAgainAfter) {
        latch.set = false;
    }
    if (count > kRecentreMaxCards || count < 1 || latch.set) {
        return false;
    }
    if (std::abs(probeLeft - centreReference) <= kRecentreTolerance) {
        return false;
    }
    latch.set = true;
    latch.countAtLast = count;
    return true;
}

std::vector<int> RecentredLefts(int count, int centreReference, double step) {
    std::vector<int> lefts(static_cast<std::size_t>(std::max(count, 0)));
    const int middle = count / 2;
    for (int k = 0; k < count; ++k) {
        lefts[static_cast<std::size_t>(k)] =
            static_cast<int>(std::lround(centreReference + (k - middle) * step));
    }
    return lefts;
}

// The card must be at rest, nothing may be raised, and it must not be the player's turn. The
// pointer must not be in the band at the peeked card's edge or in the card's bottom strip, and the
// card must not be the one just lowered.
bool ShouldPeek(const PeekInput& in) {
    if (!in.cardAtRest || in.raisedCount != 0 || in.myTurn) {
        return false;
    }
    if (in.onLeftOfPeeked && in.x > in.boundary - kPeekBandHalfWidth &&
        in.x < in.boundary + kPeekBandHalfWidth) {
        return false;
    }
    if (in.y > in.cardHeight - kPeekBottomMargin) {
        return false;
    }
    return !in.lastLowered;
}

} // namespace kesto::view::hand
