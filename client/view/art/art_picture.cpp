/*
 * Wraps single images as one-frame pictures and keeps a per-thread drawing density: DensityScope
 * swaps a value in and restores the earlier one when destroyed, so nested scopes unwind in order,
 * and Canvas reads it to size its device pixels and set the image's pixel ratio.
 */
#include "client/view/art/art_picture.h"

#include <cmath>

namespace kesto::art {

namespace {

thread_local double currentDensity = 1.0;

} // namespace

ArtPicture Still(QImage image) {
    ArtPicture picture;
    picture.frames.push_back({std::move(image), 0});
    return picture;
}

double DrawingDensity() {
    return currentDensity;
}

DensityScope::DensityScope(double density) : previous_(currentDensity) {
    currentDensity = density;
}

DensityScope::~DensityScope() {
    currentDensity = previous_;
}

// lround rounds halves away from zero: 45x30 at 1.5 gives 68x45.
QSize DeviceSize(QSize designSize, double density) {
    return QSize(int(std::lround(designSize.width() * density)),
                 int(std::lround(designSize.height() * density)));
}

QImage Canvas(int width, int height, QImage::Format format) {
    const double density = DrawingDensity();
    QImage image(DeviceSize(QSize(width, height), density), format);
    image.setDevicePixelRatio(density);
    image.fill(Qt::transparent);
    return image;
}

QRectF DesignExtent(const QImage& image) {
    return QRectF(QPointF(0, 0), image.deviceIndependentSize());
}

} // namespace kesto::art
