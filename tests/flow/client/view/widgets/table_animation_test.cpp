// The table's four animated elements are animated picture controls: the
// clock and the banker marker play without end, the bomb plays once and ends
// empty, the lamps play, and each is sized for its place at both scales.

#include "client/view/layout/display_scale.h"
#include "client/view/pictures/picture_catalogue.h"
#include "client/view/table/table_view.h"
#include "client/view/widgets/animated_gif.h"
#include "client/view/widgets/show_picture.h"

#include <QPainter>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace kesto::view {
namespace {

// A function-local static shared by every table in this file, so pictures are loaded once.
PictureCatalogue& Catalogue() {
    static PictureCatalogue catalogue;
    return catalogue;
}

// The five controls are switched to Manual before the window is shown, so no frame advances on
// real time during a test.
struct Table {
    explicit Table(double scale) : view(std::make_unique<TableView>(Catalogue(), scale)) {
        for (AnimatedGifControl* control : Controls()) {
            control->SetTimerMode(AnimatedGifControl::TimerMode::Manual);
        }
        view->window.show();
    }

    // The bomb, banker marker, clock and both lamps, in that order.
    std::vector<AnimatedGifControl*> Controls() {
        auto& e = view->window.Elements();
        return {e.information.bombPlayer, e.seats.UcDiZhu, e.information.Time_Img,
                e.seats.Waring[0], e.seats.Waring[1]};
    }

    std::unique_ptr<TableView> view;
};

// The cast returns null for an element of another type, so equality proves each field is the named
// animated control. All five stay hidden even after the window is shown.
TEST(TableAnimations, TheFourKindsAreAnimatedControlsFoundByName) {
    Table table(kFullScale);
    TableWindow& w = table.view->window;
    const auto& e = w.Elements();
    EXPECT_EQ(e.information.bombPlayer, qobject_cast<AnimatedGifControl*>(w.Element("bombPlayer")));
    EXPECT_EQ(e.seats.UcDiZhu, qobject_cast<AnimatedGifControl*>(w.Element("UcDiZhu")));
    EXPECT_EQ(e.information.Time_Img, qobject_cast<AnimatedGifControl*>(w.Element("Time_Img")));
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(e.seats.Waring[static_cast<std::size_t>(k)],
                  qobject_cast<AnimatedGifControl*>(w.Element("Waring", k)));
    }
    for (AnimatedGifControl* control : table.Controls()) {
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->isHidden()) << control->objectName().toStdString();
    }
}

// Before any load, the clock shows frame 1 with a stopped timer at 62 x 58. After loading, one
// fire changes the picture, and five more passes later it still plays with 0 passes left.
TEST(TableAnimations, TheClockWaitsOnItsFirstFrameThenPlaysWithoutEndOnceShown) {
    Table table(kFullScale);
    AnimatedGifControl& clock = *table.view->window.Elements().information.Time_Img;
    EXPECT_EQ(clock.CurrentFrame(), 1);
    EXPECT_FALSE(clock.FrameTimer().IsRunning());
    EXPECT_EQ(clock.size(), QSize(62, 58));

    // A turn loads the clock, which starts it, and shows it.
    ASSERT_TRUE(ShowResourcePicture(Catalogue(), 198, clock));
    clock.SetLoops(0);
    clock.show();
    ASSERT_GT(clock.FrameCount(), 1);
    const QImage first = clock.CurrentPicture().toImage();
    clock.FrameTimer().Fire();
    EXPECT_EQ(clock.CurrentFrame(), 2);
    EXPECT_NE(clock.CurrentPicture().toImage(), first);
    for (int k = 0; k < 5 * clock.FrameCount(); ++k) {
        clock.FrameTimer().Fire();
    }
    EXPECT_TRUE(clock.IsPlaying());
    EXPECT_EQ(clock.LoopsRemaining(), 0);
}

// The bomb is hidden and placed before the load, then shown for one pass; uniform mode leaves the
// 225 x 225 place unchanged. Each of frames minus 1 fires moves on one frame, and the last fire
// ends the pass.
TEST(TableAnimations, TheBombPlaysOnceAtItsPlaceAndEndsShowingNothing) {
    Table table(kFullScale);
    AnimatedGifControl& bomb = *table.view->window.Elements().information.bombPlayer;
    QSignalSpy ended(&bomb, &AnimatedGifControl::LoopsEnded);
    bomb.hide();
    bomb.SetStretch(1);
    bomb.setGeometry(400, 235, 225, 225);
    ASSERT_TRUE(ShowResourcePicture(Catalogue(), 896, bomb));
    bomb.SetLoops(1);
    bomb.show();
    EXPECT_EQ(bomb.geometry(), QRect(400, 235, 225, 225));
    const int frames = bomb.FrameCount();
    ASSERT_GT(frames, 1);
    for (int k = 1; k < frames; ++k) {
        bomb.FrameTimer().Fire();
        EXPECT_EQ(bomb.CurrentFrame(), k + 1);
    }
    EXPECT_EQ(ended.count(), 0);
    bomb.FrameTimer().Fire();
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(bomb.CurrentFrame(), 0);
    EXPECT_FALSE(bomb.FrameTimer().IsRunning());
    // Nothing of it is drawn over the table any more.
    QImage shot(bomb.size(), QImage::Format_ARGB32_Premultiplied);
    shot.fill(Qt::transparent);
    QPainter painter(&shot);
    bomb.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter.end();
    // The centre of the 225 x 225 control staying transparent means nothing was painted.
    EXPECT_EQ(shot.pixel(112, 112), 0u);
}

// Each scale builds its own table. The marker is uniform in its place; the lamp size is checked
// only for 852.
TEST(TableAnimations, TheBankerMarkerAndTheLampsPlayAtTheirPlaces) {
    struct Case {
        double scale;
        QSize marker; // uniform in its 49 x 73 place (times the scale)
        QSize lamp;   // 852 at its own size times the scale
    };
    const Case cases[] = {{kFullScale, {49, 49}, {62, 53}}, {kSmallScale, {38, 38}, {48, 41}}};
    for (const Case& c : cases) {
        Table table(c.scale);
        auto& e = table.view->window.Elements();
        ASSERT_TRUE(ShowResourcePicture(Catalogue(), 196, *e.seats.UcDiZhu));
        e.seats.UcDiZhu->SetLoops(0);
        e.seats.UcDiZhu->show();
        EXPECT_EQ(e.seats.UcDiZhu->size(), c.marker) << c.scale;
        e.seats.UcDiZhu->FrameTimer().Fire();
        EXPECT_EQ(e.seats.UcDiZhu->CurrentFrame(), 2);

        // The same lamp control loads 852 and then 880, the second replacing the first; each
        // reaches frame 2 after one fire.
        for (int id : {852, 880}) {
            AnimatedGifControl& lamp = *e.seats.Waring[0];
            ASSERT_TRUE(ShowResourcePicture(Catalogue(), id, lamp)) << id;
            lamp.show();
            ASSERT_GT(lamp.FrameCount(), 1) << id;
            lamp.FrameTimer().Fire();
            EXPECT_EQ(lamp.CurrentFrame(), 2) << id;
            if (id == 852) {
                EXPECT_EQ(lamp.size(), c.lamp) << c.scale;
            }
        }
    }
}

} // namespace
} // namespace kesto::view
