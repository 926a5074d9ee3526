// One drawn picture: its frames with their delays, and how often it loops.
#pragma once

#include <QImage>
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

// An empty transparent canvas of the given size, ready for QPainter.
QImage Canvas(int width, int height);

} // namespace kesto::art
