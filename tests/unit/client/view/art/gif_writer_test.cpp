// The generator's GIF writer, read back by giflib: frames, delays, loop
// block, transparency, and how far quantising moves a colour.
#include "tests/unit/client/view/pictures/gif_reader.h"
#include "client/view/art/gif_writer.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using kesto::art::ArtFrame;
using kesto::art::ArtPicture;

// A frame with a smooth two-way gradient (far more than 255 colours) and a
// transparent square in its top-left corner.
QImage GradientFrame(int shift) {
    // At 64 x 48 every channel stays in range: x*4 reaches 252 before the shift wraps it by % 256,
    // y*5 reaches 235, and 255 - x*2 stays at 129 or above.
    QImage image(64, 48, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 4 + shift) % 256, y * 5, 255 - x * 2));
    }
    // The top-left 8 x 8 square is fully transparent, so a transparent index has to survive the
    // write and the read-back can check it stays clear.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x)
            image.setPixel(x, y, qRgba(0, 0, 0, 0));
    }
    return image;
}

// The temporary folder is deleted when this returns, but the bytes are read into memory first, so
// callers parse a copy; a failed write or open shows as a test failure and an empty array comes
// back.
QByteArray WriteAndRead(const ArtPicture& picture) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("picture.gif"));
    QString error;
    EXPECT_TRUE(kesto::art::WriteGif(picture, path, &error)) << error.toStdString();
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

TEST(GifWriter, AnimationKeepsFramesDelaysAndLoop) {
    ArtPicture picture;
    picture.frames = {{GradientFrame(0), 120}, {GradientFrame(40), 80}, {GradientFrame(80), 200}};
    const GifFacts facts = ReadGifFacts(WriteAndRead(picture));
    ASSERT_TRUE(facts.readable);
    EXPECT_EQ(facts.frames, 3);
    EXPECT_EQ(facts.width, 64);
    EXPECT_EQ(facts.height, 48);
    // Delays are given in milliseconds and GIF stores hundredths, so the shortest, 80 ms, reads
    // back as 8.
    EXPECT_EQ(facts.shortestDelayCs, 8);
    // With loops left at its default the file carries a loop-forever block.
    EXPECT_TRUE(facts.loopsForever);
    EXPECT_TRUE(facts.hasTransparency);
}

TEST(GifWriter, PlayedOnceHasNoLoopBlock) {
    ArtPicture picture;
    // A loops value of 1 means play once, which shows in the file as no loop block, so giflib
    // reports no endless loop.
    picture.loops = 1;
    picture.frames = {{GradientFrame(0), 100}, {GradientFrame(10), 100}};
    const GifFacts facts = ReadGifFacts(WriteAndRead(picture));
    ASSERT_TRUE(facts.readable);
    EXPECT_EQ(facts.frames, 2);
    EXPECT_FALSE(facts.loopsForever);
}

// The gradient has more colours than a 256-entry table holds, so the writer must quantise; each
// opaque pixel must come back opaque and within 24 levels per channel of its source, and each
// clear pixel clear.
TEST(GifWriter, QuantisedColoursStayCloseAndTransparencyStays) {
    const QImage source = GradientFrame(0);
    ArtPicture picture;
    picture.frames = {{source, 0}};
    QImage back;
    ASSERT_TRUE(back.loadFromData(WriteAndRead(picture), "GIF"));
    back = back.convertToFormat(QImage::Format_ARGB32);
    int worst = 0;
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const QRgb want = source.pixel(x, y), got = back.pixel(x, y);
            // A transparent source pixel is checked only for alpha, since its colour is not kept.
            if (qAlpha(want) == 0) {
                EXPECT_EQ(qAlpha(got), 0) << x << "," << y;
                continue;
            }
            ASSERT_EQ(qAlpha(got), 255) << x << "," << y;
            worst = std::max({worst, std::abs(qRed(want) - qRed(got)),
                              std::abs(qGreen(want) - qGreen(got)),
                              std::abs(qBlue(want) - qBlue(got))});
        }
    }
    EXPECT_LE(worst, 24);
}

// Two colours fit in the table with room to spare, so no quantising is needed and both, the single
// odd pixel at 3, 4 included, must come back exactly.
TEST(GifWriter, FewColoursAreKeptExactly) {
    QImage image(10, 10, QImage::Format_ARGB32);
    image.fill(qRgb(12, 200, 34));
    image.setPixel(3, 4, qRgb(250, 1, 2));
    ArtPicture picture;
    picture.frames = {{image, 0}};
    QImage back;
    ASSERT_TRUE(back.loadFromData(WriteAndRead(picture), "GIF"));
    EXPECT_EQ(back.pixel(0, 0), qRgb(12, 200, 34));
    EXPECT_EQ(back.pixel(3, 4), qRgb(250, 1, 2));
}

// A path inside a folder that does not exist cannot be opened, so the call must fail and fill the
// error text.
TEST(GifWriter, UnwritablePathIsReported) {
    ArtPicture picture;
    picture.frames = {{GradientFrame(0), 0}};
    QString error;
    EXPECT_FALSE(
        kesto::art::WriteGif(picture, QStringLiteral("/nonexistent-folder/x.gif"), &error));
    EXPECT_FALSE(error.isEmpty());
    // A picture with no frames is refused as well.
    EXPECT_FALSE(kesto::art::WriteGif(ArtPicture{}, QStringLiteral("/tmp/never.gif"), &error));
}

} // namespace
