/*
 * Paints one picture into the element by its fit, faded when greyed, with an overlay mark
 * stretched over it, and passes mouse events on as signals. Picture and overlay are each a Shown:
 * Painted asks its sharper source only when the bitmap would be enlarged, and caches the answer
 * per density. Setting a picture, fit or natural scale resizes a Natural element to the bitmap's
 * logical size times the scale; other fits leave the size to the caller.
 */
#include "client/view/widgets/image_element.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <utility>

namespace kesto::view {

namespace {

// How much of a greyed element shows: enough to read, plainly not usable.
constexpr double kGreyedOpacity = 0.4;

// A bitmap enlarged by less than this is painted as it is: the difference
// does not show, and a fresh drawing would cost more than it gives.
constexpr double kEnlargedFrom = 1.0 + 1.0 / 64;

} // namespace

QString ElementKey(const QString& name, int index) {
    // Any negative index, not only the default -1, gives the bare name.
    return index < 0 ? name : QStringLiteral("%1[%2]").arg(name).arg(index);
}

ImageElement::ImageElement(QWidget* parent, const QString& name, int index, Fit fit)
    : QWidget(parent), index_(index), fit_(fit) {
    setObjectName(ElementKey(name, index));
    // Hover pictures and peeking need movement without a pressed button.
    setMouseTracking(true);
    // The system does not fill the background before paintEvent, which draws only the picture and
    // the overlay.
    setAttribute(Qt::WA_NoSystemBackground);
}

void ImageElement::SetFit(Fit fit) {
    fit_ = fit;
    TakePictureSize();
    update();
}

void ImageElement::SetNaturalScale(double scale) {
    naturalScale_ = scale;
    TakePictureSize();
    update();
}

void ImageElement::SetPicture(const QPixmap& picture, int pictureId, SharperPicture sharper) {
    // A new picture also drops the previous sharper drawing and its density, so a cached drawing
    // is never painted for another bitmap.
    picture_ = {picture, std::move(sharper), 0, {}};
    pictureId_ = pictureId;
    TakePictureSize();
    update();
}

void ImageElement::CopyPictureOf(const ImageElement& other) {
    // The sharper source is copied along, but not the other element's cached drawing; this element
    // makes its own when needed.
    SetPicture(other.picture_.bitmap, other.pictureId_, other.picture_.sharper);
}

const QPixmap& ImageElement::Painted(Shown& shown, QSizeF drawn) {
    const QSizeF own = shown.bitmap.deviceIndependentSize();
    if (!shown.sharper || own.isEmpty()) {
        return shown.bitmap;
    }
    // Pixels on the screen per pixel of the picture's own size: the density
    // a drawing must have to be painted without enlarging it.
    const double density =
        devicePixelRatioF() * std::max(drawn.width() / own.width(), drawn.height() / own.height());
    if (density / shown.bitmap.devicePixelRatio() < kEnlargedFrom) {
        return shown.bitmap;
    }
    // Asked only when the density changed. While drawings are held, an existing drawing is reused
    // at its old density, but the first one is still made.
    if (shown.sharpDensity != density && !(holdDrawings_ && !shown.sharp.isNull())) {
        shown.sharp = shown.sharper(density);
        shown.sharpDensity = density;
    }
    // A null answer falls back to the bitmap and is still cached for that density, so the source
    // is not asked again at the same size.
    return shown.sharp.isNull() ? shown.bitmap : shown.sharp;
}

void ImageElement::TakePictureSize() {
    // Only Natural fit sizes the element; without a picture the size stays as it was.
    if (fit_ != Fit::Natural || !HasPicture()) {
        return;
    }
    const QSizeF size = picture_.bitmap.deviceIndependentSize() * naturalScale_;
    // Rounded to whole pixels: a 33×20 bitmap at scale 1.5 becomes 50×30.
    resize(qRound(size.width()), qRound(size.height()));
}

void ImageElement::ClearPicture() {
    // Size and overlay are kept, but with no picture paintEvent draws nothing, overlay included.
    picture_ = {};
    pictureId_ = 0;
    update();
}

void ImageElement::SetOverlay(const QPixmap& overlay, int pictureId, SharperPicture sharper) {
    overlay_ = {overlay, std::move(sharper), 0, {}};
    overlayId_ = pictureId;
    update();
}

void ImageElement::ClearOverlay() {
    // Nothing to clear, so no repaint is queued.
    if (overlayId_ == 0 && overlay_.bitmap.isNull()) {
        return;
    }
    overlay_ = {};
    overlayId_ = 0;
    update();
}

void ImageElement::SetGreyed(bool greyed) {
    if (greyed_ != greyed) {
        greyed_ = greyed;
        update();
    }
}

void ImageElement::paintEvent(QPaintEvent*) {
    if (!HasPicture()) {
        return;
    }
    QPainter painter(this);
    if (greyed_) {
        painter.setOpacity(kGreyedOpacity);
    }
    switch (fit_) {
    case Fit::Natural:
    case Fit::Stretch: {
        const QPixmap& painted = Painted(picture_, size());
        // Painted pixel for pixel without smoothing only when nothing scales it: natural fit,
        // scale 1 and the plain bitmap rather than a sharper drawing.
        if (fit_ == Fit::Natural && naturalScale_ == 1.0 && &painted == &picture_.bitmap) {
            painter.drawPixmap(0, 0, painted);
        } else {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawPixmap(rect(), painted);
        }
        break;
    }
    case Fit::Contain: {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QSize drawn =
            picture_.bitmap.deviceIndependentSize().toSize().scaled(size(), Qt::KeepAspectRatio);
        const QRect target((width() - drawn.width()) / 2, (height() - drawn.height()) / 2,
                           drawn.width(), drawn.height());
        painter.drawPixmap(target, Painted(picture_, QSizeF(drawn)));
        break;
    }
    }
    // The mark goes over whatever the picture's fit drew.
    if (!overlay_.bitmap.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), Painted(overlay_, size()));
    }
}

void ImageElement::mousePressEvent(QMouseEvent* event) {
    emit MouseDown(event->button(), event->position().toPoint());
}

void ImageElement::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit MouseUp(event->button(), at);
    // A click needs a left release inside the element; releasing after dragging out gives only
    // MouseUp.
    if (event->button() == Qt::LeftButton && rect().contains(at)) {
        emit Clicked();
    }
}

void ImageElement::mouseMoveEvent(QMouseEvent* event) {
    emit MouseMoved(event->position().toPoint());
}

void ImageElement::leaveEvent(QEvent* event) {
    emit PointerLeft();
    QWidget::leaveEvent(event);
}

void ImageElement::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        emit DoubleClicked();
    }
}

} // namespace kesto::view
