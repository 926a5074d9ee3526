#include "client/view/art/art_icon.h"

#include "client/view/art/art_style.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace kesto::art {

namespace {

using namespace colours;

const QColor kBackRedLight(176, 34, 44);
const QColor kBackRedDark(112, 16, 28);
const QColor kCardEdge(96, 90, 82);
const QColor kStarSmall(222, 146, 16);

// The sizes below which a detail is left out: it would be a smear of a
// pixel or two that muddies what is around it.
constexpr int kLatticeFrom = 48;
constexpr int kPipsFrom = 48;
constexpr int kShadowFrom = 32;
constexpr int kBackBorderFrom = 24;
constexpr int kStarRimFrom = 32;

// Everything is laid out as fractions of the side, so the drawing is the
// same at every size; only stroke widths have a floor of device pixels.
struct Icon {
    QPainter& painter;
    qreal side;

    qreal At(qreal fraction) const { return fraction * side; }
    qreal Stroke(qreal fraction, qreal floorPixels) const {
        return std::max(floorPixels, fraction * side);
    }
};

// The card in its own upright frame, centred on the origin.
QRectF CardBox(const Icon& icon) {
    const qreal width = icon.At(0.42), height = icon.At(0.58);
    return QRectF(-width / 2, -height / 2, width, height);
}

qreal CardRadius(const Icon& icon) {
    return icon.At(0.05);
}

// Moves the painter into the frame of a card turned `degrees` about the
// fan's pivot, below the middle of the badge.
void EnterCard(const Icon& icon, qreal degrees) {
    const QPointF pivot(icon.At(0.5), icon.At(0.92));
    icon.painter.translate(pivot);
    icon.painter.rotate(degrees);
    icon.painter.translate(0, icon.At(0.50) - pivot.y());
}

void PaintBadge(const Icon& icon) {
    QPainter& painter = icon.painter;
    // Whole pixels for the rim and the margin outside it, so the rim lies
    // on the pixel grid and stays crisp at the small sizes.
    const qreal rimWidth = std::max(1.0, std::round(icon.At(0.035)));
    const qreal inset = std::floor(icon.At(0.012)) + rimWidth / 2;
    const QRectF badge(inset, inset, icon.side - 2 * inset, icon.side - 2 * inset);
    const qreal radius = icon.At(0.22);
    QRadialGradient felt(QPointF(icon.At(0.5), icon.At(0.36)), icon.At(0.78));
    felt.setColorAt(0.0, kFeltGreen.lighter(150));
    felt.setColorAt(0.55, kFeltGreen);
    felt.setColorAt(1.0, kFeltGreen.darker(170));
    painter.setPen(QPen(kGold, rimWidth));
    painter.setBrush(felt);
    painter.drawRoundedRect(badge, radius, radius);
    if (icon.side >= kLatticeFrom) {
        // A dark line inside the gold one, so the rim reads as a raised edge.
        const qreal inner = rimWidth / 2 + icon.Stroke(0.006, 0.5);
        painter.setPen(QPen(kGoldDark, icon.Stroke(0.008, 0.5)));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(badge.adjusted(inner, inner, -inner, -inner), radius - inner,
                                radius - inner);
    }
}

void PaintShadow(const Icon& icon) {
    if (icon.side < kShadowFrom)
        return;
    const QRectF box = CardBox(icon).translated(icon.At(0.015), icon.At(0.02));
    icon.painter.setPen(Qt::NoPen);
    icon.painter.setBrush(QColor(0, 0, 0, 70));
    icon.painter.drawRoundedRect(box, CardRadius(icon), CardRadius(icon));
}

void PaintBack(const Icon& icon) {
    QPainter& painter = icon.painter;
    const QRectF box = CardBox(icon);
    const qreal radius = CardRadius(icon);
    painter.setPen(QPen(kCardEdge, icon.Stroke(0.006, 0.6)));
    painter.setBrush(icon.side >= kBackBorderFrom ? kCream : kBackRedLight);
    painter.drawRoundedRect(box, radius, radius);
    if (icon.side < kBackBorderFrom)
        return;
    const qreal margin = icon.At(0.028);
    const QRectF field = box.adjusted(margin, margin, -margin, -margin);
    QLinearGradient red(field.topLeft(), field.bottomRight());
    red.setColorAt(0.0, kBackRedLight);
    red.setColorAt(1.0, kBackRedDark);
    painter.setPen(Qt::NoPen);
    painter.setBrush(red);
    painter.drawRoundedRect(field, radius * 0.6, radius * 0.6);
    if (icon.side < kLatticeFrom)
        return;
    // The gold lattice of the table's card backs, clipped to the red field.
    painter.save();
    painter.setClipRect(field);
    painter.setPen(QPen(QColor(236, 188, 76, 150), icon.Stroke(0.005, 0.6)));
    const qreal step = field.width() / 5.0;
    for (qreal d = -field.height(); d < field.width() + field.height(); d += step) {
        painter.drawLine(QPointF(field.left() + d, field.top()),
                         QPointF(field.left() + d - field.height(), field.bottom()));
        painter.drawLine(QPointF(field.left() + d - field.height(), field.top()),
                         QPointF(field.left() + d, field.bottom()));
    }
    painter.restore();
}

// A heart pip under the card's top-left corner; the caller turns the card
// half round for the other corner.
void PaintCornerPip(const Icon& icon) {
    const QRectF box = CardBox(icon);
    const qreal pip = icon.At(0.07);
    const QRectF pipBox(box.left() + icon.At(0.03), box.top() + icon.At(0.03), pip, pip * 0.95);
    icon.painter.setPen(Qt::NoPen);
    icon.painter.setBrush(kCardRed);
    icon.painter.drawPath(SuitPath(2, pipBox));
}

void PaintFace(const Icon& icon) {
    QPainter& painter = icon.painter;
    const QRectF box = CardBox(icon);
    const qreal radius = CardRadius(icon);
    QLinearGradient paper(box.topLeft(), box.bottomRight());
    paper.setColorAt(0.0, QColor(255, 255, 252));
    paper.setColorAt(1.0, QColor(238, 232, 214));
    painter.setPen(QPen(kCardEdge, icon.Stroke(0.006, 0.6)));
    painter.setBrush(paper);
    painter.drawRoundedRect(box, radius, radius);
    if (icon.side >= kPipsFrom) {
        PaintCornerPip(icon);
        painter.save();
        painter.rotate(180);
        PaintCornerPip(icon);
        painter.restore();
    }
    // The wild card's star: gold with a dark rim; below the size where the
    // rim has room it is a deeper gold instead, which still stands out from
    // the cream paper.
    const qreal starSide = icon.At(icon.side < kStarRimFrom ? 0.38 : 0.33);
    const QRectF starBox(-starSide / 2, -starSide / 2 + icon.At(0.01), starSide, starSide);
    const QPainterPath star = StarPath(starBox, 0.46);
    QRadialGradient gold(starBox.center() - QPointF(0, starSide * 0.15), starSide * 0.6);
    gold.setColorAt(0.0, QColor(255, 236, 150));
    gold.setColorAt(0.6, kGold);
    gold.setColorAt(1.0, QColor(214, 150, 40));
    if (icon.side < kStarRimFrom) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(kStarSmall);
    } else {
        painter.setPen(
            QPen(kGoldDark, icon.Stroke(0.012, 0.8), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(gold);
    }
    painter.drawPath(star);
}

} // namespace

QImage DrawAppIcon(int side) {
    if (side < kIconSmallestSide || side > kIconLargestSide)
        return QImage();
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    Prepare(painter);
    const Icon icon{painter, qreal(side)};
    PaintBadge(icon);
    // The fan: the back turned left, the wild card turned right over it.
    constexpr qreal kFan = 16.0;
    for (const qreal degrees : {-kFan, kFan}) {
        painter.save();
        EnterCard(icon, degrees);
        PaintShadow(icon);
        if (degrees < 0)
            PaintBack(icon);
        else
            PaintFace(icon);
        painter.restore();
    }
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace kesto::art
