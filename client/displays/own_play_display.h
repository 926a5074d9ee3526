#pragma once
// The local player's latest play on the table: the hand's own pictures, once
// played, are laid out below their row for the slide, framed when they are
// wild cards, and kept in front of the hand's overlays. The only code that
// writes those pictures outside the hand display.

#include <QPoint>
#include <QSize>

namespace kesto::view {
struct TableView;
class HandDisplay;
} // namespace kesto::view

namespace kesto::displays {

class OwnPlayDisplay {
public:
    OwnPlayDisplay(view::TableView& view, view::HandDisplay& hand) : view_(view), hand_(hand) {}

    // Played cards take the size of the other seats' played cards.
    QSize PlayedCardSize() const;
    // Hand picture `image` showing `face`, hidden, at `topLeft` with the
    // played size, in front. False for a face the hand display refuses.
    bool PlaceForSlide(int image, int face, QPoint topLeft);
    // Picture `image` in front of everything placed before it.
    void BringToFront(int image);
    // Wild frame element `frame` over picture `image`, shown, in front, with
    // `standsFor` (the rank the wild card is played as) on its badge.
    void ShowWildFrame(int frame, int image, int standsFor);
    // Wild frame elements 0..count-1 hidden.
    void HideWildFrames(int count);
    // What stays above the hand after a play: the plate with the table's
    // caption, the phrase buttons and the warehouse button.
    void RaiseOverlays();

private:
    view::TableView& view_;
    view::HandDisplay& hand_;
};

} // namespace kesto::displays
