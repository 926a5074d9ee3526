// The catalogue drawn at 2x against its 1x self: the same content with twice
// the detail, not a scaled copy. Also the sizes at other densities, what the
// drawing calls refuse, and that the in-memory GIF reads back.
#include "client/view/pictures/picture_table.h"
#include "tests/unit/client/view/pictures/gif_reader.h"
#include "client/view/art/art_catalogue.h"
#include "client/view/art/gif_writer.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <string>

namespace {

using kesto::art::ArtPicture;
namespace names = kesto::view::pictures;

// One picture of the table, by id or (with id 0) by name. A grained picture
// is mostly a dithered texture whose grain is laid per device pixel, so how
// far it lies from an enlarged copy says little; its sharpness still does.
struct Sample {
    const char* what;
    int id;
    std::string_view name;
    bool grained = false;
};

const Sample kSamples[] = {
    {"card face 3 of diamonds", 3, {}},
    {"card back", 18, {}},
    {"portrait", 240, {}},
    {"round button with its word", 150, {}},
    {"table background", 0, names::kTableGreenSmall, true},
    {"turn clock, first frame", 198, {}},
    {"bid bubble with its word", 730, {}},
    {"frame edge with its gold line", 0, names::kFrameLeft},
};

void PrintTo(const Sample& sample, std::ostream* out) {
    *out << sample.what;
}

bool Draw(const Sample& sample, double density, ArtPicture* out) {
    return sample.id != 0 ? kesto::art::DrawNumberedAt(sample.id, density, out)
                          : kesto::art::DrawNamedAt(sample.name, density, out);
}

QImage FirstFrameAt(const Sample& sample, double density) {
    ArtPicture picture;
    EXPECT_TRUE(Draw(sample, density, &picture)) << sample.what << " at " << density;
    if (picture.frames.empty())
        return QImage();
    QImage image =
        picture.frames.front().image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1);
    return image;
}

// Each pixel the mean of the 2 x 2 device pixels it covers (premultiplied,
// so a half-covered edge averages as it would on the screen).
QImage HalveByAveraging(const QImage& image) {
    QImage half(image.width() / 2, image.height() / 2, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < half.height(); ++y) {
        for (int x = 0; x < half.width(); ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    const QRgb p = image.pixel(2 * x + dx, 2 * y + dy);
                    sum[0] += qRed(p), sum[1] += qGreen(p), sum[2] += qBlue(p), sum[3] += qAlpha(p);
                }
            }
            half.setPixel(
                x, y,
                qRgba((sum[0] + 2) / 4, (sum[1] + 2) / 4, (sum[2] + 2) / 4, (sum[3] + 2) / 4));
        }
    }
    return half;
}

// Each pixel repeated 2 x 2 times: what a picture enlarged without
// interpolation looks like.
QImage Doubled(const QImage& image) {
    return image.scaled(image.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// Mean absolute difference per channel (alpha included), 0..255.
double MeanDifference(const QImage& a, const QImage& b) {
    EXPECT_EQ(a.size(), b.size());
    if (a.size() != b.size() || a.isNull())
        return 255;
    double total = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            total += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                     std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
        }
    }
    return total / (4.0 * a.width() * a.height());
}

// How sharp a picture is: the mean squared difference between neighbours.
// An edge spread over two pixels by interpolation keeps its total step but
// halves each step, so its square sum halves; a truly drawn edge stays sharp.
double EdgeEnergy(const QImage& image) {
    double total = 0;
    auto channelSteps = [](QRgb p, QRgb q) {
        const int r = qRed(p) - qRed(q), g = qGreen(p) - qGreen(q), b = qBlue(p) - qBlue(q),
                  a = qAlpha(p) - qAlpha(q);
        return double(r * r + g * g + b * b + a * a);
    };
    for (int y = 0; y + 1 < image.height(); ++y) {
        for (int x = 0; x + 1 < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            total +=
                channelSteps(p, image.pixel(x + 1, y)) + channelSteps(p, image.pixel(x, y + 1));
        }
    }
    return total / (double(image.width()) * image.height());
}

class TwiceTheDensity : public ::testing::TestWithParam<Sample> {};

