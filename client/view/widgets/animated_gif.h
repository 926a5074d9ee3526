#pragma once

#include "client/net/tick/periodic_timer.h"
#include "client/view/widgets/gif_playback.h"
#include "client/view/widgets/gif_stretch.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace kesto::view {

// The table's animated picture control (element type ucAniGIF): the bomb,
// the banker marker, the turn clock and the warning lamps. It decodes a GIF
// held in bytes with our own decoder, keeps every composed frame as a ready
// pixmap, and steps through them on a timer of its own, so painting a frame
// is one copy (scaled when the Stretch mode asks for it).
//
// The timer is a net::PeriodicTimer: real by default, manual for tests and
// tools, which fire it by hand (FrameTimer().Fire()) and read the time the
// current frame was given (FrameTimer().Interval()).
class AnimatedGifControl : public QWidget {
    Q_OBJECT
public:
    using TimerMode = net::PeriodicTimer::Mode;

    AnimatedGifControl(QWidget* parent, const QString& name, int index = -1,
                       TimerMode timing = TimerMode::Real);
    ~AnimatedGifControl() override;

    int Index() const { return index_; }

    // Loads a GIF file held in bytes. True when it gave at least one frame:
    // frame 1 shows, the control is sized by Stretch and, unless
    // DelayAnimation is 2 or 3, plays. Bytes that give no frame load
    // nothing and answer false; what was shown stays.
    bool LoadAnimatedGIF_Array(std::span<const std::uint8_t> bytes);
    bool LoadAnimatedGIF_Array(const QByteArray& bytes);
    // Where the loaded picture's frames come from drawn afresh at a higher
    // density (each image carrying its devicePixelRatio): asked when the
    // control shows the picture larger than its bitmap, and painted in
    // place of the decoded frames at the same size. An answer without one
    // image for every frame is not used. A load forgets it.
    using SharperFrames = std::function<QList<QImage>(double density)>;
    void SetSharperFrames(SharperFrames sharper);
    // Setting AnimatedGIF to none: the control is empty and shows nothing.
    void ClearAnimatedGIF();
    bool HasAnimatedGIF() const { return playback_.Loaded(); }
    // Why the last load gave no frame or stopped early; empty after a clean
    // load.
    const QString& LastLoadError() const { return lastLoadError_; }

    void Refresh();

    int FrameCount() const { return playback_.FrameCount(); }
    // The loaded picture's size in the container's units (the picture's
    // pixels times NaturalScale); 0 when empty.
    int ActualWidth() const;
    int ActualHeight() const;

    int Stretch() const { return stretch_; }
    // 0..4 (see gif_stretch.h); other values are ignored. With a picture
    // loaded the control takes the size the mode gives.
    void SetStretch(int mode);

    int MinFrameDelay() const { return playback_.MinFrameDelay(); }
    // Clamped to 10..32700 ms.
    void SetMinFrameDelay(int ms) { playback_.SetMinFrameDelay(ms); }

    // Passes to play, 0 for without end; a load sets it from the file.
    int loops() const { return playback_.Loops(); }
    void SetLoops(int loops) { playback_.SetLoops(loops); }
    int LoopsRemaining() const { return playback_.LoopsRemaining(); }

    // 0 none, 1 left-right, 2 upside down, 3 both (a half turn); other
    // values are ignored.
    int Mirrored() const { return mirrored_; }
    void SetMirrored(int mirroring);

    // 0 and 1 play as soon as a picture is loaded; 2 and 3 wait for Action 1
    // or for the control to be shown. Other values are ignored.
    int DelayAnimation() const { return delayAnimation_; }
    void SetDelayAnimation(int mode);

    // The write-only command: 0 stop (shows nothing), 1 play, 2 pause,
    // 3 step to the next frame and pause, 4 restart. Other values are ignored.
    void SetAction(int command);

    // The container's units per picture pixel for the unscaled modes: the
    // table's display scale, so a picture without a small set shrinks with
    // the table. 1 by default.
    double NaturalScale() const { return naturalScale_; }
    void SetNaturalScale(double scale);

    // 1-based frame shown, 0 when nothing shows.
    int CurrentFrame() const { return playback_.CurrentFrame(); }
    bool IsPlaying() const { return playback_.CurrentState() == GifPlayback::State::Playing; }
    // The frame being shown as painted before scaling; null when nothing shows.
    QPixmap CurrentPicture() const;

    net::PeriodicTimer& FrameTimer() { return *timer_; }
    // Swaps the timer for a real or a manual one, keeping whether it runs.
    void SetTimerMode(TimerMode timing);

    // Showing the control also starts playing.
    void setVisible(bool visible) override;

signals:
    void Click();
    void MouseDown(Qt::MouseButton button, QPoint at);
    void MouseUp(Qt::MouseButton button, QPoint at);
    void MouseMove(QPoint at);
    // The last requested pass has ended; the control now shows nothing.
    // Handlers may reload or hide the control, but must not delete it
    // directly (deleteLater does): its timer is still on the stack.
    void LoopsEnded();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void Apply(const GifPlayback::Step& step);
    void OnFrameTimer();
    void TakeStretchSize();
    // The frame to paint into a box of `drawn` pixels.
    const QPixmap& PaintedFrame(std::size_t frame, QSizeF drawn);
    Extent PictureExtent() const;

    int index_;
    GifPlayback playback_;
    std::unique_ptr<net::PeriodicTimer> timer_;
    std::vector<QPixmap> frames_; // composed, mirrored as Mirrored says
    SharperFrames sharper_;
    double sharpDensity_ = 0;
    std::vector<QPixmap> sharpFrames_; // the same, drawn at sharpDensity_
    int pictureWidth_ = 0;             // the GIF's logical screen in its pixels
    int pictureHeight_ = 0;
    int stretch_;
    int mirrored_ = 0;
    int delayAnimation_ = 1;
    double naturalScale_ = 1.0;
    QString lastLoadError_;
};

using ucAniGIF = AnimatedGifControl;

} // namespace kesto::view
