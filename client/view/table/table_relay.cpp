// The table laid out again at another scale, and the window's own resizing:
// a maximised or resized window gives the table the largest scale that fits
// it, and the bars beside a table of other proportions take its colour.
#include "client/view/layout/display_scale.h"
#include "client/view/layout/screen_fit.h"
#include "client/view/layout/table_layout.h"
#include "client/view/table/table_dialogs.h"
#include "client/view/table/table_window.h"
#include "client/view/widgets/image_element.h"
#include "client/view/widgets/rescale.h"

#include <QMouseEvent>
#include <QResizeEvent>
#include <QWindow>
#include <algorithm>

namespace kesto::view {
namespace {

// How near the window's edge (pixels) a press resizes it: the frame's edge
// and a little of what lies inside it.
constexpr int kResizeBand = 6;

PixelRect SurfaceAt(const QWidget& window, const char* name, double scale) {
    const auto place = FindTableElement(name);
    const int width = ScaledLength(place ? place->width : kTableDesignWidth, scale);
    const int height = ScaledLength(place ? place->height : kTableDesignHeight, scale);
    return TableInWindow(window.width(), window.height(), width, height);
}

} // namespace

double TableWindow::ScaleWithinPictureSet(double scale) const {
    // The pictures of the table were chosen from one set when it was built:
    // a re-lay stays on the side of the line where that set is shown.
    return largePictureSet_ ? std::max(scale, kLargePicturesFrom)
                            : std::min(scale, kLargePicturesFrom - kScaleStep);
}

void TableWindow::Relay(double scale) {
    scale = ScaleWithinPictureSet(scale);
    if (!(scale > 0) || scale == scale_ || elements_.Pic1 == nullptr) {
        return;
    }
    const double from = scale_;
    RescaleChildren(*elements_.Pic1, from, scale);
    RescaleChildren(*elements_.Pic2, from, scale);
    scale_ = scale;
    PlaceSurfaces();
    dialogs_.ScaleWithTable(scale);
    if (scaleChanged_) {
        scaleChanged_(scale);
    }
    emit Relaid(from, scale);
}

void TableWindow::PlaceSurfaces() {
    if (elements_.Pic1 == nullptr) {
        return;
    }
    const PixelRect first = SurfaceAt(*this, "Pic1", scale_);
    elements_.Pic1->setGeometry(first.left, first.top, first.width, first.height);
    const PixelRect second = SurfaceAt(*this, "Pic2", scale_);
    elements_.Pic2->setGeometry(second.left, second.top, second.width, second.height);
}

void TableWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (elements_.Pic1 == nullptr) {
        return; // still being built
    }
    if (isVisible()) {
        // A window dragged through many sizes keeps one frame's pace: the
        // pictures are drawn afresh once the size settles.
        ImageElement::HoldDrawings(true);
        drawingsSettle_.start();
    }
    PlaceFrameElements();
    const double fitting = ScaleWithinPictureSet(DisplayScaleForWindow(width(), height()));
    if (fitting != scale_) {
        Relay(fitting);
    } else {
        PlaceSurfaces();
    }
    update();
    emit PlaceChanged();
}

void TableWindow::ToggleMaximised() {
    if (isMaximized()) {
        showNormal();
    } else {
        showMaximized();
    }
}

void TableWindow::ShowRestored() {
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
}

Qt::Edges TableWindow::ResizeEdgesAt(QPoint at) const {
    Qt::Edges edges;
    if (isMaximized()) {
        return edges;
    }
    if (at.x() < kResizeBand) {
        edges |= Qt::LeftEdge;
    } else if (at.x() >= width() - kResizeBand) {
        edges |= Qt::RightEdge;
    }
    if (at.y() >= height() - kResizeBand) {
        edges |= Qt::BottomEdge;
    } else if (at.y() < 2) {
        edges |= Qt::TopEdge; // the title strip drags: only its outer line resizes
    }
    return edges;
}

void TableWindow::mousePressEvent(QMouseEvent* event) {
    const Qt::Edges edges = ResizeEdgesAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && edges != Qt::Edges() && windowHandle() != nullptr &&
        windowHandle()->startSystemResize(edges)) {
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

} // namespace kesto::view
