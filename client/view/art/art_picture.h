// One drawn picture: its frames with their delays, and how often it loops.
#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>
#include <vector>

namespace kesto::art {

struct ArtFrame {
    QImage image; // ARGB32; alpha below half counts as transparent
    int delayMs = 0;
};

struct ArtPicture {
    std::vector<ArtFrame> frames;
    // 0: loops without end; 1: played once (written without a loop block).
    int loops = 0;

    bool Animated() const { return frames.size() > 1; }
};

// A still picture of one frame.
ArtPicture Still(QImage image);

// The density pictures are drawn at: device pixels per design pixel. The
// families paint in design pixels whatever it is; the canvas carries the
// density as its device pixel ratio, so QPainter draws the detail.
inline constexpr double kLowestDensity = 0.25;
inline constexpr double kHighestDensity = 8.0;
double DrawingDensity();

// Sets the drawing density of this thread while it lives (1 outside every
// scope).
class DensityScope {
public:
    explicit DensityScope(double density);
    ~DensityScope();
    DensityScope(const DensityScope&) = delete;
    DensityScope& operator=(const DensityScope&) = delete;

private:
    double previous_;
};

// The device pixels a design size fills at a density: each side rounded.
QSize DeviceSize(QSize designSize, double density);

// An empty transparent canvas of the given design size, ready for QPainter:
// DeviceSize(design, DrawingDensity()) device pixels, painted in design
// pixels.
QImage Canvas(int width, int height, QImage::Format format = QImage::Format_ARGB32_Premultiplied);

// The whole of an image in design pixels. At a density whose device size
// was rounded up it reaches a little past the design size, so a picture
// that must be opaque everywhere fills this rather than its design size.
QRectF DesignExtent(const QImage& image);

} // namespace kesto::art
