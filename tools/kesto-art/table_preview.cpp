/*
 * Paints a still preview of the game table from the GIFs of one folder and saves it as an image.
 * It loads the surface for the chosen colour and size, then draws numbered pictures at fixed
 * places given in unscaled table units. Preview loads each picture by key, scales positions and
 * explicit sizes, and remembers whether any load failed. Drawing carries on past failures, so
 * every missing picture is reported, and only at the end does a failure stop the file from being
 * written. A scale of at least 1 picks the large set, and below that many ids switch to other
 * numbers.
 */
#include "tools/kesto-art/table_preview.h"

#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <cstdio>

namespace kesto::art {

namespace {

class Preview {
public:
    Preview(const QString& folder, double scale) : folder_(folder), scale_(scale) {}

    bool ok() const { return ok_; }

    // A picture that is missing or unreadable is reported and marks the preview failed, but the
    // null image is still returned so drawing goes on.
    QImage Load(const QString& key) {
        QImageReader reader(folder_ + QLatin1Char('/') + key + QStringLiteral(".gif"));
        QImage image = reader.read();
        if (image.isNull()) {
            std::fprintf(stderr, "kesto-art: preview misses %s\n", qPrintable(key));
            ok_ = false;
        }
        return image;
    }

    // Draws a picture at a table place (unscaled pixels); a size of 0 keeps
    // the picture's own size, as elements without stretching do.
    void Put(QPainter& painter, int id, double left, double top, double width = 0,
             double height = 0) {
        // The position is always scaled, but a size only when given: a size of 0 draws the image
        // at its file size even at a scale below 1.
        const QImage image = Load(QString::number(id));
        const QSizeF size =
            width > 0 ? QSizeF(width * scale_, height * scale_) : QSizeF(image.size());
        painter.drawImage(QRectF(QPointF(left * scale_, top * scale_), size), image);
    }

private:
    QString folder_;
    double scale_;
    bool ok_ = true;
};

} // namespace

bool WriteTablePreview(const QString& previewPath, const QString& folder, double scale,
                       bool blueSet) {
    const bool large = scale >= 1.0;
    Preview preview(folder, scale);
    const QString surface = QStringLiteral("table_%1_%2")
                                .arg(blueSet ? QStringLiteral("blue") : QStringLiteral("green"),
                                     large ? QStringLiteral("large") : QStringLiteral("small"));
    // A failed surface load gives a null image and stops the preview here, before any painting.
    QImage table = preview.Load(surface).convertToFormat(QImage::Format_RGB32);
    if (table.isNull())
        return false;
    QPainter painter(&table);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    // Seats: portraits, ready marks, stacks of the other three.
    preview.Put(painter, 240 + 3, 10, 666, 85, 90);
    preview.Put(painter, 240 + 12, 7, 15, 70, 62);
    preview.Put(painter, 240 + 5, 347, 15, 70, 62);
    preview.Put(painter, 240 + 17, 694, 15, 70, 62);
    preview.Put(painter, 281, 900, 280);
    preview.Put(painter, large ? 360 : 380, 5, 240);
    preview.Put(painter, large ? 630 : 610, 432, 85);
    preview.Put(painter, large ? 445 : 437, 885, 240);

    // The local hand: 15 cards centred on x 500, each 0.22 of a card further.
    const int faces[] = {3, 19, 36, 52, 7, 25, 41, 11, 28, 44, 14, 63, 47, 16, 17};
    const int count = 15;
    for (int k = 0; k < count; ++k) {
        const int face = faces[k];
        int id = face;
        if (!large) {
            // The small set maps a face to 300 + 13×suit + rank, with ranks above 13 reduced by 13
            // and faces 16 and 17 mapped on their own: face 36 gives 300 + 26 + 4 = 330, and face
            // 63 gives 300 + 39 + 2 = 341.
            const int suit = face / 16, rank = face % 16;
            id = face == 16   ? 353
                 : face == 17 ? 354
                              : 300 + 13 * suit + (rank <= 13 ? rank : rank - 13);
        }
        // With 15 cards the first left edge is 500 − 2.04×90 = 316.4 and each next is 19.8
        // further, so the row spans 316.4 to 683.6 around 500. Cards 4 and 5 sit 24 higher.
        const double left = 500 - (0.11 * count + 0.39) * 90 + 0.22 * k * 90;
        preview.Put(painter, id, left, k == 4 || k == 5 ? 541 : 565, 90, 120);
    }
    // A play of the left seat, the bottom cards, the clock and the banker.
    for (int j = 0; j < 5; ++j)
        preview.Put(painter, large ? 35 + 5 + j : 300 + 26 + 5 + j, 150 + 0.22 * j * 80, 250, 80,
                    108);
    preview.Put(painter, 18, 415, 305, 82, 108);
    preview.Put(painter, 18, 497, 305, 82, 108);
    preview.Put(painter, 198, 800, 550);
    preview.Put(painter, 196, 130, 527);
    preview.Put(painter, blueSet ? 869 : 861, 450, 130);
    preview.Put(painter, blueSet ? 741 : 733, 760, 355);
    preview.Put(painter, 852 + (blueSet ? 4 : 0), 20, 160);
    preview.Put(painter, 810, 560, 180);

    // Buttons: play row, round buttons, phrase and warehouse buttons.
    const int play[] = {178, 181, 184};
    for (int j = 0; j < 3; ++j)
        preview.Put(painter, large ? play[j] : play[j] + 300, 400 + j * 1.3 * 69, 470);
    preview.Put(painter, large ? 150 : 524, 570, 730);
    for (int i = 1; i <= 8; ++i) {
        // The eight entries are 2, 6, 8, 10 and so on up to 18, placed 64 apart in the large set
        // and 51 apart in the small.
        const int entry = i == 1 ? 2 : i == 2 ? 6 : 2 * i + 2;
        preview.Put(painter, large ? 150 + entry : 281 + entry, 648 + (i - 1) * (large ? 64 : 51),
                    706);
    }
    preview.Put(painter, large ? 516 : 520, 576, 681);
    preview.Put(painter, large ? 517 : 521, 636, 681);
    preview.Put(painter, 600, 690, 666);
    preview.Put(painter, 840, 8, 608);
    preview.Put(painter, 841, 8, 568);
    painter.end();
    // One missing picture fails the whole preview, and nothing is written.
    if (!preview.ok())
        return false;
    if (!table.save(previewPath)) {
        std::fprintf(stderr, "kesto-art: cannot write %s\n", qPrintable(previewPath));
        return false;
    }
    return true;
}

} // namespace kesto::art
