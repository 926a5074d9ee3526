/*
 * Moves the local player's hand pictures (cardImage0) into their played place. PlaceForSlide hides
 * a picture, gives it the other seats' played-card size and sets its face through the hand
 * display. ShowWildFrame puts a frame of that size over the picture. RaiseOverlays lifts the
 * table's overlays back above the hand. Indices outside the hand row make HandPicture return null,
 * so those calls do nothing or return false.
 */
#include "client/displays/own_play_display.h"

#include "client/displays/played_cards.h"
#include "client/view/hand/hand_display.h"
#include "client/view/table/table_view.h"
#include "client/view/widgets/image_element.h"
#include "client/view/widgets/show_picture.h"

#include <QLabel>

namespace kesto::displays {

namespace {

view::ImageElement* HandPicture(view::TableView& view, int image) {
    auto& row = view.window.Elements().cards.cardImage0;
    return image >= 0 && image < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(image)]
                                                              : nullptr;
}

} // namespace

// The first picture of cardImage1 gives the size for every played card.
QSize OwnPlayDisplay::PlayedCardSize() const {
    return view_.window.Elements().cards.cardImage1[0]->size();
}

bool OwnPlayDisplay::PlaceForSlide(int image, int face, QPoint topLeft) {
    view::ImageElement* card = HandPicture(view_, image);
    if (card == nullptr) {
        return false;
    }
    card->hide();
    card->setGeometry(QRect(topLeft, PlayedCardSize()));
    // The face is set after the move, so a refused face leaves the picture hidden at its new
    // place.
    if (!hand_.SetCardFace(0, image, face)) {
        return false;
    }
    card->raise();
    return true;
}

void OwnPlayDisplay::BringToFront(int image) {
    if (view::ImageElement* card = HandPicture(view_, image)) {
        card->raise();
    }
}

void OwnPlayDisplay::ShowWildFrame(int frame, int image, int standsFor) {
    auto& frames = view_.window.Elements().cards.imgVrkuang;
    const view::ImageElement* card = HandPicture(view_, image);
    if (frame < 0 || frame >= static_cast<int>(frames.size()) || card == nullptr) {
        return;
    }
    view::ImageElement* marker = frames[static_cast<std::size_t>(frame)];
    // When standsFor names no picture, the frame keeps the picture it last held, but it is still
    // placed and shown.
    if (const int picture = PlayedCardsDisplay::WildFramePicture(standsFor); picture != 0) {
        view::ShowResourcePicture(view_.window.Catalogue(), picture, *marker);
    }
    marker->setGeometry(QRect(card->pos(), PlayedCardSize()));
    marker->show();
    marker->raise();
}

void OwnPlayDisplay::HideWildFrames(int count) {
    auto& frames = view_.window.Elements().cards.imgVrkuang;
    // A count above the number of frame elements stops at the last element.
    for (int k = 0; k < count && k < static_cast<int>(frames.size()); ++k) {
        frames[static_cast<std::size_t>(k)]->hide();
    }
}

void OwnPlayDisplay::RaiseOverlays() {
    view::ButtonElements& b = view_.window.Elements().buttons;
    b.imgLocation->raise();
    b.Location->raise();
    b.imgword1->raise();
    b.imgword2->raise();
    b.Bank->raise();
}

} // namespace kesto::displays
