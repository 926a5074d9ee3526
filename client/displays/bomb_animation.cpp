/*
 * Plays the bomb once in a fixed square over the middle of the table, scaled to the view. Play
 * hides the control, stretches it to fill, sets its scaled geometry and loads the picture, then
 * runs the injected wait. The control is shown only after that wait returns. Clear hides and
 * empties it.
 */
#include "client/displays/bomb_animation.h"

#include "client/view/layout/display_scale.h"
#include "client/view/table/table_view.h"
#include "client/view/widgets/animated_gif.h"
#include "client/view/widgets/gif_stretch.h"
#include "client/view/widgets/show_picture.h"

namespace kesto::displays {

namespace {

constexpr int kBombPicture = 896;
constexpr int kBombSize = 225;
constexpr int kBombLeft = 400;
constexpr int kBombTop = 235;
// Long enough for the control to have its first frame up before it shows.
constexpr int kShowDelayMs = 80;

} // namespace

void BombAnimation::Play() {
    view::AnimatedGifControl* bomb = view_.window.Elements().information.bombPlayer;
    const double s = view_.scale;
    bomb->hide();
    bomb->SetStretch(view::kStretchFill);
    bomb->setGeometry(view::ScaledLength(kBombLeft, s), view::ScaledLength(kBombTop, s),
                      view::ScaledLength(kBombSize, s), view::ScaledLength(kBombSize, s));
    view::ShowResourcePicture(view_.window.Catalogue(), kBombPicture, *bomb);
    bomb->SetLoops(1);
    bomb->setFocus();
    // Without a wait function, the bomb is shown at once, whether its frames are ready or not.
    if (wait_) {
        wait_(kShowDelayMs);
    }
    bomb->show();
    bomb->raise();
}

void BombAnimation::Clear() {
    view::AnimatedGifControl* bomb = view_.window.Elements().information.bombPlayer;
    bomb->hide();
    bomb->ClearAnimatedGIF();
}

bool BombAnimation::Showing() const {
    return !view_.window.Elements().information.bombPlayer->isHidden();
}

// Reads the control's own animation state, while Showing reads only its visibility.
bool BombAnimation::Playing() const {
    return view_.window.Elements().information.bombPlayer->IsPlaying();
}

} // namespace kesto::displays
