/*
 * Draws the own hand and the face-up rows of positions 1..3 from the card slots in
 * TableState::seats, and turns pointer input into raising, lowering and peeking of the own cards.
 * Each slot's imageIndex names the picture in a row's array; HandImage maps a hand position to its
 * picture and PositionOfImage maps back. The layout arithmetic comes from the hand:: helpers, and
 * this code applies their results to the pictures. Whether a card is selected or peeked is read
 * only from its picture's height against BaseLine(), so every step that moves a card must leave it
 * exactly on the base, peek or raised line. RecentreIfSmall centres on handCentre_, which stays 0
 * until RecordHandCentre sets it and which Relaid rescales.
 */
#include "client/view/hand/hand_display.h"

#include "client/view/hand/deal_layout.h"
#include "client/view/layout/display_scale.h"
#include "client/view/layout/picture_tables.h"
#include "client/view/pictures/picture_table.h"
#include "client/view/table/table_view.h"
#include "client/view/widgets/image_element.h"
#include "client/view/widgets/show_picture.h"
#include "core/rules/arrange.h"
#include "core/rules/card.h"

#include <algorithm>
#include <cmath>

namespace kesto::view {
namespace {

constexpr const char* kRaiseEffect = "sys020.wav";
constexpr const char* kLowerEffect = "sys030.wav";
constexpr int kCentreProbeSlot = 8; // the deal's slot whose place is the hand centre reference
constexpr int kDealtHandSize = 13;
// A card this near a line after a re-lay stood on it.
constexpr int kRelaySlack = 2;

// Image indexes run from 0 to kCardSlots - 1; -1 marks a slot with no picture.
bool ValidImage(int image) {
    return image >= 0 && image < model::kCardSlots;
}

// std::lround rounds halves away from zero, so 12.5 becomes 13 and -12.5 becomes -13.
int Round(double value) {
    return static_cast<int>(std::lround(value));
}

} // namespace

HandDisplay::HandDisplay(TableView& view, model::TableState& table,
                         std::function<void(const char* effect)> playEffect)
    : view_(view), table_(table), playEffect_(std::move(playEffect)) {
    // An empty effect callback becomes a no-op, so the click handlers can call it without
    // checking.
    if (!playEffect_) {
        playEffect_ = [](const char*) {};
    }
    // The connections are made once here and stay for this object's lifetime.
    ConnectPointerInput();
}

bool HandDisplay::FaceAccepted(int face) {
    return hand::FaceAccepted(face);
}

int HandDisplay::FaceIndexOf(std::uint32_t cardValue) {
    return hand::FaceIndexOf(cardValue);
}

int HandDisplay::Scaled(double designLength) const {
    return ScaledLength(designLength, view_.scale);
}

// Callers treat a null row as a position that has no pictures.
std::array<ImageElement*, 27>* HandDisplay::Row(int position) const {
    return view_.window.Elements().cards.RowOf(position);
}

// Goes through the slot's imageIndex and not through the position itself, because a sort or a
// compaction moves card values and slots between positions while each picture keeps its own place.
// The position is not checked against cardCount.
ImageElement* HandDisplay::HandImage(int position) const {
    const model::SeatState& own = table_.seats[0];
    if (position < 0 || position >= model::kCardSlots) {
        return nullptr;
    }
    const int image = own.cards[static_cast<std::size_t>(position)].imageIndex;
    return ValidImage(image)
               ? view_.window.Elements().cards.cardImage0[static_cast<std::size_t>(image)]
               : nullptr;
}

int HandDisplay::PositionOfImage(int image) const {
    // -1 (no image) would otherwise match a slot the deal has not filled yet.
    if (!ValidImage(image)) {
        return -1;
    }
    const model::SeatState& own = table_.seats[0];
    const int count = std::clamp<int>(own.cardCount, 0, model::kCardSlots);
    for (int k = 0; k < count; ++k) {
        if (own.cards[static_cast<std::size_t>(k)].imageIndex == image) {
            return k;
        }
    }
    return -1;
}

// Reset gives every own-row picture the same size, so the first picture stands for all of them.
int HandDisplay::CardWidth() const {
    return view_.window.Elements().cards.cardImage0[0]->width();
}

int HandDisplay::CardHeight() const {
    return view_.window.Elements().cards.cardImage0[0]->height();
}

// With the header's H/5: base 565 and height 120 give 565 - 24 = 541.
int HandDisplay::RaisedTop() const {
    return hand::RaisedTop(BaseLine(), CardHeight());
}

int HandDisplay::BaseLine() const {
    return Scaled(kHandBaseLineDesign);
}

// handCentre_ / from turns the reference back into a design length, which is then scaled to `to`;
// when from is not positive the reference stays as it is. Example of the snap with base 565 and
// raised 541: y 542 goes to 541, y 560 lies between them and goes to the peek line, y 564 goes to
// 565.
void HandDisplay::Relaid(double from, double to) {
    if (from > 0) {
        handCentre_ = ScaledLength(handCentre_ / from, to);
    }
    // Each card of the own row was moved with the table; rounding may have
    // left it a pixel off the line it stands on, which the peek and the
    // selection read exactly: it goes back onto its line.
    const int base = BaseLine();
    const int raised = hand::RaisedTop(base, CardHeight());
    for (ImageElement* card : view_.window.Elements().cards.cardImage0) {
        if (card->isHidden()) {
            // Hidden cards are skipped; they are placed again when they are next shown.
            continue;
        }
        const int y = card->y();
        if (std::abs(y - raised) <= kRelaySlack) {
            card->move(card->x(), raised);
        } else if (y > raised && y < base - kRelaySlack) {
            card->move(card->x(), base - hand::kPeekLift);
        } else {
            card->move(card->x(), base);
        }
    }
}

int HandDisplay::RaisedCount() const {
    return raisedCount_;
}

// The position picks the row (own or side seat) and imageIndex picks the picture in it. It returns
// true even when the picture could not be shown, because the face itself passed the test.
bool HandDisplay::SetCardFace(int position, int imageIndex, int face) {
    std::array<ImageElement*, 27>* row = Row(position);
    if (row == nullptr || !ValidImage(imageIndex) || !hand::FaceAccepted(face)) {
        return false;
    }
    ImageElement& image = *(*row)[static_cast<std::size_t>(imageIndex)];
    const int id = FacePicture(view_.tables, face);
    // Faces above the table pass the test but have no picture: the card
    // shows empty rather than the face it showed before.
    if (id == 0 || !ShowResourcePicture(view_.window.Catalogue(), id, image)) {
        image.ClearPicture();
    }
    // A new face, a new card: whatever marked the last one goes.
    image.ClearOverlay();
    return true;
}

bool HandDisplay::ShowCard(int position, int imageIndex, std::uint32_t cardValue) {
    // The card value becomes a face index (rank byte plus 16 times the suit index); a rejected
    // face stops here before anything is drawn.
    if (!SetCardFace(position, imageIndex, hand::FaceIndexOf(cardValue))) {
        return false;
    }
    // The own wild cards carry a seal in the strip the row leaves in sight.
    if (position == 0 && rules::IsWild(cardValue)) {
        ShowResourceOverlay(
            view_.window.Catalogue(), pictures::kWildCornerMark,
            *view_.window.Elements().cards.cardImage0[static_cast<std::size_t>(imageIndex)]);
    }
    return true;
}

void HandDisplay::Reset() {
    // Clears the selection state and the re-centre latch, so the next hand starts with nothing
    // raised or peeked and may be re-centred again.
    raisedCount_ = 0;
    peekedImage_ = -1;
    lastLoweredImage_ = -1;
    latch_ = {};

    CardElements& cards = view_.window.Elements().cards;
    for (ImageElement* card : cards.cardImage0) {
        card->hide();
        card->resize(Scaled(kLocalCardDesignWidth), Scaled(kLocalCardDesignHeight));
        card->setEnabled(true);
    }
    for (auto* row : {&cards.cardImage1, &cards.cardImage2, &cards.cardImage3}) {
        for (ImageElement* card : *row) {
            card->hide();
        }
    }
    // Each stack picture gets its design box from kStackPlaces, scaled, and draws at its natural
    // size inside it.
    for (std::size_t k = 0; k < cards.shanImage.size(); ++k) {
        const deal::DesignRect& place = deal::kStackPlaces[k];
        ImageElement& stack = *cards.shanImage[k];
        stack.hide();
        stack.SetFit(ImageElement::Fit::Natural);
        stack.setGeometry(Scaled(place.left), Scaled(place.top), Scaled(place.width),
                          Scaled(place.height));
    }
    ImageElement& deck = *cards.imgFaPai;
    deck.hide();
    // The small set has a deck of its own size; the box is filled exactly.
    deck.SetFit(UsesLargePictures(view_.scale) ? ImageElement::Fit::Natural
                                               : ImageElement::Fit::Stretch);
    deck.setGeometry(Scaled(deal::kDeckPlace.left), Scaled(deal::kDeckPlace.top),
                     Scaled(deal::kDeckPlace.width), Scaled(deal::kDeckPlace.height));
    cards.imgCardMove->hide();
}

// The left edge comes from the count at the time of the call, so cards dealt before and after a
// count change are spaced for different counts. The card goes onto the base line and in front of
// the cards already dealt.
bool HandDisplay::ShowDealtCard(int k) {
    if (k < 0 || k >= model::kCardSlots) {
        return false;
    }
    const model::SeatState& own = table_.seats[0];
    const model::CardSlot& slot = own.cards[static_cast<std::size_t>(k)];
    if (!ShowCard(0, slot.imageIndex, slot.card)) {
        return false;
    }
    ImageElement& card =
        *view_.window.Elements().cards.cardImage0[static_cast<std::size_t>(slot.imageIndex)];
    const double left = hand::RowCardLeft(own.layoutAnchor[0], own.cardCount, kLocalCardDesignWidth,
                                          view_.scale, CardWidth(), k);
    card.move(Round(left), BaseLine());
    card.show();
    card.raise();
    return true;
}

// Takes the live x of slot 8's picture only when the hand really has more than 8 cards and that
// slot has a picture.
void HandDisplay::RecordHandCentre() {
    if (const ImageElement* probe = HandImage(kCentreProbeSlot);
        probe != nullptr && table_.seats[0].cardCount > kCentreProbeSlot) {
        handCentre_ = probe->x();
        return;
    }
    // A short deal has no slot 8: take the place it has in a full deal.
    handCentre_ =
        Round(hand::RowCardLeft(table_.seats[0].layoutAnchor[0], kDealtHandSize,
                                kLocalCardDesignWidth, view_.scale, CardWidth(), kCentreProbeSlot));
}

// Places the card relative to where slot 0's picture stands now, so it lines up with a row that
// may have been moved; the computed deal place serves only when slot 0 has no picture. Its top is
// the raised line, so the card counts as selected.
bool HandDisplay::ShowArrivedCardRaised(int slot) {
    if (slot < 0 || slot >= model::kCardSlots) {
        return false;
    }
    const model::SeatState& own = table_.seats[0];
    const model::CardSlot& arrived = own.cards[static_cast<std::size_t>(slot)];
    if (!ShowCard(0, arrived.imageIndex, arrived.card)) {
        return false;
    }
    const ImageElement* first = HandImage(0);
    const double firstLeft =
        first != nullptr ? first->x()
                         : hand::RowCardLeft(own.layoutAnchor[0], own.cardCount,
                                             kLocalCardDesignWidth, view_.scale, CardWidth(), 0);
    ImageElement& card =
        *view_.window.Elements().cards.cardImage0[static_cast<std::size_t>(arrived.imageIndex)];
    // Example: first card at 300, W 90, slot 4 with the header's 0.22 share: 300 + 0.22 * 90 * 4 =
    // 379.2, rounded to 379.
    card.move(Round(firstLeft + kCardStepShare * CardWidth() * slot), RaisedTop());
    card.show();
    card.raise();
    return true;
}

bool HandDisplay::DrawFace(int position, int slot) {
    const model::CardSlot& entry =
        table_.seats[static_cast<std::size_t>(position)].cards[static_cast<std::size_t>(slot)];
    return ShowCard(position, entry.imageIndex, entry.card);
}

// Only the card values are sorted; each slot keeps its imageIndex, so every picture keeps its
// place and is redrawn with its slot's new face.
bool HandDisplay::ArrangeHandByRank(int position, int count, bool wildFirst, int firstIndex) {
    std::array<ImageElement*, 27>* row = Row(position);
    if (row == nullptr) {
        return false;
    }
    model::SeatState& seat = table_.seats[static_cast<std::size_t>(position)];
    const hand::SlotRange range = hand::ClampSlotRange(firstIndex, count);
    auto imageOf = [&](int slot) -> ImageElement* {
        const int image = seat.cards[static_cast<std::size_t>(slot)].imageIndex;
        return ValidImage(image) ? (*row)[static_cast<std::size_t>(image)] : nullptr;
    };
    // The own cards are hidden while their faces change so the row never shows a half-sorted mix.
    if (position == 0) {
        for (int k = range.first; k < range.first + range.count; ++k) {
            if (ImageElement* card = imageOf(k)) {
                card->hide();
            }
        }
    }
    // The range is clamped to the slot array, so a count or first index outside it arranges less
    // rather than overrunning.
    hand::SortSlotsByRank(seat.cards, range.first, range.count, wildFirst);

    if (position == 0) {
        // Every card back on the base line: the arrangement ends a selection.
        for (int k = range.first; k < range.first + range.count; ++k) {
            ImageElement* card = imageOf(k);
            if (card == nullptr) {
                continue;
            }
            if (!DrawFace(0, k)) {
                return false;
            }
            card->move(card->x(), BaseLine());
            card->raise();
            card->show();
        }
        peekedImage_ = -1;
    } else {
        // A side seat shows at most kRevealSlotLimit cards; `shown` is how many of the range fall
        // below that limit.
        const int centreX = seat.layoutAnchor[0];
        const int top = Scaled(hand::kRevealRowTop[static_cast<std::size_t>(position)]);
        const int shown = std::min(range.first + range.count, hand::kRevealSlotLimit) - range.first;
        for (int i = range.first; i < range.first + range.count && i < hand::kRevealSlotLimit;
             ++i) {
            ImageElement* card = imageOf(i);
            if (card == nullptr) {
                continue;
            }
            if (!DrawFace(position, i)) {
                return false;
            }
            // The whole row on the table: a long one at a side seat would
            // otherwise run off its edge.
            const double rowLeft = hand::RowCardLeft(
                centreX, std::max(count, 0), kOtherCardDesignWidth, view_.scale, card->width(), 0);
            const double rowWidth =
                kCardStepShare * card->width() * std::max(shown - 1, 0) + card->width();
            const double left =
                hand::RowLeftInside(rowLeft, rowWidth, view_.window.Elements().Pic1->width(),
                                    Scaled(hand::kRevealRowMargin)) +
                kCardStepShare * card->width() * (i - range.first);
            card->move(Round(left), top);
            card->raise();
            card->show();
        }
    }
    // Arranging lowers every own card, so no card is raised after this.
    raisedCount_ = 0;
    RaiseOverlays();
    return true;
}

bool HandDisplay::ArrangeHandByGroups() {
    // With no banker marker the arrangement does not put wild cards first.
    const auto* marker = view_.window.Elements().seats.UcDiZhu;
    return ArrangeHandByGroups(marker != nullptr && !marker->isHidden());
}

bool HandDisplay::ArrangeHandByGroups(bool wildFirst) {
    model::SeatState& own = table_.seats[0];
    const int count = std::clamp<int>(own.cardCount, 0, model::kCardSlots);
    // The top of every card is saved before the sort; a slot without a picture keeps the base
    // line.
    std::vector<int> tops(static_cast<std::size_t>(count), BaseLine());
    for (int k = 0; k < count; ++k) {
        if (ImageElement* card = HandImage(k)) {
            tops[static_cast<std::size_t>(k)] = card->y();
            card->hide();
        }
    }
    // The returned list says where each slot's card came from, and the saved tops are reordered by
    // it.
    const std::vector<int> from = hand::SortSlotsByGroups(own.cards, count, wildFirst);
    // The heights travel with the cards, so a selected card stays selected.
    rules::ApplySlotMoves(from, std::span<int>(tops));
    for (int k = 0; k < count; ++k) {
        ImageElement* card = HandImage(k);
        if (card == nullptr) {
            continue;
        }
        if (!DrawFace(0, k)) {
            return false;
        }
        // Each card goes to the saved height of the card it now shows, so raisedCount_ stays
        // correct without a recount.
        card->move(card->x(), tops[static_cast<std::size_t>(k)]);
        card->raise();
        card->show();
    }
    RaiseOverlays();
    return true;
}

// Cards brought to the front cover these markers, so this runs after each redraw; null entries are
// skipped.
void HandDisplay::RaiseOverlays() {
    TableElements& e = view_.window.Elements();
    for (QWidget* overlay :
         {static_cast<QWidget*>(e.buttons.imgLocation), static_cast<QWidget*>(e.buttons.Location),
          static_cast<QWidget*>(e.buttons.imgword1), static_cast<QWidget*>(e.buttons.imgword2),
          static_cast<QWidget*>(e.buttons.Bank), static_cast<QWidget*>(e.information.LbProp)}) {
        if (overlay != nullptr) {
            overlay->raise();
        }
    }
}

// Positions are ascending, in hand order; a peeked card sits exactly on the peek line and so is
// not selected.
std::vector<int> HandDisplay::SelectedPositions() const {
    std::vector<int> selected;
    const int count = std::clamp<int>(table_.seats[0].cardCount, 0, model::kCardSlots);
    for (int k = 0; k < count; ++k) {
        if (const ImageElement* card = HandImage(k);
            card != nullptr && hand::IsSelected(card->y(), BaseLine())) {
            selected.push_back(k);
        }
    }
    return selected;
}

// A peeked card also lands on the base line, so the peek is dropped without EndPeek.
void HandDisplay::LowerAll() {
    const int count = std::clamp<int>(table_.seats[0].cardCount, 0, model::kCardSlots);
    for (int k = 0; k < count; ++k) {
        if (ImageElement* card = HandImage(k)) {
            card->move(card->x(), BaseLine());
        }
    }
    raisedCount_ = 0;
    peekedImage_ = -1;
}

// A peeked card is not selected, so it can be raised. Unlike a click, this plays no effect and
// emits no CardClicked.
bool HandDisplay::RaisePosition(int position) {
    if (position < 0 || position >= table_.seats[0].cardCount) {
        return false;
    }
    ImageElement* card = HandImage(position);
    if (card == nullptr || hand::IsSelected(card->y(), BaseLine())) {
        return false;
    }
    card->move(card->x(), RaisedTop());
    ++raisedCount_;
    return true;
}

// The played flags only set how far each card slides. The cards taken out of the hand are the ones
// that are still raised, read from their heights after the slide.
void HandDisplay::CloseHandGaps(const std::array<bool, 27>& played) {
    model::SeatState& own = table_.seats[0];
    const int count = std::clamp<int>(own.cardCount, 0, model::kCardSlots);
    // One step is the share of a card width that neighbouring cards are offset by.
    const double step = kCardStepShare * CardWidth();
    const std::vector<int> shifts = hand::GapShifts(played, count);
    for (int k = 0; k < count; ++k) {
        const int shift = shifts[static_cast<std::size_t>(k)];
        ImageElement* card = HandImage(k);
        if (shift == 0 || card == nullptr) {
            continue;
        }
        // Hidden while it moves, so the row never shows a card halfway.
        const bool shown = !card->isHidden();
        card->hide();
        card->move(card->x() + Round(shift * step), card->y());
        card->setVisible(shown);
    }
    // The cards that went out with the play are the raised ones.
    std::array<bool, 27> leaving{};
    for (int k = 0; k < count; ++k) {
        const ImageElement* card = HandImage(k);
        leaving[static_cast<std::size_t>(k)] =
            card != nullptr && hand::IsSelected(card->y(), BaseLine());
    }
    // The remaining slots move to the front in order and the count becomes the number kept.
    own.cardCount = static_cast<std::int16_t>(hand::RemoveFlaggedSlots(own.cards, count, leaving));
    // A peeked card that was played no longer maps to a position, so its index is dropped.
    if (PositionOfImage(peekedImage_) < 0) {
        peekedImage_ = -1;
    }
    RecentreIfSmall();
}

// The probe's left edge is compared with the recorded centre; with no cards, or no picture at the
// probe, the centre itself is compared, and DecideRecentre then declines.
void HandDisplay::RecentreIfSmall() {
    const int count = table_.seats[0].cardCount;
    const ImageElement* probe = count > 0 ? HandImage(hand::RecentreProbePosition(count)) : nullptr;
    if (!hand::DecideRecentre(latch_, count, probe != nullptr ? probe->x() : handCentre_,
                              handCentre_)) {
        return;
    }
    // Example: 4 cards, centre 500, step 13.2, middle 2: lefts 474, 487, 500 and 513.
    const std::vector<int> lefts =
        hand::RecentredLefts(count, handCentre_, kCardStepShare * CardWidth());
    for (int k = 0; k < count; ++k) {
        if (ImageElement* card = HandImage(k)) {
            card->hide();
        }
    }
    // The middle card goes to the reference; the right half stacks up over
    // it, the left half under it, as the row overlaps left over right.
    const int middle = count / 2;
    auto place = [&](int k) -> ImageElement* {
        ImageElement* card = HandImage(k);
        if (card != nullptr) {
            card->move(lefts[static_cast<std::size_t>(k)], card->y());
        }
        return card;
    };
    if (ImageElement* card = place(middle)) {
        card->lower();
    }
    for (int k = middle + 1; k < count; ++k) {
        if (ImageElement* card = place(k)) {
            card->raise();
        }
    }
    for (int k = middle - 1; k >= 0; --k) {
        if (ImageElement* card = place(k)) {
            card->lower();
        }
    }
    for (int k = 0; k < count; ++k) {
        if (ImageElement* card = HandImage(k)) {
            card->show();
        }
    }
    // The cards were reordered in depth, so the markers are put back above them.
    TableElements& e = view_.window.Elements();
    for (QWidget* overlay :
         {static_cast<QWidget*>(e.buttons.imgLocation), static_cast<QWidget*>(e.buttons.imgword1),
          static_cast<QWidget*>(e.buttons.imgword2), static_cast<QWidget*>(e.buttons.Location),
          static_cast<QWidget*>(e.buttons.Bank)}) {
        if (overlay != nullptr) {
            overlay->raise();
        }
    }
}

void HandDisplay::SetHandEnabled(bool enabled) {
    for (ImageElement* card : view_.window.Elements().cards.cardImage0) {
        card->setEnabled(enabled);
    }
}

void HandDisplay::SetTurnQuery(std::function<bool()> isMyTurn) {
    // An empty query becomes one that always answers false, so peeking is allowed.
    isMyTurn_ = isMyTurn ? std::move(isMyTurn) : [] { return false; };
}

void HandDisplay::ConnectPointerInput() {
    TableElements& e = view_.window.Elements();
    for (int k = 0; k < model::kCardSlots; ++k) {
        ImageElement* card = e.cards.cardImage0[static_cast<std::size_t>(k)];
        // k is the image index, not a hand position; the handlers map it back through
        // PositionOfImage.
        connect(card, &ImageElement::MouseDown, this,
                [this, k](Qt::MouseButton button, QPoint) { OnCardButton(k, button); });
        connect(card, &ImageElement::MouseMoved, this,
                [this, k](QPoint at) { OnCardMoved(k, at); });
    }
    for (ImageElement* surface : {e.Pic1, e.Pic2}) {
        // A right click on the table surface requests the play but does not count as a card click.
        connect(surface, &ImageElement::MouseDown, this, [this](Qt::MouseButton button, QPoint) {
            if (button == Qt::RightButton) {
                emit PlayRequested();
            }
        });
    }
    connect(&view_.window, &TableWindow::PointerOverTable, this, [this] { EndPeek(); });
}

void HandDisplay::OnCardButton(int image, Qt::MouseButton button) {
    // A right click on any own-row picture requests the play, even when that picture is not in the
    // hand.
    if (button == Qt::RightButton) {
        emit CardClicked();
        emit PlayRequested();
        return;
    }
    if (button != Qt::LeftButton || PositionOfImage(image) < 0) {
        return;
    }
    ImageElement& card = *view_.window.Elements().cards.cardImage0[static_cast<std::size_t>(image)];
    // A peeked card is not selected, so a left click raises it from the peek line.
    if (!hand::IsSelected(card.y(), BaseLine())) {
        card.move(card.x(), RaisedTop());
        ++raisedCount_;
        playEffect_(kRaiseEffect);
    } else {
        card.move(card.x(), BaseLine());
        // The lowered card is remembered so the pointer still resting on it does not peek it
        // straight back up.
        lastLoweredImage_ = image;
        // The count never goes below zero, even if a card was lowered that a click had not raised.
        raisedCount_ = std::max(0, raisedCount_ - 1);
        playEffect_(kLowerEffect);
    }
    emit CardClicked();
}

void HandDisplay::EndPeek() {
    if (ValidImage(peekedImage_)) {
        ImageElement& peeked =
            *view_.window.Elements().cards.cardImage0[static_cast<std::size_t>(peekedImage_)];
        // It is lowered only while it still stands on the peek line; a card raised after its peek
        // stays raised.
        if (hand::IsPeeked(peeked.y(), BaseLine())) {
            peeked.move(peeked.x(), BaseLine());
        }
    }
    peekedImage_ = -1;
}

void HandDisplay::OnCardMoved(int image, QPoint at) {
    const bool myTurn = isMyTurn_();
    // On the own turn any earlier peek ends as soon as the pointer moves.
    if (myTurn && peekedImage_ >= 0) {
        EndPeek();
    }
    const int position = PositionOfImage(image);
    if (position < 0) {
        return;
    }
    auto& row = view_.window.Elements().cards.cardImage0;
    ImageElement& card = *row[static_cast<std::size_t>(image)];

    // A peeked card that left the hand (raised and played) no longer counts.
    const int peekedPosition = PositionOfImage(peekedImage_);
    if (peekedPosition < 0) {
        peekedImage_ = -1;
    }
    hand::PeekInput in;
    in.myTurn = myTurn;
    // A card that is already peeked or raised is not at rest, so moving over it again changes
    // nothing.
    in.cardAtRest = card.y() == BaseLine();
    in.raisedCount = raisedCount_;
    // When the pointer is over the card just left of the peeked one, boundary is the peeked card's
    // left edge in this card's coordinates; ShouldPeek ignores a band around it, so the peek does
    // not pass to the left neighbour there.
    if (const ImageElement* peeked = HandImage(peekedPosition);
        peeked != nullptr && peekedPosition > 0 && position == peekedPosition - 1) {
        in.onLeftOfPeeked = true;
        in.boundary = peeked->x() - card.x();
    }
    in.x = at.x();
    in.y = at.y();
    in.cardHeight = card.height();
    in.lastLowered = image == lastLoweredImage_;
    if (!hand::ShouldPeek(in)) {
        return;
    }
    // Any new peek releases the last lowered card, so it can be peeked again later.
    lastLoweredImage_ = -1;
    card.setCursor(Qt::PointingHandCursor);
    // Only one card is peeked at a time: a different earlier peek goes back down first.
    if (peekedImage_ != image) {
        EndPeek();
    }
    card.move(card.x(), BaseLine() - hand::kPeekLift);
    peekedImage_ = image;
}

} // namespace kesto::view
