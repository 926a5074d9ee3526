/*
 * Decodes a GIF from bytes into premultiplied pixmaps, one per frame, and gives their delays to a
 * GifPlayback object. That object answers each load, command and timer expiry with a Step, which
 * Apply carries out: keep, stop or re-arm the periodic timer, repaint, and signal when the loops
 * end. paintEvent draws playback's current frame, counted from 1, at the size that the stretch
 * mode and natural scale give. When a sharper-frames callback is set and the drawn density is high
 * enough, it draws that callback's frames instead. Mouse input is passed on as signals.
 */
#include "client/view/widgets/animated_gif.h"

#include "client/view/gif/gif_decoder.h"
#include "client/view/widgets/image_element.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <utility>

namespace kesto::view {
namespace {

// A file without a loop block is played once, as GIF viewers do: the
// catalogue writes its play-once pictures (the bomb) that way. The table
// sets loops itself after every load anyway.
constexpr int kPassesWithoutLoopBlock = 1;

// Every frame is turned into the format the painter copies fastest, once,
// at load. An empty image answers a frame the decoder gave the wrong size.
QImage ReadyFrame(const gif::Frame& frame, int width, int height, int mirroring) {
    // Four bytes per pixel. The product is taken in size_t, so large dimensions cannot overflow
    // int before the comparison.
    const std::size_t expected =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (frame.rgba.size() != expected) {
        return {};
    }
    // This QImage only wraps frame.rgba without copying it. convertToFormat makes the owned copy,
    // which is why the buffer can be released after the pixmap is built.
    const QImage rgba(frame.rgba.data(), width, height, static_cast<qsizetype>(width) * 4,
                      QImage::Format_RGBA8888);
    QImage ready = rgba.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Bit 1 mirrors horizontally and bit 2 vertically, so 3 turns the frame both ways.
    if (mirroring != 0 && !ready.isNull()) {
        ready = ready.mirrored((mirroring & 1) != 0, (mirroring & 2) != 0);
    }
    return ready;
}

} // namespace

AnimatedGifControl::AnimatedGifControl(QWidget* parent, const QString& name, int index,
                                       TimerMode timing)
    : QWidget(parent), index_(index), stretch_(kDefaultStretch) {
    setObjectName(ElementKey(name, index));
    setMouseTracking(true);
    setAttribute(Qt::WA_NoSystemBackground);
    SetTimerMode(timing);
}

AnimatedGifControl::~AnimatedGifControl() = default;

// The timer is rebuilt while keeping its interval and running state. On the first call from the
// constructor, timer_ is null, so the interval comes from playback_.MinFrameDelay() and the timer
// is not started.
void AnimatedGifControl::SetTimerMode(TimerMode timing) {
    const bool running = timer_ != nullptr && timer_->IsRunning();
    const int interval = timer_ != nullptr ? timer_->Interval() : playback_.MinFrameDelay();
    timer_ = std::make_unique<net::PeriodicTimer>(interval, timing);
    timer_->SetHandler([this] { OnFrameTimer(); });
    if (running) {
        timer_->Start();
    }
}

bool AnimatedGifControl::LoadAnimatedGIF_Array(const QByteArray& bytes) {
    return LoadAnimatedGIF_Array(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                      static_cast<std::size_t>(bytes.size())));
}

