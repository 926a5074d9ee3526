/*
 * Implements the shared drawing helpers: button colours by state, the lookup of an installed CJK
 * family and fonts built from it, outlined words, glossy plates, suit and star paths, and painter
 * setup. The only state kept between calls is the CJK family, which is looked up once and cached
 * for the life of the process. The path builders return geometry only. DrawWord and
 * DrawGlossyPlate paint, then restore the painter, so callers keep their own pen and brush
 * afterwards.
 */
#include "client/view/art/art_style.h"

#include <QFontDatabase>
#include <QLinearGradient>
#include <cmath>

namespace kesto::art {

// Hover multiplies brightness by 1.25 and Pressed divides it by 1.35. Normal, like any value
// outside the enum, falls through to the unchanged base.
QColor InState(const QColor& base, ButtonState state) {
    switch (state) {
    case ButtonState::Hover:
        return base.lighter(125);
    case ButtonState::Pressed:
        return base.darker(135);
    case ButtonState::Normal:
        break;
    }
    return base;
}

QString CjkFamily() {
    // The first listed family the font database reports wins, so the list order is the preference.
    // The lambda runs only on the first call, so fonts installed later are not seen.
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char* candidate : {"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Noto Sans SC"}) {
            if (installed.contains(QString::fromLatin1(candidate)))
                return QString::fromLatin1(candidate);
        }
        return QString();
    }();
    return family;
}

