// Framed black panels and the small tool icons.
#include "client/view/art/art_families.h"
#include "client/view/art/art_style.h"

#include <array>
#include <cmath>

namespace kesto::art {

namespace {

using namespace colours;

// Every dimension here is fixed in design pixels (rim widths, insets, radii, studs), so only the
// panel's extent follows the requested size.
QImage DrawBlackPanel(QSize size) {
    QImage image = Canvas(size.width(), size.height());
    QPainter painter(&image);
    Prepare(painter);
    const QRectF outer(1, 1, size.width() - 2, size.height() - 2);
    QLinearGradient fill(outer.topLeft(), outer.bottomLeft());
    fill.setColorAt(0.0, kPanelBlack.lighter(160));
    // The lighter colour fades into the base within the top 15%, giving a bright band along the
    // top edge before the long fade to the darker bottom.
    fill.setColorAt(0.15, kPanelBlack);
    fill.setColorAt(1.0, kPanelBlack.darker(130));
    painter.setPen(QPen(kGoldDark, 2.5));
    painter.setBrush(fill);
    painter.drawRoundedRect(outer, 10, 10);
    painter.setPen(QPen(kGold, 1));
    painter.setBrush(Qt::NoBrush);
    // The inner outline is 4 pixels in from the outer one, and its radius of 7 against 10 keeps
    // the two curves close to parallel at the corners.
    painter.drawRoundedRect(outer.adjusted(4, 4, -4, -4), 7, 7);
    // Corner studs.
    painter.setPen(Qt::NoPen);
    painter.setBrush(kGold);
    // Each stud sits 9 pixels in from its corner along both axes, with radius 2.2.
    for (const QPointF& corner :
         {outer.topLeft() + QPointF(9, 9), outer.topRight() + QPointF(-9, 9),
          outer.bottomLeft() + QPointF(9, -9), outer.bottomRight() + QPointF(-9, -9)})
        painter.drawEllipse(corner, 2.2, 2.2);
    return image;
}

// The tool icons, each a small recognisable shape.
QImage DrawIcon(int which, QSize size) {
    QImage image = Canvas(size.width(), size.height());
    QPainter painter(&image);
    Prepare(painter);
    const qreal w = size.width(), h = size.height();
    // Most shapes use fixed offsets in design pixels around the centre rather than fractions of
    // the size, so they keep their size and only recentre as the box changes; the egg's height,
    // the heart, the star, the coin and the clock follow the box.
    const QRectF box(1, 1, w - 2, h - 2);
    const QPointF c = box.center();
    // This one dark outline serves every shape except the rose's stem, which sets its own pen.
    painter.setPen(QPen(QColor(40, 30, 20), 0.8));
    switch (which) {
    case 0: // flower
        painter.setBrush(QColor(240, 110, 170));
        for (int i = 0; i < 5; ++i) {
            // Five petals at 72-degree steps, each centred 3.5 pixels from the middle with radius
            // 3, under a yellow centre drawn last.
            const qreal a = i * 2 * M_PI / 5;
            painter.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * 3.5, 3, 3);
        }
        painter.setBrush(QColor(255, 220, 60));
        painter.drawEllipse(c, 2.2, 2.2);
        break;
    case 1: // egg
        painter.setBrush(QColor(250, 245, 225));
        painter.drawEllipse(QRectF(c.x() - 4.5, box.top(), 9, box.height()));
        break;
    case 2: // tomato
        painter.setBrush(QColor(220, 40, 30));
        painter.drawEllipse(c + QPointF(0, 1), 6, 5.5);
        painter.setBrush(QColor(40, 150, 40));
        painter.drawEllipse(c + QPointF(0, -4), 3, 1.5);
        break;
    case 3: // heart
        painter.setBrush(QColor(230, 30, 60));
        painter.drawPath(SuitPath(2, box));
        break;
    case 4: // star
        painter.setBrush(QColor(255, 210, 40));
        painter.drawPath(StarPath(box));
        break;
    case 5: // coin
        painter.setBrush(kGold);
        // Coin and clock take their radius from the height alone, one pixel short of half, so a
        // wide box still gives a circle.
        painter.drawEllipse(c, h / 2 - 1, h / 2 - 1);
        painter.drawRect(QRectF(c.x() - 1.5, c.y() - 1.5, 3, 3));
        break;
    case 6: // gift
        painter.setBrush(QColor(200, 40, 60));
        painter.drawRect(QRectF(box.left() + 1, box.top() + 4, box.width() - 2, box.height() - 4));
        painter.setBrush(kGold);
        painter.drawRect(QRectF(c.x() - 1, box.top() + 4, 2, box.height() - 4));
        painter.drawEllipse(QPointF(c.x() - 2, box.top() + 2.5), 2, 1.5);
        painter.drawEllipse(QPointF(c.x() + 2, box.top() + 2.5), 2, 1.5);
        break;
    case 7: // bomb
        painter.setBrush(QColor(30, 30, 36));
        painter.drawEllipse(c + QPointF(-1, 1), 5, 5);
        painter.setBrush(QColor(255, 200, 40));
        painter.drawEllipse(QPointF(box.right() - 2, box.top() + 2), 2, 2);
        break;
    case 8: // beer
        painter.setBrush(QColor(240, 180, 40));
        painter.drawRect(QRectF(box.left() + 3, box.top() + 3, 8, box.height() - 3));
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRectF(box.left() + 2, box.top(), 10, 5));
        painter.setBrush(Qt::NoBrush);
        // Qt's arc angles are sixteenths of a degree: starting at −90 and sweeping 180 draws the
        // right half of the small ellipse, the mug's handle.
        painter.drawArc(QRectF(box.left() + 9, box.top() + 5, 5, 6), -90 * 16, 180 * 16);
        break;
    case 9: // cake
        painter.setBrush(QColor(250, 220, 230));
        painter.drawRect(QRectF(box.left() + 1, c.y(), box.width() - 2, box.height() / 2));
        painter.setBrush(QColor(240, 80, 120));
        painter.drawRect(QRectF(box.left() + 1, c.y() - 1.5, box.width() - 2, 2.5));
        painter.setBrush(QColor(255, 200, 40));
        painter.drawRect(QRectF(c.x() - 0.8, box.top(), 1.6, 5));
        break;
    case 10: // lips
        painter.setBrush(QColor(220, 30, 70));
        painter.drawEllipse(c, 6, 3.2);
        painter.drawLine(c + QPointF(-5, 0), c + QPointF(5, 0));
        break;
    case 11: // thumb up
        painter.setBrush(QColor(255, 210, 160));
        painter.drawRoundedRect(QRectF(box.left() + 2, c.y() - 1, 10, 7), 2, 2);
        painter.drawRoundedRect(QRectF(box.left() + 4, box.top(), 3.5, 7), 1.5, 1.5);
        break;
    case 12: // speaker
        painter.setBrush(QColor(80, 80, 90));
        painter.drawRect(QRectF(box.left() + 1, c.y() - 2.5, 4, 5));
        painter.drawPolygon(
            QPolygonF({QPointF(box.left() + 5, c.y() - 2.5), QPointF(box.left() + 10, c.y() - 6),
                       QPointF(box.left() + 10, c.y() + 6), QPointF(box.left() + 5, c.y() + 2.5)}));
        painter.setBrush(Qt::NoBrush);
        // The arc runs from −60 to +60 degrees on the right of the cone, a single curve in front
        // of it.
        painter.drawArc(QRectF(box.left() + 9, c.y() - 4, 5, 8), -60 * 16, 120 * 16);
        break;
    case 13: // rose
        painter.setBrush(QColor(200, 20, 40));
        painter.drawEllipse(QPointF(c.x(), box.top() + 4), 4, 4);
        // The stem takes a thicker green pen and starts 8 below the top, where the bloom (centre 4
        // down, radius 4) ends.
        painter.setPen(QPen(QColor(40, 140, 40), 1.4));
        painter.drawLine(QPointF(c.x(), box.top() + 8), QPointF(c.x(), box.bottom()));
        break;
    // Reached for which 14 and above; from DrawPanelPicture only id 564 gets here.
    default: // clock
        painter.setBrush(Qt::white);
        painter.drawEllipse(c, h / 2 - 1, h / 2 - 1);
        painter.drawLine(c, c + QPointF(0, -4));
        painter.drawLine(c, c + QPointF(3, 0));
        break;
    }
    return image;
}

} // namespace

bool DrawPanelPicture(int id, QSize size, ArtPicture* out) {
    // All six ids 570..575 get the same panel; only the requested size differs between them.
    if (id >= 570 && id <= 575) {
        *out = Still(DrawBlackPanel(size));
        return true;
    }
    // Ids 550..564 map to icons 0..14 in the switch's order.
    if (id >= 550 && id <= 564) {
        *out = Still(DrawIcon(id - 550, size));
        return true;
    }
    return false;
}

} // namespace kesto::art
