// The animated picture control on a manual timer: passes and LoopsEnded,
// frame times, the Action commands, scaling sizes, mirroring, and loads that
// fail without touching what is shown.

#include "client/view/pictures/picture_catalogue.h"
#include "client/view/widgets/animated_gif.h"
#include "client/view/widgets/show_picture.h"
#include "tests/flow/client/view/widgets/tiny_gif.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <climits>
#include <gtest/gtest.h>

namespace kesto::view {
namespace {

using testing::TinyFrame;
using testing::TinyGif;

// A function-local static, so every test in this file shares one catalogue, built on first use
// rather than once per test.
PictureCatalogue& Catalogue() {
    static PictureCatalogue catalogue;
    return catalogue;
}

constexpr int kBankerMarker = 196; // 40 x 40, eight frames, without end

// The control has no parent and is built in Manual timer mode, so a test moves frames only by
// calling Fire on its timer and never waits on real time.
struct ManualControl {
    AnimatedGifControl control{nullptr, QStringLiteral("probe"), -1,
                               AnimatedGifControl::TimerMode::Manual};
    // Returns the control's own frame timer by reference; each Fire stands for one expiry of the
    // current frame's time.
    net::PeriodicTimer& Timer() { return control.FrameTimer(); }

    // Returns whether the control accepted the bytes; the byte builders here make their vectors as
    // temporaries for the call.
    bool Load(const std::vector<std::uint8_t>& bytes) {
        return control.LoadAnimatedGIF_Array(std::span<const std::uint8_t>(bytes));
    }
};

// Delays are in hundredths of a second, one frame per entry. Colours cycle through the four
// palette indices, so {10, 10, 10} gives frames of index 0, 1 and 2, and a fifth frame would
// repeat index 0.
std::vector<TinyFrame> Frames(std::initializer_list<int> delaysHundredths) {
    std::vector<TinyFrame> frames;
    std::uint8_t colour = 0;
    for (int delay : delaysHundredths) {
        // Each frame a different solid colour, so frames can be told apart.
        frames.push_back({delay, {colour, colour, colour, colour}});
        // The modulo keeps the index inside the four-colour table of TinyGif.
        colour = static_cast<std::uint8_t>((colour + 1) % 4);
    }
    return frames;
}

// Converts to a QImage first, because a QPixmap has no call that reads a single pixel.
QRgb PixelOf(const QPixmap& picture, int x, int y) {
    return picture.toImage().pixel(x, y);
}

TEST(AnimatedGifPasses, OnePassPlaysEveryFrameThenShowsNothingAndSaysSoOnce) {
    ManualControl m;
    ASSERT_TRUE(m.Load(TinyGif(Frames({10, 10, 10}))));
    m.control.SetLoops(1);
    QSignalSpy ended(&m.control, &AnimatedGifControl::LoopsEnded);

    // Frames count from 1, and 0 means nothing is shown, as the checks after the end of the pass
    // confirm.
    EXPECT_EQ(m.control.CurrentFrame(), 1);
    EXPECT_EQ(m.control.LoopsRemaining(), 1);
    m.Timer().Fire();
    m.Timer().Fire();
    EXPECT_EQ(m.control.CurrentFrame(), 3);
    EXPECT_EQ(ended.count(), 0);
    m.Timer().Fire(); // the last frame's time ends the pass
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(m.control.CurrentFrame(), 0);
    EXPECT_TRUE(m.control.CurrentPicture().isNull());
    EXPECT_FALSE(m.Timer().IsRunning());
    // After the pass ends, the control reports -1, the same value as an empty or cleared control.
    EXPECT_EQ(m.control.LoopsRemaining(), -1);
    m.Timer().Fire(); // a stopped timer does not expire
    EXPECT_EQ(ended.count(), 1);
    // Showing it again plays the pass again from frame 1.
    m.control.show();
    EXPECT_EQ(m.control.CurrentFrame(), 1);
    EXPECT_TRUE(m.control.IsPlaying());
}

// Two frames and two passes: fires 1 and 2 wrap back to frame 1 with one pass left, and fires 3
// and 4 end the second pass.
TEST(AnimatedGifPasses, PassesAreCountedAtEachWrapAndZeroPlaysWithoutEnd) {
    ManualControl m;
    ASSERT_TRUE(m.Load(TinyGif(Frames({10, 10}), 2))); // the file asks for two passes
    EXPECT_EQ(m.control.loops(), 2);
    QSignalSpy ended(&m.control, &AnimatedGifControl::LoopsEnded);
    m.Timer().Fire();
    m.Timer().Fire();
    EXPECT_EQ(m.control.CurrentFrame(), 1);
    EXPECT_EQ(m.control.LoopsRemaining(), 1);
    m.Timer().Fire();
    m.Timer().Fire();
    EXPECT_EQ(ended.count(), 1);

    // Zero means without end. The restart is needed because playback stopped when the two passes
    // ended; 50 fires are 25 passes with no further LoopsEnded.
    m.control.SetLoops(0);
    m.control.SetAction(4);
    for (int k = 0; k < 50; ++k) {
        m.Timer().Fire();
    }
    EXPECT_EQ(ended.count(), 1);
    EXPECT_TRUE(m.control.IsPlaying());
    EXPECT_EQ(m.control.LoopsRemaining(), 0);
}

// The file asks for five passes; six fires over two frames play three. The spy is made afterwards,
// so it counts only what follows.
TEST(AnimatedGifPasses, LoweringLoopsBelowThePassesPlayedEndsAtTheNextWrap) {
    ManualControl m;
    ASSERT_TRUE(m.Load(TinyGif(Frames({10, 10}), 5)));
    for (int k = 0; k < 6; ++k) { // three passes
        m.Timer().Fire();
    }
    QSignalSpy ended(&m.control, &AnimatedGifControl::LoopsEnded);
    // Two is below the three passes already played, so the next wrap ends playback instead of
    // playing on.
    m.control.SetLoops(2);
    m.Timer().Fire();
    m.Timer().Fire();
    EXPECT_EQ(ended.count(), 1);
}

// With nullopt, TinyGif writes no loop block at all, and loops() then reads 1.
TEST(AnimatedGifPasses, AFileWithoutLoopBlockPlaysOnce) {
    ManualControl m;
    ASSERT_TRUE(m.Load(TinyGif(Frames({10, 10}), std::nullopt)));
    EXPECT_EQ(m.control.loops(), 1);
}

// SetLoops stores the absolute value. INT_MIN has no positive counterpart in int, so it is stored
// as INT_MAX.
TEST(AnimatedGifLoops, TheAbsoluteValueIsStored) {
    const std::pair<int, int> cases[] = {{-3, 3}, {3, 3}, {0, 0}, {INT_MIN, INT_MAX}};
    ManualControl m;
    for (const auto& [given, stored] : cases) {
        m.control.SetLoops(given);
        EXPECT_EQ(m.control.loops(), stored) << given;
    }
}

// Interval is in milliseconds: the delay times 10, raised to MinFrameDelay when below it. Delay 0
// gives 0 ms, raised to 50; delay 3 gives 30, raised to 50; delay 20 gives 200 and stays.
TEST(AnimatedGifFrameTimes, EachFrameStaysItsDelayButAtLeastMinFrameDelay) {
    ManualControl m;
    EXPECT_EQ(m.control.MinFrameDelay(), 50);
    ASSERT_TRUE(m.Load(TinyGif(Frames({0, 3, 20}))));
    // The interval for frame 1 is set at load, before any fire.
    EXPECT_EQ(m.Timer().Interval(), 50); // delay 0
    m.Timer().Fire();
    EXPECT_EQ(m.Timer().Interval(), 50); // 30 ms, shorter than the floor
    m.Timer().Fire();
    EXPECT_EQ(m.Timer().Interval(), 200);

    // A floor of 300 also lifts the 200 ms frame; the restart brings back frame 1, whose interval
    // is then checked.
    m.control.SetMinFrameDelay(300);
    m.control.SetAction(4);
    EXPECT_EQ(m.Timer().Interval(), 300);
    m.Timer().Fire();
    m.Timer().Fire();
    EXPECT_EQ(m.Timer().Interval(), 300);
}

// Values below 10, negatives and INT_MIN included, become 10; values above 32700 become 32700.
TEST(AnimatedGifFrameTimes, MinFrameDelayIsClampedTo10Through32700) {
    const std::pair<int, int> cases[] = {{5, 10},       {10, 10},        {-1, 10},
                                         {50, 50},      {40000, 32700},  {32700, 32700},
                                         {INT_MIN, 10}, {INT_MAX, 32700}};
    ManualControl m;
    for (const auto& [given, stored] : cases) {
        m.control.SetMinFrameDelay(given);
        EXPECT_EQ(m.control.MinFrameDelay(), stored) << given;
    }
}

// With one frame the timer never starts: not at load, not on play or restart, and not on show.
TEST(AnimatedGifFrameTimes, ASingleFrameIsShownWithoutATimer) {
    ManualControl m;
    ASSERT_TRUE(m.Load(TinyGif(Frames({10}))));
    EXPECT_EQ(m.control.CurrentFrame(), 1);
    EXPECT_FALSE(m.Timer().IsRunning());
    for (int command : {1, 4}) {
        m.control.SetAction(command);
        EXPECT_FALSE(m.Timer().IsRunning()) << command;
        EXPECT_EQ(m.control.CurrentFrame(), 1) << command;
    }
    m.control.show();
    EXPECT_FALSE(m.Timer().IsRunning());
}

// Every command from the same start: three frames, playing, on frame 2.
TEST(AnimatedGifAction, EachCommandFromFrameTwoWhilePlaying) {
    // The command sent, then the expected frame, play state, passes left, and whether the timer
    // runs (which must match the play state).
    struct Case {
        int command;
        int frame;
        bool playing;
        int remaining;
    };
    const Case cases[] = {
        {0, 0, false, -1}, // stop: shows nothing
        {1, 2, true, 2},   // play: already playing, goes on
        {2, 2, false, 2},  // pause
        {3, 3, false, 2},  // step on, paused
        {4, 1, true, 2},   // restart
        {5, 2, true, 2},   // out of range: ignored
        {-1, 2, true, 2},
    };
    // Each command runs on a fresh control, so one case cannot affect the next. The single fire
    // moves the two-pass file from frame 1 to frame 2.
    for (const Case& c : cases) {
        ManualControl m;
        ASSERT_TRUE(m.Load(TinyGif(Frames({10, 10, 10}), 2)));
        m.Timer().Fire();
        ASSERT_EQ(m.control.CurrentFrame(), 2);
        m.control.SetAction(c.command);
        EXPECT_EQ(m.control.CurrentFrame(), c.frame) << c.command;
        EXPECT_EQ(m.control.IsPlaying(), c.playing) << c.command;
        EXPECT_EQ(m.Timer().IsRunning(), c.playing) << c.command;
        EXPECT_EQ(m.control.LoopsRemaining(), c.remaining) << c.command;
    }
}

// The file asks for one pass. Three steps go 1, 2, 3, 1; LoopsRemaining stays 1, so a wrap made by
// stepping is not counted as a pass.
TEST(AnimatedGifAction, StepWrapsToFrameOneAndPlayGoesOnFromTheFrameShown) {
    ManualControl m;
    ASSERT_TRUE(m.Load(TinyGif(Frames({10, 10, 10}), 1)));
    m.control.SetAction(3);
    m.control.SetAction(3);
    EXPECT_EQ(m.control.CurrentFrame(), 3);
    m.control.SetAction(3); // wraps, and a step by hand is no pass
    EXPECT_EQ(m.control.CurrentFrame(), 1);
    EXPECT_EQ(m.control.LoopsRemaining(), 1);
    // The step shows frame 2 and play keeps it, so one fire reaches frame 3 rather than restarting
    // at frame 1.
    m.control.SetAction(3);
    m.control.SetAction(1);
    EXPECT_TRUE(m.control.IsPlaying());
    m.Timer().Fire();
    EXPECT_EQ(m.control.CurrentFrame(), 3);
    // After a stop, play begins with frame 1.
    m.control.SetAction(0);
    m.control.SetAction(1);
    EXPECT_EQ(m.control.CurrentFrame(), 1);
}

// Before any load, each command 0 through 4 leaves frame 0 and the timer stopped.
TEST(AnimatedGifAction, CommandsOnAnEmptyControlDoNothing) {
    ManualControl m;
    for (int command = 0; command <= 4; ++command) {
        m.control.SetAction(command);
        EXPECT_EQ(m.control.CurrentFrame(), 0);
        EXPECT_FALSE(m.Timer().IsRunning());
    }
    EXPECT_EQ(m.control.LoopsRemaining(), -1);
}

// Modes 0 and 1 play at load; modes 2 and 3 show frame 1 and wait for show. The out-of-range 7
// leaves the mode just set.
TEST(AnimatedGifStart, DelayAnimationTwoAndThreeWaitUntilShown) {
    for (int mode : {0, 1, 2, 3}) {
        ManualControl m;
        m.control.SetDelayAnimation(mode);
        m.control.SetDelayAnimation(7); // ignored
        EXPECT_EQ(m.control.DelayAnimation(), mode);
        ASSERT_TRUE(m.Load(TinyGif(Frames({10, 10}))));
        EXPECT_EQ(m.control.IsPlaying(), mode < 2) << mode;
        EXPECT_EQ(m.control.CurrentFrame(), 1);
        m.control.show();
        EXPECT_TRUE(m.control.IsPlaying()) << mode;
    }
}

// Worked examples with the 40 x 40 picture: uniform in 80 x 60 takes the smaller of factors 2 and
// 1.5, giving 60 x 60; in 49 x 73 the factors are 1.225 and 1.825, giving 49 x 49. Mode 0 in 30 x
// 60 keeps the width 30 and caps the height at 40. The default mode is uniform, so mode 9 gives
// the uniform result.
TEST(AnimatedGifStretch, TheControlTakesTheSizeItsModeGives) {
    struct Case {
        int mode;
        QSize before;
        QSize after;
    };
    // The banker marker is 40 x 40.
    const Case cases[] = {
        {0, {30, 60}, {30, 40}},                            // unscaled: no larger than the picture
        {0, {100, 100}, {40, 40}}, {1, {80, 60}, {60, 60}}, // uniform: the smaller factor
        {1, {49, 73}, {49, 49}},                            // the banker marker's place
        {1, {20, 100}, {20, 20}},  {2, {80, 60}, {80, 60}}, // fill: unchanged
        {3, {80, 60}, {40, 40}},                            // never enlarged
        {3, {20, 60}, {20, 20}},                            // but shrunk
        {4, {80, 60}, {40, 40}},                            // the picture's size
        {9, {80, 60}, {60, 60}}, // an unknown mode is ignored: stays uniform
    };
    // The mode and starting size are set before the load, because the load computes the control's
    // new size from both.
    for (const Case& c : cases) {
        ManualControl m;
        m.control.SetStretch(c.mode);
        m.control.resize(c.before);
        ASSERT_TRUE(ShowResourcePicture(Catalogue(), kBankerMarker, m.control));
        EXPECT_EQ(m.control.size(), c.after)
            << c.mode << " from " << c.before.width() << "x" << c.before.height();
    }
}

// One fire reaches frame 2. Changing the mode to 4 resizes to the picture's size without
// restarting or stopping playback.
TEST(AnimatedGifStretch, ChangingTheModeResizesAndKeepsPlaying) {
    ManualControl m;
    m.control.resize(80, 60);
    ASSERT_TRUE(ShowResourcePicture(Catalogue(), kBankerMarker, m.control));
    m.Timer().Fire();
    m.control.SetStretch(4);
    EXPECT_EQ(m.control.size(), QSize(40, 40));
    EXPECT_EQ(m.control.CurrentFrame(), 2);
    EXPECT_TRUE(m.Timer().IsRunning());
}

// 40 times 0.78125 is 31.25, so the width and both sides of the control come out as 31.
TEST(AnimatedGifStretch, TheNaturalScaleShrinksTheUnscaledModes) {
    ManualControl m;
    m.control.SetNaturalScale(0.78125);
    m.control.SetStretch(4);
    ASSERT_TRUE(ShowResourcePicture(Catalogue(), kBankerMarker, m.control));
    EXPECT_EQ(m.control.ActualWidth(), 31);
    EXPECT_EQ(m.control.size(), QSize(31, 31));
}

// The 2 x 2 picture in the 8 x 8 default uniform mode is drawn at factor 4, so the corner pixels
// show palette indices 0 and 3.
TEST(AnimatedGifPainting, PaintsTheFrameScaledAndNothingOnceStopped) {
    ManualControl m;
    m.control.resize(8, 8); // uniform: the 2 x 2 picture drawn four times larger
    ASSERT_TRUE(m.Load(TinyGif({{10, {0, 1, 2, 3}}})));
    QImage shot = m.control.grab().toImage();
    EXPECT_EQ(shot.size(), QSize(8, 8));
    EXPECT_EQ(shot.pixel(0, 0), testing::kTinyColours[0]);
    EXPECT_EQ(shot.pixel(7, 7), testing::kTinyColours[3]);

    // After a stop, the control is rendered onto a fully transparent image; the pixel staying 0
    // means nothing was painted.
    m.control.SetAction(0);
    QImage empty(8, 8, QImage::Format_ARGB32_Premultiplied);
    empty.fill(Qt::transparent);
    QPainter painter(&empty);
    m.control.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter.end();
    EXPECT_EQ(empty.pixel(0, 0), 0u);
}

// The pixels are laid out top-left, top-right, bottom-left, bottom-right. Mirroring 1 brings the
// top-right pixel to the top left (a left-right flip), 2 the bottom-left (a top-bottom flip), 3
// both. Each case is checked against the unflipped frame, so settings do not add up.
TEST(AnimatedGifMirrored, EachMirroringFlipsTheFramesAndBack) {
    struct Case {
        int mirroring;
        std::uint8_t topLeft; // the index of the pixel that lands at the top left
    };
    const Case cases[] = {{1, 1}, {2, 2}, {3, 3}, {0, 0}};
    ManualControl m;
    ASSERT_TRUE(m.Load(TinyGif({{10, {0, 1, 2, 3}}})));
    for (const Case& c : cases) {
        m.control.SetMirrored(c.mirroring);
        EXPECT_EQ(m.control.Mirrored(), c.mirroring);
        EXPECT_EQ(PixelOf(m.control.CurrentPicture(), 0, 0), testing::kTinyColours[c.topLeft])
            << c.mirroring;
    }
    // The out-of-range 4 keeps the 0 set by the last case.
    m.control.SetMirrored(4); // ignored
    EXPECT_EQ(m.control.Mirrored(), 0);
    // A mirroring set before a load applies to the frames loaded.
    m.control.SetMirrored(1);
    ASSERT_TRUE(m.Load(TinyGif({{10, {0, 1, 2, 3}}})));
    EXPECT_EQ(PixelOf(m.control.CurrentPicture(), 0, 0), testing::kTinyColours[1]);
}

// One fire puts the eight-frame marker on frame 2. Each bad input must fail and set LastLoadError,
// while leaving the frames, frame, size, timer and picture as they were.
TEST(AnimatedGifLoad, BytesThatGiveNoFrameKeepWhatWasShown) {
    ManualControl m;
    ASSERT_TRUE(ShowResourcePicture(Catalogue(), kBankerMarker, m.control));
    m.Timer().Fire();
    const QImage before = m.control.CurrentPicture().toImage();
    const QSize size = m.control.size();
    const std::vector<std::vector<std::uint8_t>> bad = {
        {},
        {'G', 'I', 'F'},
        {'P', 'N', 'G', '8', '9', 'a', 2, 0, 2, 0, 0, 0, 0, 0x3B},
        {'G', 'I', 'F', '8', '9', 'a', 2, 0, 2, 0, 0, 0, 0, 0x3B}, // no frame at all
    };
    for (const auto& bytes : bad) {
        EXPECT_FALSE(m.Load(bytes)) << bytes.size();
        EXPECT_FALSE(m.control.LastLoadError().isEmpty());
        EXPECT_EQ(m.control.FrameCount(), 8);
        EXPECT_EQ(m.control.CurrentFrame(), 2);
        EXPECT_EQ(m.control.size(), size);
        EXPECT_TRUE(m.Timer().IsRunning());
        EXPECT_EQ(m.control.CurrentPicture().toImage(), before);
    }
    // An id the catalogue does not hold behaves the same.
    EXPECT_FALSE(ShowResourcePicture(Catalogue(), 2, m.control));
    EXPECT_EQ(m.control.FrameCount(), 8);
}

// Shifting each letter moves "GIF" to "gif"; both frames still load.
TEST(AnimatedGifLoad, TheSignatureIsReadWithoutRegardToCase) {
    ManualControl m;
    std::vector<std::uint8_t> bytes = TinyGif(Frames({10, 10}));
    for (std::size_t k = 0; k < 3; ++k) {
        bytes[k] = static_cast<std::uint8_t>(bytes[k] - 'A' + 'a');
    }
    EXPECT_TRUE(m.Load(bytes));
    EXPECT_EQ(m.control.FrameCount(), 2);
}

// After clearing, show does not start the timer, unlike showing after a pass has ended.
TEST(AnimatedGifLoad, EmptyingShowsNothingAndStopsTheTimer) {
    ManualControl m;
    ASSERT_TRUE(ShowResourcePicture(Catalogue(), kBankerMarker, m.control));
    m.control.ClearAnimatedGIF();
    EXPECT_FALSE(m.control.HasAnimatedGIF());
    EXPECT_EQ(m.control.FrameCount(), 0);
    EXPECT_EQ(m.control.ActualWidth(), 0);
    EXPECT_EQ(m.control.LoopsRemaining(), -1);
    EXPECT_FALSE(m.Timer().IsRunning());
    m.control.show();
    EXPECT_FALSE(m.Timer().IsRunning());
}

// Built with the default timer mode. Switching to Manual while playing keeps the new timer
// running, so one Fire moves frame 1 to frame 2.
TEST(AnimatedGifTimer, SwappingTheTimerKeepsItRunning) {
    AnimatedGifControl control(nullptr, QStringLiteral("probe"));
    ASSERT_TRUE(ShowResourcePicture(Catalogue(), kBankerMarker, control));
    EXPECT_TRUE(control.FrameTimer().IsRunning());
    control.SetTimerMode(AnimatedGifControl::TimerMode::Manual);
    EXPECT_TRUE(control.FrameTimer().IsRunning());
    control.FrameTimer().Fire();
    EXPECT_EQ(control.CurrentFrame(), 2);
}

// On the 20 x 20 control, a press and release inside give down, up and click. A release at (40,
// 5), outside the control, gives up but no click. One move reports its position as the signal's
// first argument.
TEST(AnimatedGifEvents, PointerEventsArePassedOn) {
    ManualControl m;
    m.control.resize(20, 20);
    QSignalSpy down(&m.control, &AnimatedGifControl::MouseDown);
    QSignalSpy up(&m.control, &AnimatedGifControl::MouseUp);
    QSignalSpy click(&m.control, &AnimatedGifControl::Click);
    QSignalSpy move(&m.control, &AnimatedGifControl::MouseMove);
    // The held-buttons state is LeftButton only on a press, because on a release the button is no
    // longer down.
    const auto send = [&](QEvent::Type type, QPoint at) {
        QMouseEvent event(type, QPointF(at), QPointF(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&m.control, &event);
    };
    send(QEvent::MouseButtonPress, {5, 5});
    send(QEvent::MouseButtonRelease, {5, 5});
    send(QEvent::MouseButtonPress, {5, 5});
    send(QEvent::MouseButtonRelease, {40, 5}); // released outside: no click
    QMouseEvent moved(QEvent::MouseMove, QPointF(3, 4), QPointF(3, 4), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&m.control, &moved);
    EXPECT_EQ(down.count(), 2);
    EXPECT_EQ(up.count(), 2);
    EXPECT_EQ(click.count(), 1);
    ASSERT_EQ(move.count(), 1);
    EXPECT_EQ(move.at(0).at(0).toPoint(), QPoint(3, 4));
}

} // namespace
} // namespace kesto::view