QFont CjkFont(qreal pixelSize, bool bold) {
    QFont font(CjkFamily());
    // Rounds to whole pixels and clamps to at least 1, because a pixel size of 0 or less is
    // invalid. For example, 0.4 becomes 1 and 13.6 becomes 14.
    font.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void DrawWord(QPainter& painter, const QRectF& box, const QString& word, const QFont& font,
              const QColor& fill, const QColor& outline, qreal outlineWidth, Qt::Alignment align) {
    QPainterPath path;
    const QFontMetricsF metrics(font);
    // The tight bounds measure the ink and are used for vertical centring. The advance width
    // places the word horizontally. Centred is the default, and AlignLeft wins if both AlignLeft
    // and AlignRight are set.
    const QRectF bounds = metrics.tightBoundingRect(word);
    const qreal width = metrics.horizontalAdvance(word);
    qreal x = box.left() + (box.width() - width) / 2;
    if (align & Qt::AlignLeft)
        x = box.left();
    else if (align & Qt::AlignRight)
        x = box.right() - width;
    // Centre on the ink, not on the line box, so CJK words sit in the middle.
    const qreal y = box.center().y() - bounds.center().y();
    path.addText(QPointF(x, y), font, word);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The outline is stroked first at twice the width. Half of that stroke lies inside the glyphs
    // and is covered by the fill drawn over it, leaving outlineWidth visible outside.
    if (outlineWidth > 0) {
        painter.setPen(QPen(outline, outlineWidth * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(path);
    painter.restore();
}

void DrawGlossyPlate(QPainter& painter, const QRectF& box, qreal radius, const QColor& base,
                     const QColor& rim) {
    painter.save();
    // The body shades from 35% lighter at the top, through the base at mid-height, to 40% darker
    // at the bottom.
    QLinearGradient body(box.topLeft(), box.bottomLeft());
    body.setColorAt(0.0, base.lighter(135));
    body.setColorAt(0.5, base);
    body.setColorAt(1.0, base.darker(140));
    painter.setPen(QPen(rim, 1.2));
    painter.setBrush(body);
    // Insetting by half the 1.2 rim width keeps the whole stroke inside box instead of clipped at
    // its edges.
    painter.drawRoundedRect(box.adjusted(0.6, 0.6, -0.6, -0.6), radius, radius);
    // The gloss covers the upper 48% of the plate, less 2.5 at each side and 2 at the top. For a
    // 40-high box it runs from 2 to 19.2 below the top.
    QRectF gloss = box.adjusted(2.5, 2, -2.5, -box.height() * 0.52);
    QLinearGradient shine(gloss.topLeft(), gloss.bottomLeft());
    shine.setColorAt(0.0, QColor(255, 255, 255, 150));
    shine.setColorAt(1.0, QColor(255, 255, 255, 20));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shine);
    painter.drawRoundedRect(gloss, radius * 0.7, radius * 0.7);
    painter.restore();
}

// Diamonds (0) and hearts (2) are red. Every other value, including out-of-range ones, counts as
// black.
bool SuitIsRed(int suit) {
    return suit == 0 || suit == 2;
}

QPainterPath SuitPath(int suit, const QRectF& box) {
    // Shapes drawn in a 100 x 100 unit box and scaled into place.
    QPainterPath path;
    // Any suit other than 0, 1 or 2 draws a spade.
    switch (suit) {
    case 0: // diamond
        path.moveTo(50, 0);
        path.quadTo(70, 30, 88, 50);
        path.quadTo(70, 70, 50, 100);
        path.quadTo(30, 70, 12, 50);
        path.quadTo(30, 30, 50, 0);
        break;
    case 1: // club
        path.addEllipse(QPointF(50, 27), 22, 22);
        path.addEllipse(QPointF(26, 58), 22, 22);
        path.addEllipse(QPointF(74, 58), 22, 22);
        path.addRect(40, 40, 20, 25);
        path.moveTo(50, 55);
        path.quadTo(52, 85, 70, 100);
        path.lineTo(30, 100);
        path.quadTo(48, 85, 50, 55);
        break;
    case 2: // heart
        path.moveTo(50, 100);
        path.cubicTo(20, 75, 0, 55, 2, 30);
        path.cubicTo(4, 8, 40, 0, 50, 25);
        path.cubicTo(60, 0, 96, 8, 98, 30);
        path.cubicTo(100, 55, 80, 75, 50, 100);
        break;
    default: // spade
        path.moveTo(50, 0);
        path.cubicTo(70, 25, 100, 40, 98, 62);
        path.cubicTo(96, 82, 66, 86, 53, 68);
        path.quadTo(55, 88, 72, 100);
        path.lineTo(28, 100);
        path.quadTo(45, 88, 47, 68);
        path.cubicTo(34, 86, 4, 82, 2, 62);
        path.cubicTo(0, 40, 30, 25, 50, 0);
        break;
    }
    // Winding fill makes the overlapping club circles, bar and stem fill as one solid shape
    // instead of leaving holes where they overlap. simplified() then merges them into a single
    // outline.
    path.setFillRule(Qt::WindingFill);
    // Translating then scaling maps a unit point (u, v) to (left + u*w/100, top + v*h/100). A 20 x
    // 30 box at (10, 5) puts the shape's centre (50, 50) at (20, 20).
    QTransform transform;
    transform.translate(box.left(), box.top());
    transform.scale(box.width() / 100.0, box.height() / 100.0);
    return transform.map(path).simplified();
}

QPainterPath SpikedPath(const QPointF& centre, qreal radiusX, qreal radiusY, qreal innerRatio,
                        int points, qreal turn) {
    QPainterPath path;
    // Corners are pi/points radians apart, so 2 x points of them make exactly one turn. With 5
    // points, each step is 36 degrees.
    for (int i = 0; i < points * 2; ++i) {
        const qreal angle = turn + i * M_PI / points;
        const qreal scale = (i % 2 == 0) ? 1.0 : innerRatio;
        const QPointF point(centre.x() + radiusX * scale * std::cos(angle),
                            centre.y() + radiusY * scale * std::sin(angle));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    // Closing joins the last inner corner back to the first outer one.
    path.closeSubpath();
    return path;
}

QPainterPath StarPath(const QRectF& box, qreal innerRatio) {
    // The radius is half the shorter side, so the star stays regular and centred in a non-square
    // box. The turn of -pi/2 puts the first spike straight up, because y grows downwards.
    const qreal outer = std::min(box.width(), box.height()) / 2;
    return SpikedPath(box.center(), outer, outer, innerRatio, 5, -M_PI / 2);
}

void Prepare(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

} // namespace kesto::art
