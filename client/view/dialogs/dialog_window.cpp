#include "client/view/dialogs/dialog_window.h"

#include "client/view/layout/display_scale.h"
#include "client/view/pictures/picture_catalogue.h"
#include "client/view/widgets/image_element.h"
#include "client/view/widgets/show_picture.h"

#include <QFont>
#include <QScreen>
#include <algorithm>

namespace kesto::view {

DialogWindow::DialogWindow(const PictureCatalogue& catalogue, const QString& name,
                           std::string_view backgroundName, Style style)
    : QWidget(nullptr), catalogue_(catalogue), drag_(*this) {
    setObjectName(name);
    Qt::WindowFlags flags = Qt::Tool | Qt::FramelessWindowHint;
    if (style.topmost) {
        flags |= Qt::WindowStaysOnTopHint;
    }
    setWindowFlags(flags);
    if (style.translucent) {
        setWindowOpacity(kDialogOpacity);
    }
    background_ =
        new ImageElement(this, QStringLiteral("background"), -1, ImageElement::Fit::Stretch);
    const QString pictureName =
        QString::fromLatin1(backgroundName.data(), static_cast<qsizetype>(backgroundName.size()));
    ShowNamedPicture(catalogue, pictureName, *background_);
    const QSize size = catalogue.NamedSizeOf(pictureName);
    if (size.isValid()) {
        resize(size);
    }
    background_->setGeometry(rect());
    background_->lower();
}

void DialogWindow::ScaleWithTable(double scale) {
    if (!(scale > 0) || scale == 1.0) {
        return;
    }
    const auto scaled = [scale](int length) { return ScaledLength(length, scale); };
    const auto scaledRect = [&](const QRect& r) {
        return QRect(scaled(r.left()), scaled(r.top()), scaled(r.width()), scaled(r.height()));
    };
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        auto* image = qobject_cast<ImageElement*>(child);
        if (image != nullptr && image->FitMode() == ImageElement::Fit::Natural) {
            // A picture at its own size takes the scale as its size.
            const QPoint at = child->pos();
            image->SetNaturalScale(scale);
            image->move(scaled(at.x()), scaled(at.y()));
            continue;
        }
        child->setGeometry(scaledRect(child->geometry()));
    }
    // Every widget's own font, so the lists' rows shrink or grow with them.
    for (QWidget* widget : findChildren<QWidget*>()) {
        if (!widget->testAttribute(Qt::WA_SetFont)) {
            continue;
        }
        QFont font = widget->font();
        if (font.pixelSize() > 0) {
            font.setPixelSize(std::max(1, scaled(font.pixelSize())));
        } else if (font.pointSizeF() > 0) {
            font.setPointSizeF(font.pointSizeF() * scale);
        }
        widget->setFont(font);
    }
    QFont own = font();
    if (own.pixelSize() > 0) {
        own.setPixelSize(std::max(1, scaled(own.pixelSize())));
    } else if (own.pointSizeF() > 0) {
        own.setPointSizeF(own.pointSizeF() * scale);
    }
    setFont(own);
    resize(scaled(width()), scaled(height()));
    background_->setGeometry(rect());
}

void DialogWindow::CentreOver(const QWidget& other) {
    const QRect frame = other.frameGeometry();
    move(frame.left() + (frame.width() - width()) / 2,
         frame.top() + (frame.height() - height()) / 2);
}

void DialogWindow::MoveByDraggingBackground() {
    background_->installEventFilter(this);
}

bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == background_ && drag_.HandleEvent(event)) {
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void DialogWindow::MoveOnScreen(QPoint place, const QWidget& other) {
    const QScreen* screen = other.screen();
    if (screen != nullptr) {
        const QRect area = screen->availableGeometry();
        place.setX(std::max(area.left(), std::min(place.x(), area.right() + 1 - width())));
        place.setY(std::max(area.top(), std::min(place.y(), area.bottom() + 1 - height())));
    }
    move(place);
}

} // namespace kesto::view