TEST_P(TwiceTheDensity, SameContentTwiceTheDetailNotAScaledCopy) {
    const Sample& sample = GetParam();
    const QImage once = FirstFrameAt(sample, 1.0);
    const QImage twice = FirstFrameAt(sample, 2.0);
    ASSERT_FALSE(once.isNull());
    ASSERT_EQ(twice.size(), once.size() * 2) << sample.what;

    // Same content: seen at 1x, the 2x picture is the 1x picture but for the
    // antialiased fringe of its edges and words, whose coverage is measured
    // on a finer grid. Fringes are a small share of the pixels, so the mean
    // stays within a few levels (the most, about 4, on the card back, whose
    // lattice is thinner than a pixel at 1x and drawn by Qt's thin-line
    // path there). It must also stay well below what moving the 1x picture
    // by one design pixel costs, or the comparison could not tell a
    // misplaced drawing from a faithful one.
    const double sameContent = MeanDifference(HalveByAveraging(twice), once);
    const double movedByOne = MeanDifference(once.copy(1, 0, once.width(), once.height()), once);
    EXPECT_LT(sameContent, 5.0) << sample.what;
    EXPECT_LT(sameContent, 0.7 * movedByOne) << sample.what;

    // Not a scaled copy. Enlarged smoothly, the 1x picture has soft edges:
    // each step spread over two pixels, so its edge energy is about half or
    // less of a true drawing's.
    const QImage enlarged =
        once.scaled(twice.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_GT(EdgeEnergy(twice), 2.0 * EdgeEnergy(enlarged)) << sample.what;
    // Enlarged without interpolation, every 2 x 2 block would be one colour;
    // a true drawing has detail inside the design pixels.
    EXPECT_GT(MeanDifference(twice, Doubled(HalveByAveraging(twice))), 0.3) << sample.what;
    // And the smooth enlargement lies clearly further from the 2x picture
    // than the 2x picture lies from 1x once reduced.
    if (!sample.grained) {
        EXPECT_GT(MeanDifference(enlarged, twice), 1.5 * sameContent) << sample.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, TwiceTheDensity, ::testing::ValuesIn(kSamples),
                         [](const ::testing::TestParamInfo<Sample>& info) {
                             std::string name = info.param.id != 0 ? std::to_string(info.param.id)
                                                                   : std::string(info.param.name);
                             for (char& c : name) {
                                 if (c == '_')
                                     c = 'X';
                             }
                             return "Picture" + name;
                         });

TEST(ArtDensity, EveryFrameHasTheRoundedDeviceSizeAndCarriesItsDensity) {
    struct Case {
        int id;
        double density;
        QSize device;
    };
    // The card back is 78 x 103, the card face 92 x 122, the clock 62 x 58.
    const Case cases[] = {
        {18, 1.5, {117, 155}}, {3, 1.5, {138, 183}}, {3, 2.6, {239, 317}},
        {3, 0.96, {88, 117}},  {198, 1.3, {81, 75}}, {18, 0.25, {20, 26}},
    };
    for (const Case& c : cases) {
        ArtPicture picture;
        ASSERT_TRUE(kesto::art::DrawNumberedAt(c.id, c.density, &picture))
            << c.id << " at " << c.density;
        ASSERT_FALSE(picture.frames.empty());
        for (const auto& frame : picture.frames) {
            EXPECT_EQ(frame.image.size(), c.device) << c.id << " at " << c.density;
            EXPECT_DOUBLE_EQ(frame.image.devicePixelRatio(), c.density);
        }
    }
    ArtPicture named;
    ASSERT_TRUE(kesto::art::DrawNamedAt(names::kTip, 1.5, &named)); // 115 x 26
    EXPECT_EQ(named.frames.front().image.size(), QSize(173, 39));
}

TEST(ArtDensity, AnimationKeepsItsFramesAndDelaysAtEveryDensity) {
    ArtPicture once, twice;
    ASSERT_TRUE(kesto::art::DrawNumberedAt(198, 1.0, &once));
    ASSERT_TRUE(kesto::art::DrawNumberedAt(198, 2.0, &twice));
    ASSERT_TRUE(once.Animated());
    ASSERT_EQ(twice.frames.size(), once.frames.size());
    EXPECT_EQ(twice.loops, once.loops);
    for (std::size_t i = 0; i < once.frames.size(); ++i)
        EXPECT_EQ(twice.frames[i].delayMs, once.frames[i].delayMs);
}

TEST(ArtDensity, UnknownPicturesAndAbsurdDensitiesAreRefused) {
    ArtPicture picture;
    // 180 is a gap the table keeps on purpose; 0 and 5000 were never ids.
    for (int id : {0, -3, 180, 5000})
        EXPECT_FALSE(kesto::art::DrawNumberedAt(id, 1.0, &picture)) << id;
    EXPECT_FALSE(kesto::art::DrawNamedAt("no_such_picture", 1.0, &picture));
    EXPECT_FALSE(kesto::art::DrawNamedAt("", 2.0, &picture));
    const double absurd[] = {0.0,
                             0.24,
                             -1.0,
                             8.01,
                             1e9,
                             std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity()};
    for (double density : absurd) {
        EXPECT_FALSE(kesto::art::DrawNumberedAt(3, density, &picture)) << density;
        EXPECT_FALSE(kesto::art::DrawNamedAt(names::kTip, density, &picture)) << density;
    }
    EXPECT_TRUE(picture.frames.empty());
}

TEST(ArtDensity, DrawingAtADensityLeavesTheNextDrawingAtDesignSize) {
    ArtPicture twice, plain;
    ASSERT_TRUE(kesto::art::DrawNumberedAt(3, 2.0, &twice));
    ASSERT_TRUE(kesto::art::DrawNumbered(3, QSize(92, 122), &plain));
    EXPECT_EQ(plain.frames.front().image.size(), QSize(92, 122));
    EXPECT_DOUBLE_EQ(plain.frames.front().image.devicePixelRatio(), 1.0);
}

TEST(ArtDensity, EncodedGifReadsBackAtTheDeviceSizeAndMatchesTheWrittenFile) {
    ArtPicture clock;
    ASSERT_TRUE(kesto::art::DrawNumberedAt(198, 2.0, &clock));
    QByteArray bytes;
    QString error;
    ASSERT_TRUE(kesto::art::EncodeGif(clock, &bytes, &error)) << error.toStdString();
    const GifFacts facts = ReadGifFacts(bytes);
    ASSERT_TRUE(facts.readable);
    EXPECT_EQ(facts.width, 124);
    EXPECT_EQ(facts.height, 116);
    EXPECT_EQ(facts.frames, int(clock.frames.size()));
    EXPECT_EQ(facts.loopsForever, clock.loops == 0);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("clock.gif"));
    ASSERT_TRUE(kesto::art::WriteGif(clock, path, &error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);

    EXPECT_FALSE(kesto::art::EncodeGif(ArtPicture{}, &bytes, &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
