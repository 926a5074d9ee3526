/*
 * Lays out what each seat has played and what it still holds: played cards with their wild frames,
 * the stack picture standing for another seat's hand, and a count label with a warning lamp.
 * ImageOf addresses pictures by screen position and index, and it rejects indices beyond
 * kLastStoreSlot. The hand display sets each face, while this code places, sizes, shows and
 * raises. PictureList and PlayedCards carry the indices a seat has on the table.
 */
#include "client/displays/played_cards.h"

#include "client/view/hand/hand_display.h"
#include "client/view/layout/display_scale.h"
#include "client/view/pictures/picture_table.h"
#include "client/view/table/table_view.h"
#include "client/view/widgets/animated_gif.h"
#include "client/view/widgets/image_element.h"
#include "client/view/widgets/show_picture.h"

#include <QFont>
#include <QLabel>
#include <algorithm>

namespace kesto::displays {

namespace {

constexpr int kPlayedCardWidth = 80;
constexpr int kPlayedCardHeight = 108;
constexpr int kOwnTableCardWidth = 90;
constexpr int kOwnTableCardHeight = 120;
constexpr int kWildFrames = 20;

// Stack pictures of positions 1..3 by size class: 12 or more, 8..11, 7, 2, 1
// cards; each large then small. 3..6 cards come from the stack tables.
struct StackSet {
    int twelve[2];
    int eight[2];
    int seven[2];
    int two[2];
    int one[2];
    int fromThree[2]; // first entry of the stack table for 3 cards
    int oneTop;       // a single card lies at this design Top
};
// Rows are positions 1, 2 and 3. Only position 2, the opposite seat, puts a single card at a
// different top: 120 against 320.
constexpr StackSet kStackSets[3] = {
    {{360, 380}, {363, 383}, {366, 386}, {369, 389}, {357, 377}, {441, 433}, 320},
    {{630, 610}, {639, 649}, {637, 647}, {632, 642}, {631, 641}, {633, 643}, 120},
    {{359, 379}, {362, 382}, {365, 385}, {368, 388}, {356, 376}, {445, 437}, 320},
};

// The remaining count of positions 1..3 (design place and size): beside the
// stack, clear of the warning lamps and the ready marks.
struct DesignPlace {
    int left, top;
};
// The opposite seat's count stands left of its stack: the clock takes the
// right of it on that seat's turn.
constexpr DesignPlace kRemainingPlaces[3] = {{80, 245}, {406, 110}, {852, 245}};
// The count label's size and font are in design pixels and are scaled once, when the label is
// built.
constexpr int kRemainingWidth = 30;
constexpr int kRemainingHeight = 20;
constexpr int kRemainingPixelSize = 14;
// Warning lamps of the green and the blue set, large and small pictures.
constexpr int kLampGreenLarge = 880;
constexpr int kLampBlueLarge = 881;
constexpr int kLampGreenSmall = 852;
constexpr int kLampBlueSmall = 856;
// The lamp of a position: only the side seats have one.
constexpr int kNoLamp = -1;
// Indexed by position: position 1 uses Waring[0] and position 3 uses Waring[1], while positions 0
// and 2 have no lamp.
constexpr int kLampOf[4] = {kNoLamp, 0, kNoLamp, 1};

// Returns null for a position with no card row or an index outside 0..kLastStoreSlot, and the
// loops below skip such entries.
view::ImageElement* ImageOf(view::CardElements& cards, int position, int image) {
    auto* row = cards.RowOf(position);
    if (row == nullptr || image < 0 || image > PlayedCardsDisplay::kLastStoreSlot) {
        return nullptr;
    }
    return (*row)[static_cast<std::size_t>(image)];
}

} // namespace

// Size classes are tried from the top down: 12 or more, 8..11, 7, 3..6 as an offset from
// fromThree, then 2 and 1. For example, position 2 with 5 small cards gives 643 + 2 = 645, and 12
// large cards give 630.
int PlayedCardsDisplay::StackPicture(int position, int count, bool large) {
    if (position < 1 || position > 3 || count < 1) {
        return 0;
    }
    const StackSet& set = kStackSets[position - 1];
    const int k = large ? 0 : 1;
    if (count >= 12) {
        return set.twelve[k];
    }
    if (count >= 8) {
        return set.eight[k];
    }
    if (count == 7) {
        return set.seven[k];
    }
    if (count >= 3) {
        return set.fromThree[k] + (count - 3);
    }
    return count == 2 ? set.two[k] : set.one[k];
}

// Only a single card gives a top; every other count returns -1, which ShowStack reads as keeping
// the current top.
int PlayedCardsDisplay::StackTop(int position, int count) {
    if (position < 1 || position > 3 || count != 1) {
        return -1;
    }
    return kStackSets[position - 1].oneTop;
}

// Position 0 is refused here and goes through LayOwnCard instead. Every check, including setting
// the face, runs before the geometry changes, so a refusal leaves the picture untouched.
bool PlayedCardsDisplay::LayCard(int position, int image, int face, int left, int top) {
    view::ImageElement* card = ImageOf(view_.window.Elements().cards, position, image);
    if (card == nullptr || position == 0 || !hand_.SetCardFace(position, image, face)) {
        return false;
    }
    card->setGeometry(left, top, view::ScaledLength(kPlayedCardWidth, view_.scale),
                      view::ScaledLength(kPlayedCardHeight, view_.scale));
    card->show();
    card->raise();
    return true;
}

// Own cards take 90 by 120 design pixels, against 80 by 108 for other seats. Only the size is
// scaled; left and top are used as given.
bool PlayedCardsDisplay::LayOwnCard(int image, int face, int left, int top) {
    view::ImageElement* card = ImageOf(view_.window.Elements().cards, 0, image);
    if (card == nullptr || !hand_.SetCardFace(0, image, face)) {
        return false;
    }
    card->setGeometry(left, top, view::ScaledLength(kOwnTableCardWidth, view_.scale),
                      view::ScaledLength(kOwnTableCardHeight, view_.scale));
    card->show();
    card->raise();
    return true;
}

void PlayedCardsDisplay::Hide(int position, const model::PictureList& list) {
    view::CardElements& cards = view_.window.Elements().cards;
    // The list's count is clamped to 0..kPlayedListSize, so at most that many entries are read.
    const int count = std::min<int>(std::max<int>(list.count, 0), model::kPlayedListSize);
    for (int j = 0; j < count; ++j) {
        if (view::ImageElement* card =
                ImageOf(cards, position, list.pictures[static_cast<std::size_t>(j)])) {
            card->hide();
        }
    }
}

void PlayedCardsDisplay::HideWildFrames(const model::PlayedCards& played) {
    // The count is clamped to the record's frame array, and frame numbers outside 0..19 are
    // skipped.
    const int count = std::min<int>(std::max<int>(played.wildFrameCount, 0),
                                    static_cast<int>(played.wildFrames.size()));
    for (int j = 0; j < count; ++j) {
        const int frame = played.wildFrames[static_cast<std::size_t>(j)];
        if (frame >= 0 && frame < kWildFrames) {
            view_.window.Elements().cards.imgVrkuang[static_cast<std::size_t>(frame)]->hide();
        }
    }
}

// Wild ranks map onto consecutive pictures from kWildFrameFirst; for example, the rank two above
// the lowest gives kWildFrameFirst + 2. Zero means no picture.
int PlayedCardsDisplay::WildFramePicture(int standsFor) {
    namespace pictures = view::pictures;
    if (standsFor < pictures::kWildPictureLowestRank ||
        standsFor > pictures::kWildPictureHighestRank) {
        return 0;
    }
    return pictures::kWildFrameFirst + standsFor - pictures::kWildPictureLowestRank;
}

// Each position owns a run of kWildFramesPerPosition frames, so position 2 starts at twice that.
// Out-of-range positions are clamped to 0 or 3.
int PlayedCardsDisplay::FirstWildFrame(int position) {
    return std::clamp(position, 0, 3) * kWildFramesPerPosition;
}

// Every check, including loading the picture, runs before the frame moves. The frame then copies
// the card's geometry exactly.
bool PlayedCardsDisplay::ShowWildFrame(int frame, int position, int image, int standsFor) {
    const view::ImageElement* card = ImageOf(view_.window.Elements().cards, position, image);
    const int picture = WildFramePicture(standsFor);
    if (frame < 0 || frame >= kWildFrames || card == nullptr || picture == 0) {
        return false;
    }
    view::ImageElement* marker =
        view_.window.Elements().cards.imgVrkuang[static_cast<std::size_t>(frame)];
    if (!view::ShowResourcePicture(view_.window.Catalogue(), picture, *marker)) {
        return false;
    }
    marker->setGeometry(card->geometry());
    marker->show();
    marker->raise();
    return true;
}

// This only reorders: hidden cards stay hidden, unlike in Show.
void PlayedCardsDisplay::Raise(int position, const model::PictureList& list) {
    view::CardElements& cards = view_.window.Elements().cards;
    const int count = std::min<int>(std::max<int>(list.count, 0), model::kPlayedListSize);
    for (int j = 0; j < count; ++j) {
        if (view::ImageElement* card =
                ImageOf(cards, position, list.pictures[static_cast<std::size_t>(j)])) {
            card->raise();
        }
    }
}

void PlayedCardsDisplay::Show(int position, const model::PictureList& list) {
    view::CardElements& cards = view_.window.Elements().cards;
    const int count = std::min<int>(std::max<int>(list.count, 0), model::kPlayedListSize);
    for (int j = 0; j < count; ++j) {
        if (view::ImageElement* card =
                ImageOf(cards, position, list.pictures[static_cast<std::size_t>(j)])) {
            card->show();
            card->raise();
        }
    }
}

bool PlayedCardsDisplay::Showing(int position, int image) const {
    const view::ImageElement* card = ImageOf(view_.window.Elements().cards, position, image);
    return card != nullptr && !card->isHidden();
}

// The size class follows UsesLargePictures at the current scale. For a single card, the stack
// moves to that card's top and keeps its left.
void PlayedCardsDisplay::ShowStack(int position, int count) {
    if (position < 1 || position > 3) {
        return;
    }
    if (count < 1) {
        HideStack(position);
        return;
    }
    view::ImageElement* stack =
        view_.window.Elements().cards.shanImage[static_cast<std::size_t>(position - 1)];
    const int id = StackPicture(position, count, view::UsesLargePictures(view_.scale));
    view::ShowResourcePicture(view_.window.Catalogue(), id, *stack);
    if (const int top = StackTop(position, count); top >= 0) {
        stack->move(stack->x(), view::ScaledLength(top, view_.scale));
    }
    stack->raise();
    stack->show();
}

void PlayedCardsDisplay::HideStack(int position) {
    if (position >= 1 && position <= 3) {
        view_.window.Elements().cards.shanImage[static_cast<std::size_t>(position - 1)]->hide();
    }
}

bool PlayedCardsDisplay::StackShowing(int position) const {
    return position >= 1 && position <= 3 &&
           !view_.window.Elements()
                .cards.shanImage[static_cast<std::size_t>(position - 1)]
                ->isHidden();
}

// Returns the id the stack element reports, whether it is shown or hidden.
int PlayedCardsDisplay::StackPictureShown(int position) const {
    if (position < 1 || position > 3) {
        return 0;
    }
    return view_.window.Elements()
        .cards.shanImage[static_cast<std::size_t>(position - 1)]
        ->PictureId();
}

// The label is built on first use as a child of Pic1 and cached in remaining_, so the scale at
// that moment fixes its size and place. The position is not checked here; ShowRemaining checks it
// before the call.
QLabel* PlayedCardsDisplay::RemainingLabel(int position) {
    QLabel*& label = remaining_[static_cast<std::size_t>(position - 1)];
    if (label == nullptr) {
        const double s = view_.scale;
        const DesignPlace place = kRemainingPlaces[position - 1];
        label = new QLabel(view_.window.Elements().Pic1);
        label->setObjectName(QStringLiteral("Remaining[%1]").arg(position));
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral(
            "QLabel { color: white; background: rgba(0, 0, 0, 150); border-radius: 4px; }"));
        QFont font = label->font();
        font.setBold(true);
        // The font size is kept at one pixel or more, even at a scale that rounds the design size
        // down to zero.
        font.setPixelSize(std::max(1, view::ScaledLength(kRemainingPixelSize, s)));
        label->setFont(font);
        label->setGeometry(view::ScaledLength(place.left, s), view::ScaledLength(place.top, s),
                           view::ScaledLength(kRemainingWidth, s),
                           view::ScaledLength(kRemainingHeight, s));
        label->hide();
    }
    return label;
}

