/*
 * Reduces the colours of a picture's frames to one shared palette and maps each frame's pixels
 * onto it. BuildPalette counts every opaque colour across all frames. When at most 255 distinct
 * colours occur, they are used exactly. Otherwise a weighted median cut splits the colour list
 * into up to 255 boxes, and each box's weighted mean becomes an entry. Pixels with alpha below 128
 * are not counted, but they mark the palette as needing a transparent index just past the last
 * colour. MapToPalette then gives each pixel the index of its nearest entry, or the transparent
 * index.
 */
#include "client/view/art/palette_quantiser.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace kesto::art {

namespace {

// Keeping the palette at 255 colours means the transparent index, placed after them, is at most
// 255 and still fits in a byte.
constexpr int kMaxColours = 255;

bool IsTransparent(QRgb pixel) {
    // Alpha is thresholded at half: 127 becomes fully transparent and 128 fully opaque.
    return qAlpha(pixel) < 128;
}

QRgb Opaque(QRgb pixel) {
    // Dropping alpha makes pixels that differ only in alpha count as one colour.
    return qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

struct WeightedColour {
    QRgb colour;
    std::uint32_t count;
};

int Channel(QRgb colour, int axis) {
    return axis == 0 ? qRed(colour) : axis == 1 ? qGreen(colour) : qBlue(colour);
}

// One box of the median cut: a slice of the colour list.
struct Box {
    std::size_t begin;
    std::size_t end;
    std::array<int, 3> low;
    std::array<int, 3> high;
    std::uint64_t weight;

    // Ties go to the earlier axis, so red beats green and green beats blue.
    int LongestAxis() const {
        int best = 0;
        for (int axis = 1; axis < 3; ++axis) {
            if (high[axis] - low[axis] > high[best] - low[best])
                best = axis;
        }
        return best;
    }
    int Spread() const { return high[LongestAxis()] - low[LongestAxis()]; }
};

Box MakeBox(const std::vector<WeightedColour>& colours, std::size_t begin, std::size_t end) {
    // Bounds start inverted, low at 255 and high at 0, so the first colour sets both.
    Box box{begin, end, {255, 255, 255}, {0, 0, 0}, 0};
    for (std::size_t i = begin; i < end; ++i) {
        for (int axis = 0; axis < 3; ++axis) {
            box.low[axis] = std::min(box.low[axis], Channel(colours[i].colour, axis));
            box.high[axis] = std::max(box.high[axis], Channel(colours[i].colour, axis));
        }
        box.weight += colours[i].count;
    }
    return box;
}

QRgb MeanColour(const std::vector<WeightedColour>& colours, const Box& box) {
    std::array<std::uint64_t, 3> sum{};
    for (std::size_t i = box.begin; i < box.end; ++i) {
        for (int axis = 0; axis < 3; ++axis)
            sum[axis] += std::uint64_t(Channel(colours[i].colour, axis)) * colours[i].count;
    }
    // Adding half the weight rounds to nearest: a channel sum of 301 over weight 2 gives 151, not
    // 150.
    auto mean = [&](int axis) { return int((sum[axis] + box.weight / 2) / box.weight); };
    return qRgb(mean(0), mean(1), mean(2));
}

std::vector<QRgb> MedianCut(std::vector<WeightedColour> colours) {
    std::vector<Box> boxes{MakeBox(colours, 0, colours.size())};
    while (int(boxes.size()) < kMaxColours) {
        // Split the box whose colours spread widest, weighted by how many
        // pixels it covers, so large smooth areas keep their gradients.
        auto widest = std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
            auto score = [](const Box& box) {
                // A box of one colour scores 0, so it is picked only when every box scores 0.
                return box.end - box.begin < 2 ? 0.0 : double(box.Spread()) * double(box.weight);
            };
            return score(a) < score(b);
        });
        // Histogram colours are distinct, so a box with two or more colours always has spread and
        // a positive score. Stopping here therefore means every box holds a single colour.
        if (widest->end - widest->begin < 2 || widest->Spread() == 0)
            break;
        const int axis = widest->LongestAxis();
        // Only the box's own slice is sorted, along its longest axis. Other boxes' ranges keep
        // their contents, so they stay valid.
        std::sort(colours.begin() + std::ptrdiff_t(widest->begin),
                  colours.begin() + std::ptrdiff_t(widest->end),
                  [axis](const WeightedColour& a, const WeightedColour& b) {
                      return Channel(a.colour, axis) < Channel(b.colour, axis);
                  });
        // The split falls where the running count first reaches half the box's weight, capped so
        // each side keeps at least one colour. For counts 5, 1, 1, 1 (weight 8, half 4), it falls
        // after the first colour.
        std::uint64_t half = widest->weight / 2;
        std::uint64_t running = 0;
        std::size_t split = widest->begin + 1;
        for (std::size_t i = widest->begin; i < widest->end - 1; ++i) {
            running += colours[i].count;
            split = i + 1;
            if (running >= half)
                break;
        }
        // begin and end are copied because widest is overwritten next. push_back may also
        // reallocate boxes and invalidate widest.
        const std::size_t begin = widest->begin;
        const std::size_t end = widest->end;
        *widest = MakeBox(colours, begin, split);
        boxes.push_back(MakeBox(colours, split, end));
    }
    std::vector<QRgb> palette;
    for (const Box& box : boxes)
        palette.push_back(MeanColour(colours, box));
    return palette;
}

