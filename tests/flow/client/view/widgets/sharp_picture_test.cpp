// Pictures shown larger than their bitmap are painted from a drawing at the
// density they are shown at, never enlarged from the smaller bitmap; shown at
// their own size or smaller they are painted as they are.

#include "client/view/pictures/picture_catalogue.h"
#include "client/view/widgets/animated_gif.h"
#include "client/view/widgets/image_element.h"
#include "client/view/widgets/show_picture.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>
#include <vector>

namespace kesto::view {
namespace {

QPixmap Solid(QSize size, Qt::GlobalColor colour, double density = 1.0) {
    QPixmap pixmap(size * density);
    pixmap.fill(colour);
    pixmap.setDevicePixelRatio(density);
    return pixmap;
}

// A bitmap of 32 x 16 in red, whose sharper drawings are blue and remember
// the densities they were asked for.
struct SharpFixture {
    std::vector<double> asked;
    ImageElement::SharperPicture Sharper() {
        return [this](double density) {
            asked.push_back(density);
            return Solid(QSize(32, 16), Qt::blue, density);
        };
    }
    QRgb Centre(ImageElement& element) {
        const QImage shot = element.grab().toImage();
        return shot.pixel(shot.width() / 2, shot.height() / 2);
    }
};

TEST(SharpPicture, AnEnlargedPictureIsPaintedFromADrawingAtTheDensityItIsShownAt) {
    const struct {
        ImageElement::Fit fit;
        double naturalScale;
        QSize box;
        double density; // 0: painted from the bitmap
    } cases[] = {
        {ImageElement::Fit::Natural, 1.0, {}, 0},
        {ImageElement::Fit::Natural, 0.75, {}, 0},
        {ImageElement::Fit::Natural, 1.375, {}, 1.375},
        {ImageElement::Fit::Stretch, 1.0, {64, 32}, 2.0},
        {ImageElement::Fit::Stretch, 1.0, {24, 12}, 0},
        {ImageElement::Fit::Contain, 1.0, {96, 96}, 3.0},
    };
    for (const auto& c : cases) {
        SharpFixture fixture;
        ImageElement element(nullptr, QStringLiteral("Pic"), -1, c.fit);
        element.SetNaturalScale(c.naturalScale);
        element.SetPicture(Solid(QSize(32, 16), Qt::red), 7, fixture.Sharper());
        if (c.box.isValid()) {
            element.resize(c.box);
        }
        const QRgb centre = fixture.Centre(element);
        if (c.density == 0) {
            EXPECT_EQ(qRed(centre), 255) << "scale " << c.naturalScale;
            EXPECT_TRUE(fixture.asked.empty());
        } else {
            EXPECT_EQ(qBlue(centre), 255) << "scale " << c.naturalScale;
            ASSERT_FALSE(fixture.asked.empty());
            EXPECT_NEAR(fixture.asked.front(), c.density, 0.02);
        }
        // A second paint at the same size draws nothing new.
        const std::size_t drawings = fixture.asked.size();
        fixture.Centre(element);
        EXPECT_EQ(fixture.asked.size(), drawings);
    }
}

TEST(SharpPicture, WithoutASharperDrawingTheBitmapIsEnlargedAsBefore) {
    SharpFixture fixture;
    ImageElement element(nullptr, QStringLiteral("Pic"), -1, ImageElement::Fit::Stretch);
    element.SetPicture(Solid(QSize(32, 16), Qt::red), 7,
                       [](double) { return QPixmap(); }); // the drawing failed
    element.resize(64, 32);
    EXPECT_EQ(qRed(fixture.Centre(element)), 255);
}

TEST(SharpPicture, ACopiedPictureKeepsItsSharperDrawings) {
    SharpFixture fixture;
    ImageElement shown(nullptr, QStringLiteral("Shown"), -1, ImageElement::Fit::Stretch);
    ImageElement source(nullptr, QStringLiteral("Source"), -1, ImageElement::Fit::Stretch);
    source.SetPicture(Solid(QSize(32, 16), Qt::red), 7, fixture.Sharper());
    shown.CopyPictureOf(source);
    shown.resize(64, 32);
    EXPECT_EQ(shown.PictureId(), 7);
    EXPECT_EQ(qBlue(fixture.Centre(shown)), 255);
}

TEST(SharpPicture, TheCatalogueDrawsAPictureAtADensityWithItsDesignSize) {
    static PictureCatalogue catalogue;
    const int card = 3;
    const QPixmap twice = catalogue.PixmapAt(card, 2.0);
    ASSERT_FALSE(twice.isNull());
    EXPECT_EQ(twice.size(), catalogue.SizeOf(card) * 2);
    EXPECT_EQ(twice.deviceIndependentSize().toSize(), catalogue.SizeOf(card));
    EXPECT_EQ(catalogue.PixmapAt(card, 2.0).cacheKey(), twice.cacheKey()) << "drawn once";
    EXPECT_EQ(catalogue.PixmapAt(card, 1.004).cacheKey(), catalogue.Pixmap(card).cacheKey())
        << "a density this close to 1 is the catalogue's own bitmap";
    EXPECT_TRUE(catalogue.PixmapAt(99999, 2.0).isNull());
    // A window dragged through many sizes keeps the drawings of the last few
    // only: the oldest is let go and drawn again when asked for.
    for (const double density : {2.5, 3.0, 3.5}) {
        catalogue.PixmapAt(card, density);
    }
    EXPECT_NE(catalogue.PixmapAt(card, 2.0).cacheKey(), twice.cacheKey());
    EXPECT_TRUE(catalogue.PixmapAt(card, -1.0).isNull() ||
                catalogue.PixmapAt(card, -1.0).cacheKey() == catalogue.Pixmap(card).cacheKey());

    // An animated picture gives every frame, each at the density asked for.
    AnimatedGifControl clock(nullptr, QStringLiteral("Time_Img"), -1,
                             AnimatedGifControl::TimerMode::Manual);
    clock.SetNaturalScale(2.0);
    clock.SetStretch(kStretchPictureSize);
    ASSERT_TRUE(ShowResourcePicture(catalogue, 198, clock));
    const QList<QImage> frames = catalogue.FramesAt(198, 2.0);
    ASSERT_EQ(frames.size(), clock.FrameCount());
    EXPECT_EQ(frames.front().devicePixelRatio(), 2.0);
    clock.grab();
    EXPECT_EQ(clock.CurrentPicture().devicePixelRatio(), 2.0) << "the control shows the drawing";
}

} // namespace
} // namespace kesto::view