// A count below 1 hides the label and the lamp. Otherwise the count is shown, and on a side seat
// the lamp goes out above kWarningCount. The lamp's picture loads only when the lamp was hidden,
// so a lit lamp keeps its running animation and colour set until it goes out.
void PlayedCardsDisplay::ShowRemaining(int position, int count) {
    if (position < 1 || position > 3) {
        return;
    }
    QLabel* label = RemainingLabel(position);
    view::AnimatedGifControl* lamp =
        kLampOf[position] == kNoLamp
            ? nullptr
            : view_.window.Elements().seats.Waring[static_cast<std::size_t>(kLampOf[position])];
    if (count < 1) {
        label->hide();
        if (lamp != nullptr) {
            lamp->hide();
        }
        return;
    }
    label->setText(QString::number(count));
    label->raise();
    label->show();
    if (lamp == nullptr) {
        return;
    }
    if (count > kWarningCount) {
        lamp->hide();
        return;
    }
    if (lamp->isHidden()) {
        const bool large = view::UsesLargePictures(view_.scale);
        // The window's colour set and the scale's size class select one of four lamp pictures.
        const int id = view_.window.BlueColourSet() ? (large ? kLampBlueLarge : kLampBlueSmall)
                                                    : (large ? kLampGreenLarge : kLampGreenSmall);
        view::ShowResourcePicture(view_.window.Catalogue(), id, *lamp);
        lamp->SetLoops(0);
        lamp->show();
    }
    lamp->raise();
}

// Works through ShowRemaining with 0, so the lamps go out too, and any label not yet built is
// created hidden along the way.
void PlayedCardsDisplay::HideRemaining() {
    for (int position = 1; position <= 3; ++position) {
        ShowRemaining(position, 0);
    }
}

// Empty for an invalid position, a label never built or a hidden one; otherwise, the text last
// set.
QString PlayedCardsDisplay::RemainingShown(int position) const {
    if (position < 1 || position > 3) {
        return {};
    }
    const QLabel* label = remaining_[static_cast<std::size_t>(position - 1)];
    return label != nullptr && !label->isHidden() ? label->text() : QString();
}

// Positions 0 and 2 report false because they have no lamp.
bool PlayedCardsDisplay::LampLit(int position) const {
    if (position < 1 || position > 3 || kLampOf[position] == kNoLamp) {
        return false;
    }
    return !view_.window.Elements()
                .seats.Waring[static_cast<std::size_t>(kLampOf[position])]
                ->isHidden();
}

} // namespace kesto::displays
