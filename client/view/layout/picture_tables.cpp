/*
 * Fills the picture-id tables for the large or small picture set, the choice made by
 * UsesLargePictures. It also maps button indices to their normal, hover and pressed ids.
 * BuildPictureTables builds the tables from a scale; the other functions only read them and answer
 * empty pictures for indices out of range. The tables shared by both sets are filled after the
 * set-specific ones.
 */
#include "client/view/layout/picture_tables.h"

#include "client/view/layout/display_scale.h"
#include "client/view/pictures/picture_table.h"

#include <cstddef>

namespace kesto::view {
namespace {

// Writes count consecutive ids from firstId into slots from, from + 1 and onwards. Indexing is
// unchecked, so each caller keeps the run inside the table.
template <std::size_t N> void FillRun(std::array<int, N>& table, int from, int firstId, int count) {
    for (int k = 0; k < count; ++k) {
        table[static_cast<std::size_t>(from + k)] = firstId + k;
    }
}

// A large face's id equals its face index. Suit 0 runs from 3 to 18; each other suit runs from 16
// × suit + 3 for 13 entries. The first three entries of suits 1 to 3 therefore stay 0.
void FillLargeFaces(std::array<int, 64>& faces) {
    // Suit 0 also holds the jokers (16, 17) and the card back (18).
    FillRun(faces, 3, 3, 16);
    for (int suit = 1; suit < 4; ++suit) {
        FillRun(faces, 16 * suit + 3, 16 * suit + 3, 13);
    }
}

void FillSmallFaces(std::array<int, 64>& faces) {
    // Small faces count A as 1 and 2 as 2 within each suit's run of 13.
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 3; rank <= 15; ++rank) {
            // Ranks 14 and 15 fold to 1 and 2. For example, suit 1, rank 14 gives 300 + 13 + 1 =
            // 314, and suit 0, rank 3 gives 303.
            const int n = rank <= 13 ? rank : rank - 13;
            faces[static_cast<std::size_t>(16 * suit + rank)] = 300 + 13 * suit + n;
        }
    }
    // Indices 16 to 18 lie in no suit's run of ranks 3 to 15, so the jokers and the back are set
    // on their own.
    faces[16] = 353;
    faces[17] = 354;
    faces[18] = 18; // the back is the same picture in both sets
}

} // namespace

PictureTables BuildPictureTables(double scale) {
    PictureTables t;
    const bool large = UsesLargePictures(scale);
    if (large) {
        FillLargeFaces(t.faces);
        FillRun(t.roundButtons, 0, 150, 20);
        FillRun(t.roundPressed, 0, 400, 10);
        FillRun(t.playButtons, 0, 178, 15);
        FillRun(t.bidButtons, 0, 750, 6);
        FillRun(t.bidPassButtons, 0, pictures::kBidPassLargeFirst, 6);
        t.stacks = {{{441, 442, 443, 444}, {445, 446, 447, 448}, {633, 634, 635, 636}}};
    } else {
        FillSmallFaces(t.faces);
        // Entries 0 and 1, the normal and hover pictures of button 0, have their own ids; the run
        // starts at entry 2.
        t.roundButtons[0] = 524;
        t.roundButtons[1] = 525;
        FillRun(t.roundButtons, 2, 283, 18);
        FillRun(t.roundPressed, 0, 420, 10);
        FillRun(t.playButtons, 0, 478, 15);
        FillRun(t.bidButtons, 0, 760, 6);
        FillRun(t.bidPassButtons, 0, pictures::kBidPassSmallFirst, 6);
        t.stacks = {{{433, 434, 435, 436}, {437, 438, 439, 440}, {643, 644, 645, 646}}};
    }
    FillRun(t.dialogButtons, 0, 170, 8);
    FillRun(t.playBubbles, 0, 860, 16);
    // The last two bubble entries fall outside the run of 16.
    t.playBubbles[16] = 471;
    t.playBubbles[17] = 472;
    FillRun(t.bidBubbles, 0, 730, 6);
    // Three runs of 6 fill slots 0 to 5, 8 to 13 and 14 to 19, leaving slots 6 and 7 at 0.
    FillRun(t.bidBubbles, 8, 738, 6);
    FillRun(t.bidBubbles, 14, 650, 6);
    FillRun(t.ownBidBubbles, 0, pictures::kOwnBidBubbleFirst, 6);
    FillRun(t.portraits, 0, 240, 20);
    t.readyMarks = {280, 281, 282, 280};
    return t;
}

int FacePicture(const PictureTables& tables, int face) {
    if (face < 0 || face >= static_cast<int>(tables.faces.size())) {
        return 0;
    }
    return tables.faces[static_cast<std::size_t>(face)];
}

ButtonPictures RoundButtonPictures(const PictureTables& tables, int i, bool showStart) {
    if (i < 0 || i > 8) {
        return {};
    }
    // Buttons 0 and 1 use entries 0 to 3. The start button takes entries 4 and 5 while it offers
    // start, and 6 and 7 after. Buttons from 3 up therefore start two entries later: button 3 uses
    // 8 and 9, and button 8 uses 18 and 19.
    int normal = 2 * i + 2;
    if (i <= 1) {
        normal = 2 * i;
    } else if (i == 2) {
        normal = showStart ? 4 : 6;
    }
    // While it offers start, the start button uses the last pressed entry, 9. Every other case
    // uses the button's own index.
    const int pressed = (i == 2 && showStart) ? 9 : i;
    const auto entry = [&](int k) { return tables.roundButtons[static_cast<std::size_t>(k)]; };
    return {entry(normal), entry(normal + 1),
            tables.roundPressed[static_cast<std::size_t>(pressed)]};
}

ButtonPictures PlayButtonPictures(const PictureTables& tables, int j) {
    if (j < 0 || j > 5) {
        return {};
    }
    const auto entry = [&](int k) { return tables.playButtons[static_cast<std::size_t>(k)]; };
    // Buttons 0 to 2 take three entries each, covering entries 0 to 8. Buttons 3 to 5 take two
    // entries, starting at 2j + 3: j = 3 gives 9 and 10, and j = 5 gives 13 and 14.
    if (j <= 2) {
        return {entry(3 * j), entry(3 * j + 1), entry(3 * j + 2)};
    }
    return {entry(2 * j + 3), entry(2 * j + 4), 0};
}

ButtonPictures BidButtonPictures(const PictureTables& tables, int k) {
    if (k < 0 || k > 3) {
        return {};
    }
    if (k == 3) {
        // Until a stage offers its word, the pass declines the first: the call.
        return BidPassPictures(tables, 1);
    }
    return {tables.bidButtons[static_cast<std::size_t>(2 * k)],
            tables.bidButtons[static_cast<std::size_t>(2 * k + 1)], 0};
}

ButtonPictures BidPassPictures(const PictureTables& tables, int bidKind) {
    if (bidKind < 1 || bidKind > 3) {
        return {};
    }
    // Each bid kind takes a normal and hover pair; for example, bidKind 2 picks entries 2 and 3.
    const auto normal = static_cast<std::size_t>(2 * (bidKind - 1));
    return {tables.bidPassButtons[normal], tables.bidPassButtons[normal + 1], 0};
}

ButtonPictures PhraseButtonPictures(double scale, int list) {
    if (list < 0 || list > 1) {
        return {};
    }
    // The two lists' normal ids are first and first + 1, and their hover ids stand two further on.
    const int first = UsesLargePictures(scale) ? 516 : 520;
    return {first + list, first + 2 + list, 0};
}

// The same ids are used at every scale.
ButtonPictures WarehouseButtonPictures() {
    return {600, 601, 0};
}

} // namespace kesto::view
