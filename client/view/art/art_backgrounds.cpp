// The table surfaces (felt in the green and the blue set, large and small)
// and the window frame skin with its buttons.
#include "client/view/pictures/picture_table.h"
#include "client/view/art/art_families.h"
#include "client/view/art/art_style.h"

#include <array>
#include <cmath>

namespace kesto::art {

namespace {

using namespace colours;
namespace names = view::pictures;

// A 4 x 4 ordered-dither threshold: it breaks the vignette's bands into a
// regular grain, which reads as cloth and compresses well in a GIF.
constexpr std::array<std::array<int, 4>, 4> kBayer = {
    {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}}};

// Whether a diagonal coordinate (x + y or x - y in design pixels) lies on
// the twill line that crosses `offset` in every 4: within half a design
// pixel of it. At density 1 the coordinate is a whole number and this is
// exactly "equal modulo 4".
bool OnTwill(qreal diagonal, int offset) {
    const qreal phase = std::fmod(diagonal - offset + 0.5 + 4096.0, 4.0);
    return phase >= 0.0 && phase < 1.0;
}

// Felt: a vignette lighter in the middle, a woven grain, the oval of the
// play area and a ring of faint suit symbols around the centre.
QImage DrawFelt(QSize size, const QColor& base) {
    QImage image = Canvas(size.width(), size.height(), QImage::Format_ARGB32);
    const qreal density = image.devicePixelRatio();
    const qreal cx = size.width() / 2.0, cy = size.height() * 0.47;
    const qreal rx = size.width() * 0.62, ry = size.height() * 0.7;
    for (int row = 0; row < image.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
        // The centre of the device pixel in design pixels (the pixel itself
        // at density 1): the light and the weave belong to the cloth, so
        // they keep their design size and only get finer edges.
        const qreal y = (row + 0.5) / density - 0.5;
        for (int column = 0; column < image.width(); ++column) {
            const qreal x = (column + 0.5) / density - 0.5;
            const qreal dx = (x - cx) / rx, dy = (y - cy) / ry;
            const qreal light = 1.18 - 0.5 * std::min(1.0, dx * dx + dy * dy);
            // The weave: a faint diagonal twill one design pixel wide,
            // repeating every 4.
            const qreal weave =
                (OnTwill(x + y, 0) ? 0.035 : 0.0) - (OnTwill(x - y, 2) ? 0.02 : 0.0);
            // The grain breaks the shade's steps per device pixel.
            const qreal threshold =
                (kBayer[std::size_t(row % 4)][std::size_t(column % 4)] / 16.0 - 0.5) * 0.045;
            const qreal shade = std::clamp(light + weave + threshold, 0.0, 2.0);
            // Quantise the shade to steps so the dither carries the gradient.
            const qreal stepped = std::round(shade * 22) / 22;
            line[column] = qRgb(std::clamp(int(base.red() * stepped), 0, 255),
                                std::clamp(int(base.green() * stepped), 0, 255),
                                std::clamp(int(base.blue() * stepped), 0, 255));
        }
    }
    QPainter painter(&image);
    Prepare(painter);
    const qreal s = size.width() / 1024.0;
    const QRectF oval(cx - 330 * s, cy - 150 * s, 660 * s, 300 * s);
    painter.setPen(QPen(QColor(255, 255, 255, 34), 3 * s));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(oval, 150 * s, 150 * s);
    painter.setPen(QPen(QColor(236, 188, 76, 40), 1.5 * s));
    painter.drawRoundedRect(oval.adjusted(-8 * s, -8 * s, 8 * s, 8 * s), 158 * s, 158 * s);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 18));
    for (int i = 0; i < 4; ++i) {
        const qreal angle = M_PI / 4 + i * M_PI / 2;
        const QPointF at(cx + std::cos(angle) * 250 * s, cy + std::sin(angle) * 95 * s);
        painter.drawPath(SuitPath(i, QRectF(at.x() - 18 * s, at.y() - 18 * s, 36 * s, 36 * s)));
    }
    return image;
}

QImage DrawWoodStrip(QSize size, bool title) {
    QImage image = Canvas(size.width(), size.height(), QImage::Format_ARGB32);
    QPainter painter(&image);
    Prepare(painter);
    QLinearGradient wood(0, 0, 0, size.height());
    wood.setColorAt(0.0, kWood.lighter(title ? 150 : 120));
    wood.setColorAt(0.5, kWood);
    wood.setColorAt(1.0, kWoodDark);
    painter.fillRect(DesignExtent(image), wood);
    if (title) {
        painter.setPen(QPen(kGold, 1));
        painter.drawLine(QPointF(0, size.height() - 1.5),
                         QPointF(size.width(), size.height() - 1.5));
        painter.setPen(QPen(QColor(255, 230, 170, 90), 1));
        painter.drawLine(QPointF(0, 0.5), QPointF(size.width(), 0.5));
    }
    return image;
}

