/*
 * Reads a GIF from memory with giflib and composes each frame onto a full-screen RGBA canvas,
 * giving an independent reference to check the decoder against. ReadFromMemory feeds giflib from a
 * MemorySource cursor, LoopCountOf reads the application block, and ComposeWithGiflib walks the
 * frames in order. Before drawing a frame, it applies the previous frame's disposal to that
 * frame's clipped rectangle, either clearing it or restoring it from a saved copy. Each frame then
 * paints only its opaque pixels, and the canvas after each frame is stored as that frame.
 */
#include "tests/unit/client/view/gif/giflib_composer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <gif_lib.h>

namespace kesto::gif::testing {

namespace {

// Cursor over the input bytes; giflib reaches it through UserData.
struct MemorySource {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
};

int ReadFromMemory(GifFileType* gif, GifByteType* into, int length) {
    auto* source = static_cast<MemorySource*>(gif->UserData);
    // Copies at most what remains and treats a negative length as zero, so at the end of the input
    // giflib gets a short or zero count rather than a read past the span.
    const std::size_t count =
        std::min(source->bytes.size() - source->at, std::size_t(std::max(length, 0)));
    std::memcpy(into, source->bytes.data() + source->at, count);
    source->at += count;
    return int(count);
}

std::optional<int> LoopCountOf(const GifFileType& gif) {
    auto scan = [](const ExtensionBlock* blocks, int count) -> std::optional<int> {
        // The loop stops one block early because the loop count sits in the continuation block
        // that follows the 11-byte identifier.
        for (int i = 0; i + 1 < count; ++i) {
            const ExtensionBlock& block = blocks[i];
            if (block.Function != APPLICATION_EXT_FUNC_CODE || block.ByteCount != 11) {
                continue;
            }
            // The twelfth byte stays zero so strcmp stops after the identifier. Upper-casing lets
            // "netscape2.0" match too.
            char id[12] = {};
            std::memcpy(id, block.Bytes, 11);
            for (char& c : id) {
                c = char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
            }
            const ExtensionBlock& data = blocks[i + 1];
            if (std::strcmp(id, "NETSCAPE2.0") == 0 && data.Function == CONTINUE_EXT_FUNC_CODE &&
                data.ByteCount == 3 && data.Bytes[0] == 1) {
                // Little-endian 16-bit count: bytes {1, 0x34, 0x12} give 0x1234.
                return int(data.Bytes[1]) | (int(data.Bytes[2]) << 8);
            }
        }
        return std::nullopt;
    };
    // Later images override earlier ones, and blocks after the last image override them all.
    std::optional<int> loops;
    for (int i = 0; i < gif.ImageCount; ++i) {
        if (auto found =
                scan(gif.SavedImages[i].ExtensionBlocks, gif.SavedImages[i].ExtensionBlockCount)) {
            loops = found;
        }
    }
    if (auto found = scan(gif.ExtensionBlocks, gif.ExtensionBlockCount)) {
        loops = found;
    }
    return loops;
}

struct Rect {
    int left, top, right, bottom;
};

// Clamps the frame rectangle to the screen. A frame at left 5 on a 2-wide screen gives left 2 and
// right 2, so it draws nothing.
Rect ClipOf(const GifImageDesc& desc, int width, int height) {
    return {std::min(desc.Left, width), std::min(desc.Top, height),
            std::min(desc.Left + desc.Width, width), std::min(desc.Top + desc.Height, height)};
}

void FillRect(std::vector<std::uint8_t>& canvas, int width, const Rect& r,
              const std::vector<std::uint8_t>* from) {
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            const std::size_t at = (std::size_t(y) * width + x) * 4;
            for (int c = 0; c < 4; ++c) {
                // With no source, pixels become transparent zeros. Otherwise they are copied from
                // the same offset, so both buffers must have the screen's size.
                canvas[at + c] = from != nullptr ? (*from)[at + c] : 0;
            }
        }
    }
}

} // namespace