bool AnimatedGifControl::LoadAnimatedGIF_Array(std::span<const std::uint8_t> bytes) {
    gif::DecodeResult decoded = gif::DecodeGif(bytes);
    gif::Animation& animation = decoded.animation;
    // Both an unusable decode and a zero-sized logical screen are rejected. The decoder's own
    // message is preferred over the fallback text.
    if (!decoded.usable() || animation.width <= 0 || animation.height <= 0) {
        lastLoadError_ = decoded.error.empty() ? QStringLiteral("the picture has no frame")
                                               : QString::fromStdString(decoded.error);
        return false;
    }
    std::vector<QPixmap> frames;
    std::vector<int> delays;
    frames.reserve(animation.frames.size());
    delays.reserve(animation.frames.size());
    // A bad frame returns before frames_ or any other member is touched, so the previously loaded
    // animation keeps playing unchanged.
    for (gif::Frame& frame : animation.frames) {
        const QImage ready = ReadyFrame(frame, animation.width, animation.height, mirrored_);
        if (ready.isNull()) {
            lastLoadError_ = QStringLiteral("a frame does not fill the logical screen");
            return false;
        }
        frames.push_back(QPixmap::fromImage(ready));
        delays.push_back(frame.delayMs);
        // Each decoded frame is let go as soon as it is converted, so a load
        // never holds both forms of every frame.
        std::vector<std::uint8_t>().swap(frame.rgba);
    }

    // A usable decode can still carry a decoder message, and it is kept here. Otherwise the
    // previous load's error is cleared.
    lastLoadError_ = QString::fromStdString(decoded.error);
    frames_ = std::move(frames);
    sharper_ = {};
    sharpDensity_ = 0;
    sharpFrames_.clear();
    pictureWidth_ = animation.width;
    pictureHeight_ = animation.height;
    playback_.SetLoops(animation.loopCount.value_or(kPassesWithoutLoopBlock));
    TakeStretchSize();
    // Delay modes 0 and 1 pass true to Load, and modes 2 and 3 pass false. The returned Step then
    // sets the timer and repaint.
    Apply(playback_.Load(std::move(delays), delayAnimation_ < 2));
    return true;
}

void AnimatedGifControl::ClearAnimatedGIF() {
    Apply(playback_.Clear());
    frames_.clear();
    sharper_ = {};
    sharpDensity_ = 0;
    sharpFrames_.clear();
    pictureWidth_ = 0;
    pictureHeight_ = 0;
}

void AnimatedGifControl::Refresh() {
    update();
}

int AnimatedGifControl::ActualWidth() const {
    return qRound(pictureWidth_ * naturalScale_);
}

int AnimatedGifControl::ActualHeight() const {
    return qRound(pictureHeight_ * naturalScale_);
}

Extent AnimatedGifControl::PictureExtent() const {
    return {pictureWidth_ * naturalScale_, pictureHeight_ * naturalScale_};
}

// The control is resized from its current size and the scaled picture extent. With no frames
// loaded, the size is left alone.
void AnimatedGifControl::TakeStretchSize() {
    if (frames_.empty()) {
        return;
    }
    const Extent size = ControlSizeAfterStretch(
        stretch_, {static_cast<double>(width()), static_cast<double>(height())}, PictureExtent());
    resize(qRound(size.width), qRound(size.height));
}

// Stretch and Mirrored change between two timer expiries (one thread), so
// the animation goes on where it was without being paused and resumed.
void AnimatedGifControl::SetStretch(int mode) {
    // Unknown stretch modes are ignored, so stretch_ always holds a valid mode.
    if (!IsStretchMode(mode)) {
        return;
    }
    stretch_ = mode;
    TakeStretchSize();
    update();
}

void AnimatedGifControl::SetMirrored(int mirroring) {
    if (mirroring < 0 || mirroring > 3) {
        return;
    }
    // The two bits flip independently, so going from one mirroring to
    // another is one flip by their difference.
    const int flip = mirroring ^ mirrored_;
    mirrored_ = mirroring;
    if (flip == 0) {
        return;
    }
    // Zero never equals a density that PaintedFrame accepts (at least 1 + 1/64), so the next paint
    // always asks the callback again.
    sharpDensity_ = 0; // the sharper frames are drawn again, mirrored anew
    for (QPixmap& frame : frames_) {
        frame = QPixmap::fromImage(frame.toImage().mirrored((flip & 1) != 0, (flip & 2) != 0));
    }
    update();
}

void AnimatedGifControl::SetDelayAnimation(int mode) {
    if (mode >= 0 && mode <= 3) {
        delayAnimation_ = mode;
    }
}

void AnimatedGifControl::SetAction(int command) {
    Apply(playback_.Act(command));
}

void AnimatedGifControl::SetSharperFrames(SharperFrames sharper) {
    sharper_ = std::move(sharper);
    sharpDensity_ = 0;
    sharpFrames_.clear();
    update();
}