// Side and bottom pieces: dark wood with a gold line facing the table.
QImage DrawEdge(QSize size, Qt::Edge inner) {
    QImage image = Canvas(size.width(), size.height(), QImage::Format_ARGB32);
    QPainter painter(&image);
    const bool vertical = inner == Qt::LeftEdge || inner == Qt::RightEdge;
    QLinearGradient wood(0, 0, vertical ? size.width() : 0, vertical ? 0 : size.height());
    wood.setColorAt(0.0, kWood);
    wood.setColorAt(1.0, kWoodDark);
    const QRectF extent = DesignExtent(image);
    painter.fillRect(extent, wood);
    // The gold line is one design pixel inside the edge facing the table.
    switch (inner) {
    case Qt::LeftEdge:
        painter.fillRect(QRectF(0, 0, 1, extent.height()), kGold);
        break;
    case Qt::RightEdge:
        painter.fillRect(QRectF(size.width() - 1, 0, 1, extent.height()), kGold);
        break;
    case Qt::TopEdge:
        painter.fillRect(QRectF(0, 0, extent.width(), 1), kGold);
        break;
    case Qt::BottomEdge:
        break;
    }
    return image;
}

// The frame buttons: a small gold-rimmed square with a bar or a cross.
QImage DrawFrameButton(QSize size, bool close, ButtonState state) {
    QImage image = Canvas(size.width(), size.height());
    QPainter painter(&image);
    Prepare(painter);
    const QColor base =
        close && state != ButtonState::Normal ? QColor(200, 50, 40) : kWood.lighter(120);
    const QRectF plate(0.5, 0.5 + (state == ButtonState::Pressed ? 1 : 0), size.width() - 1,
                       size.height() - 2);
    DrawGlossyPlate(painter, plate, 3, InState(base, state), kGold);
    painter.setPen(QPen(kCream, 2, Qt::SolidLine, Qt::RoundCap));
    const QPointF c = plate.center();
    if (close) {
        painter.drawLine(c + QPointF(-3.5, -3.5), c + QPointF(3.5, 3.5));
        painter.drawLine(c + QPointF(3.5, -3.5), c + QPointF(-3.5, 3.5));
    } else {
        painter.drawLine(c + QPointF(-4, 3), c + QPointF(4, 3));
    }
    return image;
}

} // namespace

bool DrawNamedBackground(std::string_view name, QSize size, ArtPicture* out) {
    if (name == names::kTableGreenLarge || name == names::kTableGreenSmall) {
        *out = Still(DrawFelt(size, kFeltGreen));
        return true;
    }
    if (name == names::kTableBlueLarge || name == names::kTableBlueSmall) {
        *out = Still(DrawFelt(size, kFeltBlue));
        return true;
    }
    if (name == names::kFrameTopLeft || name == names::kFrameTop || name == names::kFrameTopRight) {
        *out = Still(DrawWoodStrip(size, true));
        return true;
    }
    if (name == names::kFrameCenter) {
        *out = Still(DrawWoodStrip(size, false));
        return true;
    }
    static const std::array<std::pair<std::string_view, Qt::Edge>, 5> kEdges = {{
        {names::kFrameLeft, Qt::RightEdge},
        {names::kFrameRight, Qt::LeftEdge},
        {names::kFrameBottomLeft, Qt::TopEdge},
        {names::kFrameBottom, Qt::TopEdge},
        {names::kFrameBottomRight, Qt::TopEdge},
    }};
    for (const auto& [edgeName, inner] : kEdges) {
        if (name == edgeName) {
            *out = Still(DrawEdge(size, inner));
            return true;
        }
    }
    static const std::array<std::tuple<std::string_view, bool, ButtonState>, 6> kButtons = {{
        {names::kFrameMinNormal, false, ButtonState::Normal},
        {names::kFrameMinHover, false, ButtonState::Hover},
        {names::kFrameMinPressed, false, ButtonState::Pressed},
        {names::kFrameCloseNormal, true, ButtonState::Normal},
        {names::kFrameCloseHover, true, ButtonState::Hover},
        {names::kFrameClosePressed, true, ButtonState::Pressed},
    }};
    for (const auto& [buttonName, close, state] : kButtons) {
        if (name == buttonName) {
            *out = Still(DrawFrameButton(size, close, state));
            return true;
        }
    }
    return false;
}

} // namespace kesto::art
