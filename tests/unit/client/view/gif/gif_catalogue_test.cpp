// Every picture of the catalogue, decoded by our decoder and by giflib, gives
// the same composed frames, delays and loop count.
#include "client/view/gif/gif_decoder.h"
#include "client/view/pictures/picture_catalogue.h"
#include "tests/unit/client/view/gif/giflib_composer.h"

#include <gtest/gtest.h>

namespace {

using kesto::view::PictureCatalogue;

// The same bytes go to giflib as the reference and to our decoder; screen size, loop count, and
// each frame's delay and composed RGBA pixels must match exactly, and the frame-count ASSERT
// leaves the helper before the loop could index past the reference.
void ExpectSameAsGiflib(const QByteArray& bytes) {
    ASSERT_FALSE(bytes.isEmpty());
    // The span views the QByteArray's storage without copying, so the bytes must stay alive
    // through both decodes, which they do as the caller's argument.
    const std::span<const std::uint8_t> file(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                             std::size_t(bytes.size()));
    const auto reference = kesto::gif::testing::ComposeWithGiflib(file);
    ASSERT_TRUE(reference.has_value());
    const kesto::gif::DecodeResult ours = kesto::gif::DecodeGif(file);
    ASSERT_TRUE(ours.ok()) << ours.error;
    const kesto::gif::Animation& animation = ours.animation;
    EXPECT_EQ(animation.width, reference->width);
    EXPECT_EQ(animation.height, reference->height);
    EXPECT_EQ(animation.loopCount, reference->loopCount);
    ASSERT_EQ(animation.frames.size(), reference->frames.size());
    for (std::size_t i = 0; i < animation.frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        EXPECT_EQ(animation.frames[i].delayMs, reference->frames[i].delayMs);
        EXPECT_TRUE(animation.frames[i].rgba == reference->frames[i].rgba);
    }
}

TEST(GifCatalogue, EveryNumberedPictureDecodesAsGiflibDoes) {
    PictureCatalogue catalogue;
    const QList<int> ids = PictureCatalogue::Ids();
    // An empty id list would let the loop pass with nothing tested, so it is refused first.
    ASSERT_FALSE(ids.isEmpty());
    for (int id : ids) {
        // SCOPED_TRACE tags any failure inside the helper with the picture's id.
        SCOPED_TRACE(id);
        ExpectSameAsGiflib(catalogue.GifBytes(id));
    }
}

TEST(GifCatalogue, EveryNamedPictureDecodesAsGiflibDoes) {
    PictureCatalogue catalogue;
    // The same comparison for each picture the catalogue keeps by name.
    for (const QString& name : PictureCatalogue::Names()) {
        SCOPED_TRACE(name.toStdString());
        ExpectSameAsGiflib(catalogue.NamedGifBytes(name));
    }
}

} // namespace