std::optional<Animation> ComposeWithGiflib(std::span<const std::uint8_t> bytes) {
    MemorySource source{bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&source, ReadFromMemory, &error);
    if (gif == nullptr) {
        return std::nullopt;
    }
    if (DGifSlurp(gif) != GIF_OK || gif->SWidth <= 0 || gif->SHeight <= 0) {
        DGifCloseFile(gif, &error);
        return std::nullopt;
    }
    Animation animation;
    animation.width = gif->SWidth;
    animation.height = gif->SHeight;
    animation.loopCount = LoopCountOf(*gif);
    const std::size_t screenBytes = std::size_t(gif->SWidth) * gif->SHeight * 4;
    std::vector<std::uint8_t> canvas(screenBytes, 0);
    std::vector<std::uint8_t> saved;
    int previousDisposal = DISPOSAL_UNSPECIFIED;
    Rect previousRect{0, 0, 0, 0};
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
        DGifSavedExtensionToGCB(gif, i, &control);
        // Disposal values above restore-to-previous read as none. So does restore-to-previous on
        // the first frame, because there is no earlier screen to restore.
        int disposal = control.DisposalMode > DISPOSE_PREVIOUS ? 0 : control.DisposalMode;
        if (i == 0 && disposal == DISPOSE_PREVIOUS) {
            disposal = 0;
        }
        // The previous frame's disposal is applied before this frame draws, and only to that
        // frame's clipped rectangle.
        if (previousDisposal == DISPOSE_BACKGROUND) {
            FillRect(canvas, gif->SWidth, previousRect, nullptr);
        } else if (previousDisposal == DISPOSE_PREVIOUS) {
            FillRect(canvas, gif->SWidth, previousRect, &saved);
        }
        const Rect rect = ClipOf(image.ImageDesc, gif->SWidth, gif->SHeight);
        if (disposal == DISPOSE_PREVIOUS) {
            // The saved buffer is sized on first use. Later restores read back only their own
            // rectangle, so stale pixels elsewhere in it are never used.
            if (saved.size() != canvas.size()) {
                saved.assign(canvas.size(), 0);
            }
            FillRect(saved, gif->SWidth, rect, &canvas); // only the rectangle changes
        }

        const ColorMapObject* map =
            image.ImageDesc.ColorMap != nullptr ? image.ImageDesc.ColorMap : gif->SColorMap;
        // Entries past the map stay all zero, so an index past a short table has alpha 0 and
        // leaves the pixel as it was.
        std::array<std::uint8_t, 256 * 4> colours{};
        for (int c = 0; map != nullptr && c < std::min(map->ColorCount, 256); ++c) {
            colours[c * 4] = map->Colors[c].Red;
            colours[c * 4 + 1] = map->Colors[c].Green;
            colours[c * 4 + 2] = map->Colors[c].Blue;
            colours[c * 4 + 3] = 0xFF;
        }
        if (control.TransparentColor >= 0 && control.TransparentColor < 256) {
            colours[control.TransparentColor * 4 + 3] = 0;
        }
        for (int y = rect.top; y < rect.bottom; ++y) {
            // Raster rows are stored at the frame's own width, offset from its top, whatever part
            // of the frame was clipped.
            const GifByteType* row =
                image.RasterBits + std::size_t(y - image.ImageDesc.Top) * image.ImageDesc.Width;
            std::uint8_t* dst = canvas.data() + std::size_t(y) * gif->SWidth * 4;
            for (int x = rect.left; x < rect.right; ++x) {
                const std::uint8_t* colour = &colours[row[x - image.ImageDesc.Left] * 4];
                if (colour[3] != 0) {
                    std::memcpy(dst + std::size_t(x) * 4, colour, 4);
                }
            }
        }
        // Each frame keeps a copy of the canvas at this point. Delay is stored in hundredths of a
        // second, so 7 becomes 70 ms.
        animation.frames.push_back(Frame{canvas, control.DelayTime * 10});
        Frame& frame = animation.frames.back();
        frame.disposal = disposal;
        frame.left = image.ImageDesc.Left;
        frame.top = image.ImageDesc.Top;
        frame.frameWidth = image.ImageDesc.Width;
        frame.frameHeight = image.ImageDesc.Height;
        previousDisposal = disposal;
        previousRect = rect;
    }
    DGifCloseFile(gif, &error);
    return animation;
}

} // namespace kesto::gif::testing
