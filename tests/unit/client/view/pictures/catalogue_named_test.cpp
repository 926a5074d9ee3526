// The named pictures, and how the catalogue caches what it decodes.
#include "client/view/pictures/picture_catalogue.h"
#include "tests/unit/client/view/pictures/gif_reader.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

using kesto::view::PictureCatalogue;
namespace names = kesto::view::pictures;

struct NamedCase {
    std::string_view name;
    QSize size;
};

TEST(PictureCatalogueNamed, NamedPicturesAreCarriedAtTheirSize) {
    // The sizes the table's layout relies on: surfaces at both scales, the
    // frame pieces in twips turned to pixels (120 twips wide corners, a
    // 300 twips title strip), the bubble windows.
    const NamedCase cases[] = {
        {names::kTableGreenLarge, {1024, 768}}, {names::kTableBlueLarge, {1024, 768}},
        {names::kTableGreenSmall, {800, 600}},  {names::kTableBlueSmall, {800, 600}},
        {names::kFrameTopLeft, {8, 20}},        {names::kFrameTopRight, {8, 20}},
        {names::kFrameBottomLeft, {8, 8}},      {names::kFrameBottomRight, {8, 8}},
        {names::kSpeakBox0, {208, 104}},        {names::kSpeakBox3, {208, 104}},
        {names::kSelectSmall, {216, 155}},
    };
    PictureCatalogue catalogue;
    for (const NamedCase& entry : cases) {
        const QString name = QString::fromLatin1(entry.name.data(), qsizetype(entry.name.size()));
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(catalogue.NamedSizeOf(name), entry.size);
        EXPECT_EQ(catalogue.NamedPixmap(name).size(), entry.size);
    }
}

TEST(PictureCatalogueNamed, EveryNameIsReadable) {
    PictureCatalogue catalogue;
    const QList<QString> all = PictureCatalogue::Names();
    EXPECT_GE(all.size(), 30);
    for (const QString& name : all) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(catalogue.HasNamed(name));
        const GifFacts facts = ReadGifFacts(catalogue.NamedGifBytes(name));
        ASSERT_TRUE(facts.readable);
        EXPECT_EQ(QSize(facts.width, facts.height), catalogue.NamedSizeOf(name));
    }
}

TEST(PictureCatalogueNamed, UnknownNamesGiveNothing) {
    PictureCatalogue catalogue;
    for (const QString& name : {QString(), QStringLiteral("Pic9"), QStringLiteral("../3"),
                                QStringLiteral("3"), QStringLiteral("table_green_large.gif")}) {
        EXPECT_FALSE(catalogue.HasNamed(name));
        EXPECT_TRUE(catalogue.NamedGifBytes(name).isEmpty());
        EXPECT_TRUE(catalogue.NamedPixmap(name).isNull());
    }
}

// Bubble windows are shaped from the colour of their corner pixel: it must
// lie outside the bubble, and the box inside must be plain white.
TEST(PictureCatalogueNamed, SpeakBoxesAreShapedByTheirCorner) {
    PictureCatalogue catalogue;
    for (auto name : {names::kSpeakBox0, names::kSpeakBox1, names::kSpeakBox2, names::kSpeakBox3}) {
        const QImage image =
            catalogue.NamedPixmap(QString::fromLatin1(name.data(), qsizetype(name.size())))
                .toImage();
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        EXPECT_EQ(image.pixel(image.width() / 2, image.height() / 2), qRgb(255, 255, 255));
    }
}

TEST(PictureCatalogueCache, EachPictureIsDecodedOnce) {
    PictureCatalogue catalogue;
    EXPECT_EQ(catalogue.DecodeCount(), 0);
    const QPixmap first = catalogue.Pixmap(3);
    const QPixmap again = catalogue.Pixmap(3);
    EXPECT_EQ(catalogue.DecodeCount(), 1);
    EXPECT_EQ(first.cacheKey(), again.cacheKey());
    catalogue.NamedPixmap(QStringLiteral("table_green_large"));
    catalogue.NamedPixmap(QStringLiteral("table_green_large"));
    EXPECT_EQ(catalogue.DecodeCount(), 2);
    // Unknown ids do not count as decodes and do not fill the cache.
    catalogue.Pixmap(180);
    EXPECT_EQ(catalogue.DecodeCount(), 2);
    // The cache belongs to its catalogue: a second one starts empty.
    PictureCatalogue other;
    EXPECT_EQ(other.DecodeCount(), 0);
    other.Pixmap(3);
    EXPECT_EQ(other.DecodeCount(), 1);
}

TEST(PictureCatalogueCache, SizeQueriesDecodeNothing) {
    PictureCatalogue catalogue;
    for (int id : PictureCatalogue::Ids())
        catalogue.SizeOf(id);
    catalogue.GifBytes(196);
    EXPECT_EQ(catalogue.DecodeCount(), 0);
}

} // namespace
