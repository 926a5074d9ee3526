// Player portraits (ten men, ten women) and the large cartoon figures.
#include "client/view/art/art_families.h"
#include "client/view/art/art_style.h"

#include <QRadialGradient>
#include <array>
#include <cmath>

namespace kesto::art {

namespace {

using namespace colours;

// The looks of one portrait, all derived from its index by PersonOf.
struct Person {
    bool woman;
    int hairStyle; // 0..4
    QColor skin;
    QColor hair;
    QColor shirt;
    QColor backdrop;
    bool glasses;
    bool happy;
};

// Indices 0..9 are men and 10 and up women, and n = index mod 10 picks the rest, so 3 and 13 share
// hair style, glasses and mouth but differ in colours.
Person PersonOf(int index) {
    static const std::array<QColor, 4> kSkins = {QColor(255, 224, 189), QColor(241, 194, 150),
                                                 QColor(224, 172, 120), QColor(198, 142, 98)};
    static const std::array<QColor, 5> kHairs = {QColor(30, 24, 20), QColor(90, 56, 30),
                                                 QColor(150, 96, 40), QColor(60, 40, 30),
                                                 QColor(120, 120, 130)};
    static const std::array<QColor, 10> kShirts = {
        QColor(200, 50, 50),  QColor(40, 110, 200), QColor(40, 150, 90),   QColor(220, 150, 30),
        QColor(130, 70, 170), QColor(30, 150, 160), QColor(230, 100, 140), QColor(90, 90, 100),
        QColor(170, 90, 40),  QColor(60, 170, 220)};
    const int n = index % 10;
    const bool woman = index >= 10;
    Person person;
    person.woman = woman;
    person.hairStyle = n % 5;
    // Each colour mixes n with its own multiplier and a woman's offset: for index 13, n is 3, so
    // skin is (9+1) mod 4 = 2, hair (3+2) mod 5 = 0, shirt (21+3) mod 10 = 4 and hue 126; as 7 and
    // 10 share no factor, the ten shirts of each gender all differ.
    person.skin = kSkins[std::size_t((n * 3 + (woman ? 1 : 0)) % 4)];
    person.hair = kHairs[std::size_t((n + (woman ? 2 : 0)) % 5)];
    person.shirt = kShirts[std::size_t((n * 7 + (woman ? 3 : 0)) % 10)];
    person.backdrop = QColor::fromHsv((n * 36 + (woman ? 18 : 0)) % 360, 60, 235);
    person.glasses = n == 3 || n == 8;
    // Those with n of 1, 4 or 7 get a straight mouth instead of a smile.
    person.happy = n % 3 != 1;
    return person;
}

// Head and shoulders in a box; the box's width sets the scale.
void PaintPerson(QPainter& painter, const QRectF& box, const Person& person) {
    // Everything below is in units of a 100-wide square from the box's top-left; the box's height
    // is never read, and the shoulders reach to 103 units, so the caller's clip trims them.
    const qreal u = box.width() / 100.0; // one unit of a 100-wide figure
    auto at = [&](qreal x, qreal y) { return QPointF(box.left() + x * u, box.top() + y * u); };
    auto rect = [&](qreal x, qreal y, qreal w, qreal h) {
        return QRectF(box.left() + x * u, box.top() + y * u, w * u, h * u);
    };
    painter.save();
    painter.setPen(QPen(person.shirt.darker(150), 1.2));
    painter.setBrush(person.shirt);
    // The chord from 0 to 180 degrees is the top half of the ellipse, a curved shoulder line
    // closed flat at 103 units.
    painter.drawChord(rect(12, 78, 76, 50), 0, 180 * 16);
    // Long hair sits behind the head.
    painter.setPen(Qt::NoPen);
    painter.setBrush(person.hair);
    if (person.woman)
        painter.drawRoundedRect(rect(22, 22, 56, 62 - person.hairStyle * 4), 22 * u, 22 * u);
    painter.setPen(QPen(person.skin.darker(140), 1));
    painter.setBrush(person.skin);
    painter.drawRect(rect(43, 68, 14, 12));
    painter.drawEllipse(rect(28, 22, 44, 52));
    painter.drawEllipse(rect(24, 44, 8, 12));
    painter.drawEllipse(rect(68, 44, 8, 12));
    // Hair on top, by style.
    painter.setPen(Qt::NoPen);
    painter.setBrush(person.hair);
    QPainterPath top;
    // Women keep their long hair; spikes and caps are for the men.
    const int style =
        person.woman && (person.hairStyle == 2 || person.hairStyle == 4) ? 1 : person.hairStyle;
    // Women with style 2 or 4 take style 1 here, so a woman's top hair is only ever style 0, 1 or
    // 3.
    switch (style) {
    case 0:
        top.addRoundedRect(rect(27, 16, 46, 20), 8 * u, 8 * u);
        break;
    case 1:
        top.moveTo(at(27, 42));
        top.quadTo(at(26, 14), at(52, 14));
        top.quadTo(at(76, 14), at(73, 42));
        top.quadTo(at(60, 26), at(40, 30));
        top.closeSubpath();
        break;
    case 2:
        // Six triangles 8 units apart from x 28, every odd one 5 units shorter, over a band that
        // joins their bases.
        for (int spike = 0; spike < 6; ++spike) {
            const qreal x = 28 + spike * 8;
            top.moveTo(at(x, 34));
            top.lineTo(at(x + 4, 12 + (spike % 2) * 5));
            top.lineTo(at(x + 9, 34));
        }
        top.addRect(rect(28, 24, 44, 10));
        break;
    case 3:
        top.addEllipse(rect(26, 14, 48, 26));
        if (person.woman)
            top.addEllipse(rect(60, 8, 18, 18)); // a bun
        break;
    default:
        // A cap.
        painter.setBrush(person.shirt.darker(120));
        top.moveTo(at(27, 32));
        // arcTo from 180 with a sweep of −180 passes over the top of the ellipse to its right
        // side, giving the dome; the brim is a bar out to the right.
        top.arcTo(rect(27, 14, 46, 36), 180, -180);
        top.closeSubpath();
        top.addRect(rect(50, 28, 30, 5));
        break;
    }
    // simplified merges overlapping subpaths, such as spikes on their band or the bun on the
    // crown, which the path's default odd-even fill would otherwise show as holes.
    painter.drawPath(top.simplified());
    // Eyes, brows, mouth.
    painter.setBrush(QColor(30, 30, 30));
    painter.drawEllipse(at(42, 48), 2.8 * u, 3.4 * u);
    painter.drawEllipse(at(58, 48), 2.8 * u, 3.4 * u);
    painter.setBrush(Qt::white);
    painter.drawEllipse(at(43, 47), 0.9 * u, 0.9 * u);
    painter.drawEllipse(at(59, 47), 0.9 * u, 0.9 * u);
    painter.setPen(QPen(person.hair.darker(120), 1.6 * u, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(at(37, 41), at(46, 40));
    painter.drawLine(at(54, 40), at(63, 41));
    if (person.glasses) {
        painter.setPen(QPen(QColor(40, 40, 40), 1.2 * u));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(at(42, 48), 6 * u, 5 * u);
        painter.drawEllipse(at(58, 48), 6 * u, 5 * u);
        painter.drawLine(at(48, 48), at(52, 48));
    }
    if (person.woman) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 120, 120, 110));
        painter.drawEllipse(at(36, 58), 4 * u, 2.5 * u);
        painter.drawEllipse(at(64, 58), 4 * u, 2.5 * u);
    }
    painter.setPen(QPen(QColor(150, 40, 40), 1.6 * u, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    if (person.happy)
        painter.drawArc(rect(42, 54, 16, 10), 200 * 16, 140 * 16);
    else
        painter.drawLine(at(44, 62), at(56, 62));
    painter.restore();
}

QImage DrawPortrait(int index, QSize size) {
    QImage image = Canvas(size.width(), size.height());
    QPainter painter(&image);
    Prepare(painter);
    const Person person = PersonOf(index);
    const QRectF frame(1, 1, size.width() - 2, size.height() - 2);
    // The gradient's centre is raised a fifth of the height, so the backdrop is lightest above the
    // middle, behind the head.
    QRadialGradient back(frame.center() - QPointF(0, frame.height() * 0.2), frame.width() * 0.8);
    back.setColorAt(0.0, person.backdrop.lighter(115));
    back.setColorAt(1.0, person.backdrop.darker(120));
    painter.setPen(QPen(kGoldDark, 2));
    painter.setBrush(back);
    painter.drawRoundedRect(frame, 8, 8);
    QPainterPath clip;
    clip.addRoundedRect(frame.adjusted(1.5, 1.5, -1.5, -1.5), 7, 7);
    // The clip lies 1.5 inside the frame, so the figure stays off the dark edge and the shoulders
    // are cut to the rounded corners.
    painter.setClipPath(clip);
    const qreal width = frame.width() * 0.98;
    PaintPerson(
        painter,
        QRectF(frame.center().x() - width / 2, frame.top() + frame.height() * 0.02, width, width),
        person);
    // Clipping is dropped first so the thin gold line is drawn over the edge of the figure as
    // well.
    painter.setClipping(false);
    painter.setPen(QPen(kGold, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(frame.adjusted(2, 2, -2, -2), 6, 6);
    return image;
}

// Large figures for the rounds and the settlement: a figure on a round
// stage, with a word above.
QImage DrawFigure(int which, QSize size) {
    // Both tables are indexed by which 0..3, from ids 527..530; people 16 and 13 are women by
    // PersonOf.
    static const std::array<const char*, 4> kWords = {"胜利", "发财", "好牌", "加油"};
    static const std::array<int, 4> kPeople = {2, 16, 5, 13};
    QImage image = Canvas(size.width(), size.height());
    QPainter painter(&image);
    Prepare(painter);
    const qreal w = size.width(), h = size.height();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 30, 20));
    painter.drawEllipse(QRectF(w * 0.12, h * 0.84, w * 0.76, h * 0.14));
    // The figure fits 80% of the width or 78% of the height, whichever is smaller: a 200x240
    // canvas gives min(160, 187.2) = 160.
    const qreal figure = std::min(w * 0.8, h * 0.78);
    Person person = PersonOf(kPeople[std::size_t(which)]);
    person.happy = true;
    // Arms raised in cheer.
    painter.setPen(QPen(person.shirt.darker(130), figure * 0.08, Qt::SolidLine, Qt::RoundCap));
    const QPointF shoulderL(w / 2 - figure * 0.3, h - figure * 0.35);
    const QPointF shoulderR(w / 2 + figure * 0.3, h - figure * 0.35);
    painter.drawLine(shoulderL, shoulderL + QPointF(-figure * 0.18, -figure * 0.4));
    painter.drawLine(shoulderR, shoulderR + QPointF(figure * 0.18, -figure * 0.4));
    painter.setPen(Qt::NoPen);
    painter.setBrush(person.skin);
    painter.drawEllipse(shoulderL + QPointF(-figure * 0.18, -figure * 0.44), figure * 0.06,
                        figure * 0.06);
    painter.drawEllipse(shoulderR + QPointF(figure * 0.18, -figure * 0.44), figure * 0.06,
                        figure * 0.06);
    QPainterPath body;
    body.addRect(QRectF(0, 0, w, h * 0.9));
    painter.save();
    // The clip stops at 90% of the height, where the figure box ends, so the shirt's curve that
    // runs below the box is cut off above the stage.
    painter.setClipPath(body);
    PaintPerson(painter, QRectF(w / 2 - figure / 2, h * 0.9 - figure, figure, figure), person);
    painter.restore();
    DrawWord(painter, QRectF(0, 0, w, h * 0.22), QString::fromUtf8(kWords[std::size_t(which)]),
             CjkFont(h * 0.16), kGold, QColor(120, 20, 20), 2.0);
    return image;
}

} // namespace

// Ids 240..259 map to people 0..19, the first ten men and the rest women, and 527..530 to the four
// figures; any other id returns false with out untouched.
bool DrawPortraitPicture(int id, QSize size, ArtPicture* out) {
    if (id >= 240 && id <= 259) {
        *out = Still(DrawPortrait(id - 240, size));
        return true;
    }
    if (id >= 527 && id <= 530) {
        *out = Still(DrawFigure(id - 527, size));
        return true;
    }
    return false;
}

} // namespace kesto::art
