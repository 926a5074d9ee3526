// Ready marks, multiplier stamps, the value plates and the bar.
#include "client/view/art/art_families.h"
#include "client/view/art/art_style.h"

#include <array>
#include <cmath>

namespace kesto::art {

namespace {

using namespace colours;

// Ready marks by coin tier: bronze, silver, gold plaques reading "准备".
QImage DrawReadyMark(int tier, QSize size) {
    // Indexed by tier 0..2 (bronze, silver, gold); DrawMarkPicture passes id − 280, so only ids
    // 280..282 reach here.
    static const std::array<QColor, 3> kMetals = {QColor(196, 120, 64), QColor(186, 192, 204),
                                                  QColor(240, 196, 70)};
    static const std::array<QColor, 3> kRims = {QColor(96, 50, 20), QColor(80, 86, 100),
                                                QColor(140, 90, 10)};
    QImage image = Canvas(size.width(), size.height());
    QPainter painter(&image);
    Prepare(painter);
    const QRectF plate(1, 1, size.width() - 2, size.height() - 2);
    // A radius of half the plate height gives a pill with fully round ends.
    DrawGlossyPlate(painter, plate, plate.height() / 2, kMetals[std::size_t(tier)],
                    kRims[std::size_t(tier)]);
    // A tick in a circle on the left, the word on the right.
    const QRectF badge(plate.left() + 3, plate.top() + 3, plate.height() - 6, plate.height() - 6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 150, 60));
    painter.drawEllipse(badge);
    QPainterPath tick;
    // The tick's points are fractions of the badge, so it scales with the plate height: a short
    // stroke down to the low point, then a longer one up to the right.
    tick.moveTo(badge.left() + badge.width() * 0.25, badge.top() + badge.height() * 0.52);
    tick.lineTo(badge.left() + badge.width() * 0.45, badge.top() + badge.height() * 0.72);
    tick.lineTo(badge.left() + badge.width() * 0.78, badge.top() + badge.height() * 0.3);
    painter.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick);
    // The word fills what is left right of the badge: at 120x40 the plate is 118x38, the 32-wide
    // badge ends at x 36, the word box starts at 38 and is 119 − 36 − 6 = 77 wide, and the font is
    // 23.56.
    const QRectF word(badge.right() + 2, plate.top(), plate.right() - badge.right() - 6,
                      plate.height());
    DrawWord(painter, word, QStringLiteral("准备"), CjkFont(plate.height() * 0.62),
             kRims[std::size_t(tier)].darker(140), QColor(255, 255, 255, 230), 1.2);
    return image;
}

// Multiplier stamps: an ink stamp, slightly turned, with a double frame.
QImage DrawStamp(const QString& big, const QString& small, const QColor& ink, QSize size) {
    QImage image = Canvas(size.width(), size.height());
    QPainter painter(&image);
    Prepare(painter);
    // Moving the origin to the centre before rotating turns the stamp 8 degrees about its own
    // middle; every rectangle after this is in those centred coordinates.
    painter.translate(size.width() / 2.0, size.height() / 2.0);
    painter.rotate(-8);
    // At 100x80 the outer frame is 84x60 around the centre; the thinner second frame runs 6 inside
    // it.
    const QRectF outer(-size.width() / 2.0 + 8, -size.height() / 2.0 + 10, size.width() - 16,
                       size.height() - 20);
    painter.setBrush(QColor(255, 250, 235));
    painter.setPen(QPen(ink, 4));
    painter.drawRoundedRect(outer, 10, 10);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ink, 1.5));
    painter.drawRoundedRect(outer.adjusted(6, 6, -6, -6), 6, 6);
    // The large word takes 62% of the frame height from 6 below its top; the small line takes 30%
    // from 4 above the large box's bottom, so the boxes overlap: at a 60-high frame they are 37.2
    // and 18 high, with fonts of 33 and 12.
    const QRectF bigBox(outer.left(), outer.top() + 6, outer.width(), outer.height() * 0.62);
    DrawWord(painter, bigBox, big, CjkFont(outer.height() * 0.55), ink, QColor(255, 255, 255), 1.0);
    const QRectF smallBox(outer.left(), bigBox.bottom() - 4, outer.width(), outer.height() * 0.3);
    DrawWord(painter, smallBox, small, CjkFont(outer.height() * 0.2), ink, ink, 0.0);
    return image;
}

