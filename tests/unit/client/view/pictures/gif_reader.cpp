/*
 * Decodes a GIF held in a QByteArray with giflib and reports its size, frame count, shortest
 * delay, transparency and whether a loop block is present. ReadFromMemory feeds giflib from a
 * moving Source cursor, and ReadGifFacts scans each frame's extensions.
 */
#include "tests/unit/client/view/pictures/gif_reader.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <gif_lib.h>

namespace {

struct Source {
    const QByteArray* bytes;
    qsizetype at = 0;
};

// Copies at most length bytes and returns fewer near the end of the array.
int ReadFromMemory(GifFileType* gif, GifByteType* into, int length) {
    auto* source = static_cast<Source*>(gif->UserData);
    const qsizetype left = source->bytes->size() - source->at;
    const int count = int(std::min<qsizetype>(left, length));
    std::memcpy(into, source->bytes->constData() + source->at, std::size_t(count));
    source->at += count;
    return count;
}

bool IsLoopBlock(const SavedImage& image) {
    // Stops before the last block, so a matching header always has a block after it.
    for (int i = 0; i + 1 < image.ExtensionBlockCount; ++i) {
        const ExtensionBlock& block = image.ExtensionBlocks[i];
        if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
            std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0)
            return true;
    }
    return false;
}

} // namespace

GifFacts ReadGifFacts(const QByteArray& bytes) {
    GifFacts facts;
    Source source{&bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&source, ReadFromMemory, &error);
    // An unopenable array leaves readable false.
    if (gif == nullptr)
        return facts;
    if (DGifSlurp(gif) == GIF_OK) {
        facts.readable = true;
        facts.width = gif->SWidth;
        facts.height = gif->SHeight;
        facts.frames = gif->ImageCount;
        // Frames without a control block leave the delay and transparency untouched.
        facts.shortestDelayCs = INT_MAX;
        for (int i = 0; i < gif->ImageCount; ++i) {
            GraphicsControlBlock control{};
            if (DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK) {
                facts.shortestDelayCs = std::min(facts.shortestDelayCs, control.DelayTime);
                facts.hasTransparency |= control.TransparentColor != NO_TRANSPARENT_COLOR;
            }
            facts.loopsForever |= IsLoopBlock(gif->SavedImages[i]);
        }
    }
    DGifCloseFile(gif, &error);
    return facts;
}
