#include "client/view/widgets/image_element.h"

#include <QMouseEvent>
#include <QPainter>

namespace kesto::view {

namespace {

// How much of a greyed element shows: enough to read, plainly not usable.
constexpr double kGreyedOpacity = 0.4;

} // namespace

QString ElementKey(const QString& name, int index) {
    return index < 0 ? name : QStringLiteral("%1[%2]").arg(name).arg(index);
}

ImageElement::ImageElement(QWidget* parent, const QString& name, int index, Fit fit)
    : QWidget(parent), index_(index), fit_(fit) {
    setObjectName(ElementKey(name, index));
    // Hover pictures and peeking need movement without a pressed button.
    setMouseTracking(true);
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

void ImageElement::SetPicture(const QPixmap& picture, int pictureId) {
    picture_ = picture;
    pictureId_ = pictureId;
    TakePictureSize();
    update();
}

void ImageElement::TakePictureSize() {
    if (fit_ != Fit::Natural || !HasPicture()) {
        return;
    }
    const QSizeF size = picture_.deviceIndependentSize() * naturalScale_;
    resize(qRound(size.width()), qRound(size.height()));
}

void ImageElement::ClearPicture() {
    picture_ = QPixmap();
    pictureId_ = 0;
    update();
}

void ImageElement::SetOverlay(const QPixmap& overlay, int pictureId) {
    overlay_ = overlay;
    overlayId_ = pictureId;
    update();
}

void ImageElement::ClearOverlay() {
    if (overlayId_ == 0 && overlay_.isNull()) {
        return;
    }
    overlay_ = QPixmap();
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
        if (naturalScale_ == 1.0) {
            painter.drawPixmap(0, 0, picture_);
        } else {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawPixmap(rect(), picture_);
        }
        break;
    case Fit::Stretch:
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), picture_);
        break;
    case Fit::Contain: {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QSize drawn = picture_.size().scaled(size(), Qt::KeepAspectRatio);
        const QRect target((width() - drawn.width()) / 2, (height() - drawn.height()) / 2,
                           drawn.width(), drawn.height());
        painter.drawPixmap(target, picture_);
        break;
    }
    }
    // The mark goes over whatever the picture's fit drew.
    if (!overlay_.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), overlay_);
    }
}

void ImageElement::mousePressEvent(QMouseEvent* event) {
    emit MouseDown(event->button(), event->position().toPoint());
}

void ImageElement::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit MouseUp(event->button(), at);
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