QImage DrawPlate(const QString& word, QSize size) {
    QImage image = Canvas(size.width(), size.height());
    QPainter painter(&image);
    Prepare(painter);
    const QRectF plate(1, 1, size.width() - 2, size.height() - 2);
    painter.setPen(QPen(kGold, 1.5));
    QLinearGradient wood(plate.topLeft(), plate.bottomLeft());
    wood.setColorAt(0.0, kWood.lighter(130));
    wood.setColorAt(1.0, kWoodDark);
    painter.setBrush(wood);
    painter.drawRoundedRect(plate, 6, 6);
    painter.setPen(QPen(QColor(236, 188, 76, 120), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(plate.adjusted(3, 3, -3, -3), 4, 4);
    // The word sits on the left; the table writes the value beside it.
    const QRectF wordBox(plate.left() + 4, plate.top(), plate.width() * 0.42, plate.height());
    // The font is 40% of the plate height unless the box width over 2.2 is smaller: at 200x40 the
    // box is 83.16 wide and the font 15.2; at 80x40 the box is 32.76 and the font drops to 14.89.
    DrawWord(painter, wordBox, word, CjkFont(std::min(plate.height() * 0.4, wordBox.width() / 2.2)),
             kGold, kWoodDark, 1.0);
    return image;
}

QImage DrawTaskPlate(QSize size) {
    QImage image = Canvas(size.width(), size.height());
    QPainter painter(&image);
    Prepare(painter);
    const QRectF plate(1, 1, size.width() - 2, size.height() - 2);
    painter.setPen(QPen(kGold, 1.5));
    painter.setBrush(QColor(70, 30, 90));
    painter.drawRoundedRect(plate, 8, 8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kGold);
    // The star is a fixed 18 pixels at the top-left corner whatever the plate size.
    painter.drawPath(StarPath(QRectF(plate.left() + 6, plate.top() + 6, 18, 18)));
    // The upper word sits in the top 70% of the plate, shifted 14 right; the lower one starts at
    // 45% of the height, so the two boxes overlap.
    DrawWord(painter, plate.adjusted(14, 0, 0, -plate.height() * 0.3), QStringLiteral("底牌"),
             CjkFont(plate.height() * 0.3), kGold, QColor(40, 10, 50), 1.0);
    DrawWord(painter, plate.adjusted(4, plate.height() * 0.45, -4, -4), QStringLiteral("任务"),
             CjkFont(plate.height() * 0.26), QColor(255, 255, 255), QColor(40, 10, 50), 1.0);
    return image;
}

QImage DrawBar(QSize size) {
    QImage image = Canvas(size.width(), size.height());
    QPainter painter(&image);
    Prepare(painter);
    const QRectF bar(1, 1, size.width() - 2, size.height() - 2);
    QLinearGradient fill(bar.topLeft(), bar.bottomLeft());
    fill.setColorAt(0.0, QColor(60, 40, 24));
    fill.setColorAt(0.5, QColor(34, 22, 12));
    fill.setColorAt(1.0, QColor(60, 40, 24));
    painter.setPen(QPen(kGold, 1.5));
    painter.setBrush(fill);
    // A radius of half the height rounds both ends fully; the faint centre line stops 18 pixels
    // short of each end.
    painter.drawRoundedRect(bar, bar.height() / 2, bar.height() / 2);
    painter.setPen(QPen(QColor(236, 188, 76, 90), 1));
    painter.drawLine(QPointF(bar.left() + 18, bar.center().y()),
                     QPointF(bar.right() - 18, bar.center().y()));
    return image;
}

} // namespace

bool DrawMarkPicture(int id, QSize size, ArtPicture* out) {
    // The id ranges are disjoint, so the order of checks does not matter; an id in none of them
    // returns false and leaves out untouched.
    if (id >= 280 && id <= 282) {
        *out = Still(DrawReadyMark(id - 280, size));
        return true;
    }
    if (id >= 810 && id <= 819) {
        // 810..813 red x2..x8, 814..817 gold x2..x8, 818/819 the cap stamp.
        const QColor red(196, 30, 36);
        const QColor gold(190, 130, 10);
        // 818 is inked red and 819 gold, the same two inks as the multipliers.
        if (id >= 818) {
            *out = Still(DrawStamp(QStringLiteral("封顶"), QStringLiteral("CAP"),
                                   id == 818 ? red : gold, size));
        } else {
            // The value cycles every four ids: 810 gives 2·(0+1) = 2, 813 gives 8, and 814 starts
            // again at 2 in gold.
            const int value = 2 * ((id - 810) % 4 + 1);
            *out = Still(DrawStamp(QStringLiteral("×%1").arg(value), QStringLiteral("加倍"),
                                   id < 814 ? red : gold, size));
        }
        return true;
    }
    if (id == 840 || id == 841) {
        *out = Still(DrawPlate(id == 840 ? QStringLiteral("倍数") : QStringLiteral("底分"), size));
        return true;
    }
    if (id == 842) {
        *out = Still(DrawTaskPlate(size));
        return true;
    }
    if (id == 876) {
        *out = Still(DrawBar(size));
        return true;
    }
    return false;
}

} // namespace kesto::art
