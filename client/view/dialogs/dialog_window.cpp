/*
 * Builds the frameless tool windows of the table and keeps them in step with the table's scale and
 * the screen. The constructor shows the named background, sizes the window to it when the
 * catalogue knows its size, and stretches it behind everything. Rescale scales children, fonts and
 * window from the recorded scale to the new one, then records the new one. Dragging only works
 * once MoveByDraggingBackground routes the background's events through eventFilter to the
 * WindowDrag.
 */
#include "client/view/dialogs/dialog_window.h"

#include "client/view/layout/display_scale.h"
#include "client/view/pictures/picture_catalogue.h"
#include "client/view/widgets/image_element.h"
#include "client/view/widgets/rescale.h"
#include "client/view/widgets/show_picture.h"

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
    Rescale(scale_, scale);
}

void DialogWindow::Rescale(double from, double to) {
    if (!(to > 0) || from == to) {
        return;
    }
    RescaleChildren(*this, from, to);
    RescaleFont(*this, from, to);
    // The design size is width()/from: a 600-wide window at scale 1.5 is 400 design pixels, which
    // ScaledLength then converts for the new scale.
    resize(ScaledLength(width() / from, to), ScaledLength(height() / from, to));
    background_->setGeometry(rect());
    scale_ = to;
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
        // The window is clamped between area.left and area.right+1−width. Because std::max is
        // applied last, a window wider than the area keeps its left edge on screen.
        place.setX(std::max(area.left(), std::min(place.x(), area.right() + 1 - width())));
        place.setY(std::max(area.top(), std::min(place.y(), area.bottom() + 1 - height())));
    }
    move(place);
}

} // namespace kesto::view
