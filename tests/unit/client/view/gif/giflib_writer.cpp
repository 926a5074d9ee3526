/*
 * Encodes an AnimationToWrite into GIF bytes through giflib's encoder, writing into a vector
 * instead of a file. WriteWithGiflib opens the encoder on a local vector and writes the screen
 * descriptor with the global palette. It then writes an optional NETSCAPE2.0 loop block and each
 * frame through WriteFrame, which puts a graphics control extension, the image descriptor and the
 * rows in stored order. Any failed step makes the result an empty vector. The close call still
 * runs after a failure, so the handle is released either way.
 */
#include "tests/unit/client/view/gif/giflib_writer.h"

#include <gif_lib.h>

namespace kesto::gif::testing {

namespace {

// Output callback for giflib: appends the encoded bytes to the vector given as UserData to
// EGifOpen and reports all of them written.
int WriteToVector(GifFileType* gif, const GifByteType* bytes, int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + length);
    return length;
}

ColorMapObject* MakeMap(const std::vector<Rgb>& palette) {
    std::vector<GifColorType> colours;
    for (const Rgb& c : palette) {
        colours.push_back({c[0], c[1], c[2]});
    }
    // Callers free the returned map with GifFreeMapObject right after handing it to giflib.
    return GifMakeMapObject(int(colours.size()), colours.data());
}

// The rows of an interlaced frame in the order they are stored.
std::vector<int> StoredRowOrder(int height, bool interlaced) {
    std::vector<int> rows;
    if (!interlaced) {
        for (int y = 0; y < height; ++y) {
            rows.push_back(y);
        }
        return rows;
    }
    // Four interlace passes: every eighth row from 0, every eighth from 4, every fourth from 2,
    // then every odd row; for height 5 the order is 0, 4, 2, 1, 3.
    const int starts[] = {0, 4, 2, 1};
    const int steps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        for (int y = starts[pass]; y < height; y += steps[pass]) {
            rows.push_back(y);
        }
    }
    return rows;
}

bool WriteFrame(GifFileType* gif, const FrameToWrite& frame) {
    // A transparentIndex of -1 gives giflib's "no transparent colour"; the user input flag is
    // always off.
    GraphicsControlBlock control{frame.disposal, false, frame.delayCs, frame.transparentIndex};
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) != GIF_OK) {
        return false;
    }
    ColorMapObject* local = frame.localPalette.empty() ? nullptr : MakeMap(frame.localPalette);
    if (local == nullptr && gif->Image.ColorMap != nullptr) {
        // giflib forgets the previous frame's local table when the next frame
        // has none (it only frees it when replacing it): freed here.
        GifFreeMapObject(gif->Image.ColorMap);
        gif->Image.ColorMap = nullptr;
    }
    const bool described = EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height,
                                            frame.interlaced, local) == GIF_OK;
    // The local map is freed right after the descriptor call, whether or not that call succeeded.
    GifFreeMapObject(local);
    if (!described) {
        return false;
    }
    std::vector<GifPixelType> row(std::size_t(frame.width));
    for (int y : StoredRowOrder(frame.height, frame.interlaced)) {
        // Indices are row-major in display order, so row y is the slice [y*width, (y+1)*width);
        // indices must hold at least width*height entries, and ptrdiff_t keeps the product from
        // overflowing int.
        row.assign(frame.indices.begin() + std::ptrdiff_t(y) * frame.width,
                   frame.indices.begin() + std::ptrdiff_t(y + 1) * frame.width);
        if (EGifPutLine(gif, row.data(), frame.width) != GIF_OK) {
            return false;
        }
    }
    return true;
}

} // namespace

std::vector<std::uint8_t> WriteWithGiflib(const AnimationToWrite& animation) {
    std::vector<std::uint8_t> out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, WriteToVector, &error);
    if (gif == nullptr) {
        return {};
    }
    // Selects GIF89a, which the graphics control and application extensions written below need.
    EGifSetGifVersion(gif, true);
    ColorMapObject* global = MakeMap(animation.globalPalette);
    // Colour resolution 8, background colour index 0.
    bool ok = EGifPutScreenDesc(gif, animation.width, animation.height, 8, 0, global) == GIF_OK;
    GifFreeMapObject(global);
    if (ok && animation.loopCount) {
        // Sub-block id 1, then the loop count little-endian: a count of 300 gives {1, 44, 1}.
        const GifByteType loop[3] = {1, GifByteType(*animation.loopCount & 0xFF),
                                     GifByteType((*animation.loopCount >> 8) & 0xFF)};
        ok = EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
             EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_OK &&
             EGifPutExtensionBlock(gif, 3, loop) == GIF_OK &&
             EGifPutExtensionTrailer(gif) == GIF_OK;
    }
    for (const FrameToWrite& frame : animation.frames) {
        // The && short-circuits, so no frame is written after a failure.
        ok = ok && WriteFrame(gif, frame);
    }
    // Close is called first so it is never skipped, even when ok is already false.
    ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    return ok ? out : std::vector<std::uint8_t>{};
}

} // namespace kesto::gif::testing
