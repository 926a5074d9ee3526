// The wild rank's pictures: the indicator that names the hand's wild rank,
// the frames laid over played wild cards with the rank each stands for, and
// the seal that marks a wild card in the own hand.
#include "client/view/pictures/picture_table.h"
#include "client/view/art/art_families.h"
#include "client/view/art/art_style.h"

#include <array>

namespace kesto::art {

namespace {

using namespace colours;
namespace pictures = view::pictures;

const QColor kSealRed(186, 24, 30);
const QColor kSealRim(110, 10, 14);
const QString kWildWord = QStringLiteral("赖");

QString RankText(int rank) {
    static const std::array<const char*, 13> kLabels = {"3",  "4", "5", "6", "7", "8", "9",
                                                        "10", "J", "Q", "K", "A", "2"};
    return QString::fromLatin1(kLabels[std::size_t(rank - pictures::kWildPictureLowestRank)]);
}

// A rank written narrow enough for the index column ("10" condensed).
QFont RankFont(qreal pixelSize, int rank) {
    QFont font = CjkFont(pixelSize, true);
    if (rank == 10)
        font.setStretch(QFont::Condensed);
    return font;
}

// The seal: a red rounded square with the word in white and a gold rim.
void PaintSeal(QPainter& painter, const QRectF& box) {
    painter.setPen(QPen(kGold, 1.4));
    painter.setBrush(kSealRed);
    painter.drawRoundedRect(box, box.width() * 0.25, box.width() * 0.25);
    DrawWord(painter, box.adjusted(1, 1, -1, -1), kWildWord, CjkFont(box.width() * 0.78),
             QColor(255, 255, 255), kSealRim, 1.0);
}

QImage DrawIndicator(int rank, QSize size) {
    QImage image = Canvas(size.width(), size.height());
    QPainter painter(&image);
    Prepare(painter);
    const QRectF plate(1, 1, size.width() - 2, size.height() - 2);
    DrawGlossyPlate(painter, plate, 8, kWood, kGold);
    // The word on a seal at the top, the rank as a card face below it.
    const QRectF seal(plate.center().x() - 13, plate.top() + 4, 26, 24);
    PaintSeal(painter, seal);
    const QRectF card(plate.left() + 10, seal.bottom() + 4, plate.width() - 20,
                      plate.bottom() - seal.bottom() - 8);
    painter.setPen(QPen(kGoldDark, 1.2));
    painter.setBrush(kCream);
    painter.drawRoundedRect(card, 5, 5);
    DrawWord(painter, card, RankText(rank), RankFont(card.height() * 0.62, rank), kCardRed, kCream,
             0.0);
    return image;
}

// An open bracket along the card's left edge and a badge over its index:
// only the left strip of a played card stays in sight under the next one,
// so everything the frame says lies there.
QImage DrawFrame(int rank, QSize size) {
    QImage image = Canvas(size.width(), size.height());
    QPainter painter(&image);
    Prepare(painter);
    const qreal w = size.width(), h = size.height();
    const qreal strip = w * 0.2;
    QPainterPath bracket;
    bracket.moveTo(strip, 1.5);
    bracket.lineTo(6, 1.5);
    bracket.quadTo(1.5, 1.5, 1.5, 6);
    bracket.lineTo(1.5, h - 6);
    bracket.quadTo(1.5, h - 1.5, 6, h - 1.5);
    bracket.lineTo(strip, h - 1.5);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kSealRim, 4.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(bracket);
    painter.setPen(QPen(kGold, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(bracket);
    // The badge covers the card's own index with the rank it stands for.
    const QRectF badge(1, 1, strip - 1, h * 0.42);
    painter.setPen(QPen(kSealRim, 1.2));
    painter.setBrush(QColor(255, 226, 120));
    painter.drawRoundedRect(badge, 4, 4);
    const QRectF rankBox(badge.left(), badge.top() + 2, badge.width(), badge.height() * 0.52);
    DrawWord(painter, rankBox, RankText(rank), RankFont(rankBox.height() * 0.9, rank), kSealRed,
             QColor(255, 255, 255), 1.0);
    const QRectF seal(badge.left() + 2, rankBox.bottom() + 1, badge.width() - 4,
                      badge.bottom() - rankBox.bottom() - 3);
    PaintSeal(painter, seal);
    return image;
}

// The seal below the card's index, in the strip a card keeps in sight in
// the hand's overlapping row.
QImage DrawCornerMark(QSize size) {
    QImage image = Canvas(size.width(), size.height());
    QPainter painter(&image);
    Prepare(painter);
    const qreal side = size.width() * 0.2;
    PaintSeal(painter, QRectF(1.5, size.height() * 0.41, side, side * 1.05));
    return image;
}

int RankIn(int id, int first) {
    const int rank = id - first + pictures::kWildPictureLowestRank;
    return rank <= pictures::kWildPictureHighestRank ? rank : -1;
}

} // namespace

bool DrawWildPicture(int id, QSize size, ArtPicture* out) {
    if (id >= pictures::kWildIndicatorFirst) {
        if (const int rank = RankIn(id, pictures::kWildIndicatorFirst); rank > 0) {
            *out = Still(DrawIndicator(rank, size));
            return true;
        }
    }
    if (id >= pictures::kWildFrameFirst) {
        if (const int rank = RankIn(id, pictures::kWildFrameFirst); rank > 0) {
            *out = Still(DrawFrame(rank, size));
            return true;
        }
    }
    if (id == pictures::kWildCornerMark) {
        *out = Still(DrawCornerMark(size));
        return true;
    }
    return false;
}

} // namespace kesto::art
