// What the art must show that a program can check: suit colours, the two
// jokers apart, hover lighter and pressed darker.
#include "client/view/pictures/picture_catalogue.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

using kesto::view::PictureCatalogue;

// Share of opaque pixels that are clearly red.
double RedShare(const QImage& image) {
    int red = 0, opaque = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) == 0)
                continue;
            ++opaque;
            if (qRed(pixel) > 150 && qGreen(pixel) < 90 && qBlue(pixel) < 90)
                ++red;
        }
    }
    return opaque == 0 ? 0 : double(red) / opaque;
}

double MeanLightness(const QImage& image) {
    double sum = 0;
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) == 0)
                continue;
            ++opaque;
            sum += QColor(pixel).lightnessF();
        }
    }
    return opaque == 0 ? 0 : sum / opaque;
}

QImage ImageOf(const PictureCatalogue& catalogue, int id) {
    return catalogue.Pixmap(id).toImage();
}

TEST(PictureCatalogueArt, HeartsAndDiamondsAreRedSpadesAndClubsAreNot) {
    PictureCatalogue catalogue;
    // Face index = rank + 16 x suit (diamonds, clubs, hearts, spades), and
    // the small set's 300 + 13 x suit + n.
    for (int rank = 3; rank <= 15; ++rank) {
        SCOPED_TRACE(rank);
        EXPECT_GT(RedShare(ImageOf(catalogue, rank + 0)), 0.02);
        EXPECT_GT(RedShare(ImageOf(catalogue, rank + 32)), 0.02);
        EXPECT_LT(RedShare(ImageOf(catalogue, rank + 16)), 0.002);
        EXPECT_LT(RedShare(ImageOf(catalogue, rank + 48)), 0.002);
    }
    EXPECT_GT(RedShare(ImageOf(catalogue, 301)), 0.02);
    EXPECT_LT(RedShare(ImageOf(catalogue, 340)), 0.002);
}

TEST(PictureCatalogueArt, TheJokersDifferAtAGlance) {
    PictureCatalogue catalogue;
    EXPECT_GT(RedShare(ImageOf(catalogue, 17)), 5 * RedShare(ImageOf(catalogue, 16)) + 0.02);
    EXPECT_GT(RedShare(ImageOf(catalogue, 354)), 5 * RedShare(ImageOf(catalogue, 353)) + 0.02);
}

struct StateCase {
    int normal;
    int hover;
    int pressed; // 0 when the family has no pressed picture
};

TEST(PictureCatalogueArt, HoverIsLighterAndPressedDarker) {
    const StateCase cases[] = {
        {150, 151, 400}, // send
        {154, 155, 409}, // start
        {168, 169, 408}, // exit
        {524, 525, 420}, // send, small set
        {178, 179, 0},   {750, 751, 0}, {170, 171, 0},
        {516, 518, 410}, {600, 601, 0}, {890, 891, 0},
    };
    PictureCatalogue catalogue;
    for (const StateCase& entry : cases) {
        SCOPED_TRACE(entry.normal);
        const double normal = MeanLightness(ImageOf(catalogue, entry.normal));
        EXPECT_GT(MeanLightness(ImageOf(catalogue, entry.hover)), normal);
        if (entry.pressed != 0) {
            EXPECT_LT(MeanLightness(ImageOf(catalogue, entry.pressed)), normal);
        }
    }
}

TEST(PictureCatalogueArt, TheTwoColourSetsDiffer) {
    PictureCatalogue catalogue;
    const QImage green = catalogue.NamedPixmap(QStringLiteral("table_green_large")).toImage();
    const QImage blue = catalogue.NamedPixmap(QStringLiteral("table_blue_large")).toImage();
    const QRgb g = green.pixel(512, 380), b = blue.pixel(512, 380);
    EXPECT_GT(qGreen(g), qBlue(g));
    EXPECT_GT(qBlue(b), qGreen(b));
    // Bid bubbles: 730 belongs to the green set, 738 to the blue one.
    const QImage greenBubble = ImageOf(catalogue, 730);
    const QImage blueBubble = ImageOf(catalogue, 738);
    const QPoint inside(90, 30);
    EXPECT_GT(qGreen(greenBubble.pixel(inside)), qBlue(greenBubble.pixel(inside)));
    EXPECT_GT(qBlue(blueBubble.pixel(inside)), qGreen(blueBubble.pixel(inside)));
}

} // namespace
