#pragma once
// The other seats' plays on the table: the face-up pictures of positions
// 1..3 (`cardImage1`..`cardImage3`) laid in front of the seat, the local
// player's played pictures (`cardImage0`) while they lie on the table, and
// the stacks of face-down cards `shanImage` that shrink as a seat plays.
// The only code that places, shows or hides them during the play.

#include "client/model/seat_state.h"

#include <QString>
#include <array>

class QLabel;

namespace kesto::view {
struct TableView;
class HandDisplay;
} // namespace kesto::view

namespace kesto::displays {

class PlayedCardsDisplay {
public:
    // The highest picture slot a seat's plays may use in one hand.
    static constexpr int kLastStoreSlot = 25;

    PlayedCardsDisplay(view::TableView& view, view::HandDisplay& hand) : view_(view), hand_(hand) {}

    // The stack picture of position p (1..3) holding `count` cards (1 or
    // more), from the large or the small set; 0 for anything else.
    static int StackPicture(int position, int count, bool large);
    // The design Top of that picture when it must move (a single card lies
    // lower than a stack); -1 when it stays where it is.
    static int StackTop(int position, int count);

    // The picture of card `face` (rank + 16 x suit index) at element `image`
    // of position p's row, 80 x 108 (scaled) at left/top, in front. False
    // when the face is refused or the position or image is outside the rows.
    [[nodiscard]] bool LayCard(int position, int image, int face, int left, int top);
    // The local player's card picture `image` moved onto the table in front
    // of the hand at 90 x 120 (scaled), in front.
    [[nodiscard]] bool LayOwnCard(int image, int face, int left, int top);

    // Hides the pictures the list names (those of the position's row whose
    // index lies in 0..25); the list itself is left as it is.
    void Hide(int position, const model::PictureList& list);
    // The frames over the wild cards of one position's plays.
    void HideWildFrames(const model::PlayedCards& played);
    // Frame element `frame` (0..19) over position p's picture `image`, in
    // front, with `standsFor` (the rank the wild card is played as) on its
    // badge. False when the frame, the picture or the rank is outside.
    bool ShowWildFrame(int frame, int position, int image, int standsFor);
    // The frame's picture for a wild card played as `standsFor`; 0 for a
    // rank no frame carries.
    static int WildFramePicture(int standsFor);
    // The first frame element of position p's plays: each position has
    // five, one for each wild card a play can hold.
    static int FirstWildFrame(int position);
    static constexpr int kWildFramesPerPosition = 5;
    // In front again (the former-trick timer).
    void Raise(int position, const model::PictureList& list);
    // Shown and in front (the previous trick and its end).
    void Show(int position, const model::PictureList& list);
    bool Showing(int position, int image) const;

    // Position p's stack for `count` remaining cards, in front; hidden at 0.
    void ShowStack(int position, int count);
    void HideStack(int position);
    bool StackShowing(int position) const;
    int StackPictureShown(int position) const;

    // From this many cards down a seat's warning lamp is lit.
    static constexpr int kWarningCount = 2;
    // How many cards position p (1..3) still holds, beside its stack, while
    // the hand runs; the side seats' warning lamp (Waring 0 for position 1,
    // Waring 1 for position 3) lit from kWarningCount down. At 0 both go.
    void ShowRemaining(int position, int count);
    // Every count and lamp gone (the hand is over).
    void HideRemaining();
    // The count shown for position p; empty while it is hidden.
    QString RemainingShown(int position) const;
    bool LampLit(int position) const;

private:
    QLabel* RemainingLabel(int position);

    view::TableView& view_;
    view::HandDisplay& hand_;
    std::array<QLabel*, 3> remaining_{};
};

} // namespace kesto::displays