int NearestIndex(QRgb colour, const std::vector<QRgb>& palette) {
    int best = 0;
    int bestDistance = INT32_MAX;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const int dr = qRed(colour) - qRed(palette[i]);
        const int dg = qGreen(colour) - qGreen(palette[i]);
        const int db = qBlue(colour) - qBlue(palette[i]);
        // Squared differences are weighted 3, 4 and 2 for red, green and blue, so green
        // differences count most. Ties keep the lower index. The maximum, 9 x 255 x 255 = 585225,
        // fits an int.
        const int distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = int(i);
        }
    }
    return best;
}

QImage Straight(const QImage& frame) {
    // Converting to straight ARGB32 lets scan lines be read as QRgb with unpremultiplied channels,
    // whatever the source format.
    return frame.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

Palette BuildPalette(const std::vector<QImage>& frames) {
    std::unordered_map<QRgb, std::uint32_t> histogram;
    Palette palette;
    for (const QImage& source : frames) {
        const QImage frame = Straight(source);
        for (int y = 0; y < frame.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
            for (int x = 0; x < frame.width(); ++x) {
                // A transparent pixel in any frame sets the flag for the whole palette.
                if (IsTransparent(line[x]))
                    palette.hasTransparency = true;
                else
                    ++histogram[Opaque(line[x])];
            }
        }
    }
    std::vector<WeightedColour> colours;
    colours.reserve(histogram.size());
    for (const auto& [colour, count] : histogram)
        colours.push_back({colour, count});
    // Sorting by value makes the palette order independent of the hash map's iteration order.
    std::sort(colours.begin(), colours.end(),
              [](const WeightedColour& a, const WeightedColour& b) { return a.colour < b.colour; });
    if (colours.size() <= std::size_t(kMaxColours)) {
        for (const auto& entry : colours)
            palette.colours.push_back(entry.colour);
    } else {
        palette.colours = MedianCut(std::move(colours));
    }
    // A picture with no opaque pixels still gets one black entry, which puts the transparent index
    // at 1.
    if (palette.colours.empty())
        palette.colours.push_back(qRgb(0, 0, 0));
    if (palette.hasTransparency)
        palette.transparentIndex = int(palette.colours.size());
    return palette;
}

std::vector<std::uint8_t> MapToPalette(const QImage& source, const Palette& palette) {
    const QImage frame = Straight(source);
    std::vector<std::uint8_t> indices(std::size_t(frame.width()) * std::size_t(frame.height()));
    // Nearest indices are cached per distinct colour within this frame, because each miss runs a
    // linear search over the palette.
    std::unordered_map<QRgb, std::uint8_t> nearest;
    std::size_t at = 0;
    for (int y = 0; y < frame.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
        for (int x = 0; x < frame.width(); ++x, ++at) {
            if (IsTransparent(line[x])) {
                indices[at] = std::uint8_t(palette.transparentIndex);
                continue;
            }
            const QRgb colour = Opaque(line[x]);
            auto found = nearest.find(colour);
            if (found == nearest.end())
                found = nearest.emplace(colour, std::uint8_t(NearestIndex(colour, palette.colours)))
                            .first;
            indices[at] = found->second;
        }
    }
    return indices;
}

} // namespace kesto::art
