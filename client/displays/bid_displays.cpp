/*
 * Drives the bidding's widgets through a reference to the table view. BidBubbles puts bid-word and
 * play pictures into the Speak elements beside the seats. BidButtons sets the current word's
 * button beside pass in the play-button row. BottomCards shows the two bottom cards, and
 * BankerMarker places the looping marker beside a seat. No class keeps state of its own: each call
 * reads the widgets, catalogue, picture tables and scale from the view. Positions are screen
 * positions, with 0 as the own seat.
 */
#include "client/displays/bid_displays.h"

#include "client/view/layout/display_scale.h"
#include "client/view/layout/picture_tables.h"
#include "client/view/pictures/picture_catalogue.h"
#include "client/view/table/table_view.h"
#include "client/view/widgets/animated_gif.h"
#include "client/view/widgets/image_element.h"
#include "client/view/widgets/show_picture.h"

namespace kesto::displays {

namespace {

constexpr int kBankerMarkerMan = 196;
constexpr int kBankerMarkerWoman = 197;
// Marker and bottom-card sizes are in design pixels; ScaledLength converts them to pixels at the
// view's scale.
constexpr int kBankerMarkerWidth = 49;
constexpr int kBankerMarkerHeight = 73;
constexpr int kBottomCardWidth = 82;
constexpr int kBottomCardHeight = 108;
// The bid buttons stand in the row of the play buttons, from this left edge.
constexpr int kBidButtonsLeft = 400;

} // namespace

// Each position has a run of three consecutive indices in each set, so the result is the word plus
// an offset. For example, word 2 at position 1 gives 1 from the first set and 9 from the second.
// Word 1 at position 2 gives 17 and 14.
int BidBubbles::PictureIndex(int position, int word, bool secondSet) {
    if (word < 1 || word > 3) {
        return -1;
    }
    switch (position) {
    case 1:
        return secondSet ? word + 7 : word - 1;
    case 2:
        return secondSet ? word + 13 : word + 16;
    case 3:
        return secondSet ? word + 10 : word + 2;
    default:
        return -1;
    }
}

// The position and the index are checked against the bid bubble table before any widget is
// touched, so a -1 from PictureIndex is dropped without effect.
void BidBubbles::Show(int position, int index) {
    if (position < 1 || position > 3 || index < 0 ||
        index >= static_cast<int>(view_.tables.bidBubbles.size())) {
        return;
    }
    view::ImageElement* bubble =
        view_.window.Elements().seats.Speak[static_cast<std::size_t>(position)];
    view::ShowResourcePicture(view_.window.Catalogue(),
                              view_.tables.bidBubbles[static_cast<std::size_t>(index)], *bubble);
    // The bubble is raised in front of its siblings, so nothing already laid beside the seat
    // covers it.
    bubble->raise();
    bubble->show();
}

// The own table is read as two runs of three, the blue set from index 3. For example, blue word 2
// reads entry 3 + 2 - 1 = 4, and green word 2 reads entry 1.
void BidBubbles::ShowOwn(int word, bool blueSet) {
    const auto& own = view_.tables.ownBidBubbles;
    if (word < 1 || word > 3) {
        return;
    }
    const auto index = static_cast<std::size_t>((blueSet ? 3 : 0) + word - 1);
    view::ImageElement* bubble = view_.window.Elements().seats.Speak[0];
    view::ShowResourcePicture(view_.window.Catalogue(), own[index], *bubble);
    bubble->raise();
    bubble->show();
}

void BidBubbles::ShowPlay(int position, int index) {
    if (position < 1 || position > 3 || index < 0 ||
        index >= static_cast<int>(view_.tables.playBubbles.size())) {
        return;
    }
    view::ImageElement* bubble =
        view_.window.Elements().seats.Speak[static_cast<std::size_t>(position)];
    view::ShowResourcePicture(view_.window.Catalogue(),
                              view_.tables.playBubbles[static_cast<std::size_t>(index)], *bubble);
    bubble->raise();
    bubble->show();
}

// Unlike Show, this accepts positions 0..3, so the own seat's Speak[0] is hidden here too; other
// values do nothing.
void BidBubbles::Hide(int position) {
    if (position >= 0 && position < 4) {
        view_.window.Elements().seats.Speak[static_cast<std::size_t>(position)]->hide();
    }
}

void BidBubbles::HideAll() {
    for (view::ImageElement* bubble : view_.window.Elements().seats.Speak) {
        bubble->hide();
    }
}

bool BidBubbles::Showing(int position) const {
    return position >= 0 && position < 4 &&
           !view_.window.Elements().seats.Speak[static_cast<std::size_t>(position)]->isHidden();
}

// Operation[2]'s width is the step: the word goes half a step right of the scaled left edge and
// pass 2.1 steps right, each keeping its own height. With a step of 100 at scale 1, the word lands
// at 450 and pass at 610.
void BidButtons::Offer(int bidKind) {
    if (bidKind < 1 || bidKind > 3) {
        return;
    }
    view::TableElements& e = view_.window.Elements();
    const int step = e.buttons.Operation[2]->width();
    const int left = view::ScaledLength(kBidButtonsLeft, view_.scale);
    // Buttons 0..2 carry the three words, so bid kind k uses button k - 1; button 3 is pass.
    view::ImageElement* word = e.buttons.btnJiaofen[static_cast<std::size_t>(bidKind - 1)];
    view::ImageElement* pass = e.buttons.btnJiaofen[kPassButton];
    view_.window.BidButtons().SetPictures(kPassButton,
                                          view::BidPassPictures(view_.tables, bidKind));
    word->move(left + static_cast<int>(0.5 * step), word->y());
    pass->move(left + static_cast<int>(2.1 * step), pass->y());
    // Both buttons are enabled and un-greyed here, because HideAll or SetConnectionDown may have
    // left them disabled or greyed.
    for (view::ImageElement* button : {word, pass}) {
        button->setEnabled(true);
        button->SetGreyed(false);
        button->show();
        button->raise();
    }
}

void BidButtons::HideAll() {
    for (view::ImageElement* button : view_.window.Elements().buttons.btnJiaofen) {
        button->hide();
        button->setEnabled(false);
    }
}

// Only visible buttons change. Hidden ones stay disabled from HideAll until the next Offer enables
// the two it shows.
void BidButtons::SetConnectionDown(bool down) {
    for (view::ImageElement* button : view_.window.Elements().buttons.btnJiaofen) {
        if (!button->isHidden()) {
            button->setEnabled(!down);
            button->SetGreyed(down);
        }
    }
}

bool BidButtons::Offered(int button) const {
    return button >= 0 && button < 4 &&
           !view_.window.Elements()
                .buttons.btnJiaofen[static_cast<std::size_t>(button)]
                ->isHidden();
}

// Each card is hidden, set to stretch and resized before its picture loads. On the first face with
// no picture, or whose picture fails to load, the method returns false at once, leaving hidden
// every card it reached. Only when both load are they shown together.
bool BottomCards::ShowFaceUp(const std::array<int, 2>& faces) {
    view::CardElements& cards = view_.window.Elements().cards;
    for (std::size_t k = 0; k < 2; ++k) {
        view::ImageElement* card = cards.imgDipai[k];
        card->hide();
        card->SetFit(view::ImageElement::Fit::Stretch);
        card->resize(view::ScaledLength(kBottomCardWidth, view_.scale),
                     view::ScaledLength(kBottomCardHeight, view_.scale));
        // The large faces are numbered by their face index.
        const int id = view::FacePicture(view_.tables, faces[k]) != 0 ? faces[k] : 0;
        if (id == 0 || !view::ShowResourcePicture(view_.window.Catalogue(), id, *card)) {
            return false;
        }
    }
    for (view::ImageElement* card : cards.imgDipai) {
        card->show();
        card->raise();
    }
    return true;
}

void BottomCards::Hide() {
    for (view::ImageElement* card : view_.window.Elements().cards.imgDipai) {
        card->hide();
    }
}

bool BottomCards::Showing() const {
    return !view_.window.Elements().cards.imgDipai[0]->isHidden();
}

void BankerMarker::ShowAt(int position, bool male) {
    // Top, left at scale 1; the own seat's marker sits higher on small screens.
    static constexpr int kPlaces[4][2] = {{527, 130}, {180, 150}, {100, 360}, {180, 810}};
    if (position < 0 || position > 3) {
        return;
    }
    view::AnimatedGifControl* marker = view_.window.Elements().seats.UcDiZhu;
    const double s = view_.scale;
    const int top = position == 0 && s < 1.0 ? 490 : kPlaces[position][0];
    // The marker is hidden while its geometry and picture change, and it is shown only once both
    // are set.
    marker->hide();
    marker->setGeometry(view::ScaledLength(kPlaces[position][1], s), view::ScaledLength(top, s),
                        view::ScaledLength(kBankerMarkerWidth, s),
                        view::ScaledLength(kBankerMarkerHeight, s));
    view::ShowResourcePicture(view_.window.Catalogue(),
                              male ? kBankerMarkerMan : kBankerMarkerWoman, *marker);
    marker->SetLoops(0);
    marker->show();
    marker->raise();
}

// Stops and empties the animation, restores the scaled marker size and hides it; the next ShowAt
// sets its place.
void BankerMarker::Clear() {
    view::AnimatedGifControl* marker = view_.window.Elements().seats.UcDiZhu;
    marker->ClearAnimatedGIF();
    marker->resize(view::ScaledLength(kBankerMarkerWidth, view_.scale),
                   view::ScaledLength(kBankerMarkerHeight, view_.scale));
    marker->hide();
}

bool BankerMarker::Showing() const {
    return !view_.window.Elements().seats.UcDiZhu->isHidden();
}

} // namespace kesto::displays