// Density is the device pixel ratio times the larger drawn-to-picture ratio. For example, a 40 px
// picture drawn at 80 px on a ratio-1 screen gives 2, so sharper_(2) is asked for frames. If the
// callback returns a different frame count, sharpFrames_ stays empty and the decoded frames are
// used until the density changes.
const QPixmap& AnimatedGifControl::PaintedFrame(std::size_t frame, QSizeF drawn) {
    const QPixmap& decoded = frames_[frame];
    if (!sharper_ || pictureWidth_ <= 0 || pictureHeight_ <= 0) {
        return decoded;
    }
    const double density = devicePixelRatioF() *
                           std::max(drawn.width() / pictureWidth_, drawn.height() / pictureHeight_);
    if (density < 1.0 + 1.0 / 64) {
        return decoded;
    }
    if (density != sharpDensity_) {
        sharpDensity_ = density;
        sharpFrames_.clear();
        const QList<QImage> images = sharper_(density);
        if (images.size() == static_cast<qsizetype>(frames_.size())) {
            for (QImage image : images) {
                if (mirrored_ != 0) {
                    image = image.mirrored((mirrored_ & 1) != 0, (mirrored_ & 2) != 0);
                }
                sharpFrames_.push_back(QPixmap::fromImage(image));
            }
        }
    }
    return frame < sharpFrames_.size() ? sharpFrames_[frame] : decoded;
}

void AnimatedGifControl::SetNaturalScale(double scale) {
    if (!(scale > 0)) {
        return;
    }
    naturalScale_ = scale;
    TakeStretchSize();
    update();
}

QPixmap AnimatedGifControl::CurrentPicture() const {
    // Playback frames are counted from 1. A value of 0, or one past the end, means nothing is
    // shown.
    const int frame = playback_.CurrentFrame();
    if (frame < 1 || frame > static_cast<int>(frames_.size())) {
        return {};
    }
    const auto k = static_cast<std::size_t>(frame - 1);
    return k < sharpFrames_.size() ? sharpFrames_[k] : frames_[k];
}

// Showing the control also sends play to the playback. Hiding it sends nothing.
void AnimatedGifControl::setVisible(bool visible) {
    QWidget::setVisible(visible);
    if (visible) {
        Apply(playback_.Act(GifPlayback::kPlay));
    }
}

// Arm stops the timer before setting the new interval, so the next expiry counts from now.
// LoopsEnded is emitted after the repaint is requested.
void AnimatedGifControl::Apply(const GifPlayback::Step& step) {
    switch (step.timer) {
    case GifPlayback::Timer::Keep:
        break;
    case GifPlayback::Timer::Stop:
        timer_->Stop();
        break;
    case GifPlayback::Timer::Arm:
        timer_->Stop();
        timer_->SetInterval(step.armMs);
        timer_->Start();
        break;
    }
    if (step.repaint) {
        update();
    }
    if (step.loopsEnded) {
        emit LoopsEnded();
    }
}

void AnimatedGifControl::OnFrameTimer() {
    Apply(playback_.TimerExpired());
}

// Both drawn size and frame choice follow the stretch mode. PaintedFrame may therefore regenerate
// sharper frames during a paint.
void AnimatedGifControl::paintEvent(QPaintEvent*) {
    const int frame = playback_.CurrentFrame();
    if (frame < 1 || frame > static_cast<int>(frames_.size())) {
        return; // stopped or empty: nothing shows
    }
    const Extent drawn = DrawnGifSize(
        stretch_, {static_cast<double>(width()), static_cast<double>(height())}, PictureExtent());
    const QPixmap& picture =
        PaintedFrame(static_cast<std::size_t>(frame - 1), QSizeF(drawn.width, drawn.height));
    QPainter painter(this);
    const QRect target(0, 0, qRound(drawn.width), qRound(drawn.height));
    // A picture already at the target size and ratio 1 is copied without scaling. Any other
    // picture is scaled smoothly into the target rectangle.
    if (target.size() == picture.size() && picture.devicePixelRatio() == 1.0) {
        painter.drawPixmap(0, 0, picture);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, picture);
}

void AnimatedGifControl::mousePressEvent(QMouseEvent* event) {
    emit MouseDown(event->button(), event->position().toPoint());
}

void AnimatedGifControl::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit MouseUp(event->button(), at);
    // Click needs a left-button release inside the control. A press that is dragged outside and
    // released there gives MouseUp but no Click.
    if (event->button() == Qt::LeftButton && rect().contains(at)) {
        emit Click();
    }
}

void AnimatedGifControl::mouseMoveEvent(QMouseEvent* event) {
    emit MouseMove(event->position().toPoint());
}

} // namespace kesto::view
