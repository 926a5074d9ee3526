/*
 * Encodes an ArtPicture into GIF bytes in memory through giflib, and can write those bytes to a
 * file. EncodeGif first builds one palette from all frames and copies it into a 256-entry global
 * colour map. It then opens an encoder that appends to the caller's byte array, writes the screen
 * descriptor and an optional loop block, and writes one graphics-control extension plus one image
 * per frame. Smart handles own the encoder and the colour map, so early returns free them. Closing
 * after success is done explicitly so its result can be checked.
 */
#include "client/view/art/gif_writer.h"

#include "client/view/art/palette_quantiser.h"

#include <QFile>
#include <cstring>
#include <gif_lib.h>
#include <memory>

namespace kesto::art {

namespace {

// Closes an encoder left open by an error path. The close result is ignored there.
struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

struct MapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

// giflib's output function: appends what the encoder writes to the byte
// array it was opened with.
int AppendToBytes(GifFileType* gif, const GifByteType* data, int length) {
    // UserData is the QByteArray given to EGifOpen. Returning length reports every byte as
    // written.
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

bool PutLoopBlock(GifFileType* gif) {
    // The application block that tells a viewer to repeat the animation;
    // a count of 0 means without end.
    static const char kNetscape[] = "NETSCAPE2.0";
    // Sub-block id 1, followed by the loop count as a little-endian 16-bit value, here 0.
    const GifByteType loopCount[3] = {1, 0, 0};
    // The identifier is written as 11 bytes, without its terminating NUL.
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, 11, kNetscape) == GIF_OK &&
           EGifPutExtensionBlock(gif, 3, loopCount) == GIF_OK &&
           EGifPutExtensionTrailer(gif) == GIF_OK;
}

bool PutFrame(GifFileType* gif, const ArtFrame& frame, const Palette& palette) {
    GraphicsControlBlock control{};
    // Every frame is a whole picture; with transparency the area must be
    // cleared before the next frame, or the old frame would show through.
    control.DisposalMode = palette.hasTransparency ? DISPOSE_BACKGROUND : DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    // GIF delays are in hundredths of a second, so milliseconds are divided by 10 and truncated:
    // 85 ms becomes 8.
    control.DelayTime = frame.delayMs / 10;
    control.TransparentColor = palette.transparentIndex;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) != GIF_OK)
        return false;
    const int width = frame.image.width();
    const int height = frame.image.height();
    // Each frame is placed at 0,0 at its own size with no local colour map, so it uses the global
    // map.
    if (EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) != GIF_OK)
        return false;
    // The indices come row-major, width bytes per row, which is how the loop below slices them
    // line by line.
    std::vector<std::uint8_t> indices = MapToPalette(frame.image, palette);
    for (int y = 0; y < height; ++y) {
        if (EGifPutLine(gif, indices.data() + std::size_t(y) * std::size_t(width), width) != GIF_OK)
            return false;
    }
    return true;
}

} // namespace

bool EncodeGif(const ArtPicture& picture, QByteArray* bytes, QString* error) {
    if (picture.frames.empty()) {
        *error = QStringLiteral("no frames");
        return false;
    }
    std::vector<QImage> images;
    for (const ArtFrame& frame : picture.frames)
        images.push_back(frame.image);
    const Palette palette = BuildPalette(images);

    // BuildPalette yields at most 255 colours, so the copy loop stays inside this 256-entry map.
    std::unique_ptr<ColorMapObject, MapDeleter> map(GifMakeMapObject(256, nullptr));
    if (!map) {
        *error = QStringLiteral("out of memory");
        return false;
    }
    // Zeroing leaves unused entries black, including the slot just past the colours that serves as
    // the transparent index.
    std::memset(map->Colors, 0, sizeof(GifColorType) * 256);
    for (std::size_t i = 0; i < palette.colours.size(); ++i) {
        map->Colors[i].Red = GifByteType(qRed(palette.colours[i]));
        map->Colors[i].Green = GifByteType(qGreen(palette.colours[i]));
        map->Colors[i].Blue = GifByteType(qBlue(palette.colours[i]));
    }

    // The output is cleared first because the encoder only ever appends to it.
    bytes->clear();
    int openError = 0;
    GifHandle gif(EGifOpen(bytes, AppendToBytes, &openError));
    if (!gif) {
        *error = QString::fromLatin1(GifErrorString(openError));
        return false;
    }
    // Selects the GIF89a header, which the graphics-control and application extensions belong to.
    EGifSetGifVersion(gif.get(), true);
    const QSize size = picture.frames.front().image.size();
    // With transparency, the background index is the transparent one, so an area cleared to the
    // background shows through.
    bool ok = EGifPutScreenDesc(gif.get(), size.width(), size.height(), 8,
                                palette.hasTransparency ? palette.transparentIndex : 0,
                                map.get()) == GIF_OK;
    // A loop block is written only for an animated picture whose loops is 0. A still picture, or
    // one with a finite loops value, gets none.
    if (ok && picture.Animated() && picture.loops == 0)
        ok = PutLoopBlock(gif.get());
    for (const ArtFrame& frame : picture.frames) {
        if (!ok)
            break;
        ok = PutFrame(gif.get(), frame, palette);
    }
    if (!ok) {
        *error = QString::fromLatin1(GifErrorString(gif->Error));
        return false;
    }
    int closeError = 0;
    // release() hands the file to EGifCloseFile, so the handle's deleter does not close it a
    // second time. Closing writes the trailer, so a failure here leaves the bytes incomplete.
    const bool closed = EGifCloseFile(gif.release(), &closeError) == GIF_OK;
    if (!closed)
        *error = QString::fromLatin1(GifErrorString(closeError));
    return closed;
}

bool WriteGif(const ArtPicture& picture, const QString& path, QString* error) {
    QByteArray bytes;
    if (!EncodeGif(picture, &bytes, error))
        return false;
    // An ordinary build output, readable by everyone the umask allows.
    QFile file(path);
    // A failed open, short write or failed flush all count as failure, and the file may then be
    // left partly written.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size() || !file.flush()) {
        *error = QStringLiteral("cannot write the file: ") + file.errorString();
        return false;
    }
    return true;
}

} // namespace kesto::art
