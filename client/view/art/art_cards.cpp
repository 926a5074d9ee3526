// Card faces of both sets, the jokers and the single card backs.
#include "client/view/art/art_families.h"
#include "client/view/art/art_style.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <array>
#include <cmath>

namespace kesto::art {

namespace {

using namespace colours;

// A card identity decoded from a picture id; every painting routine below reads only these two
// fields.
struct Face {
    int rank; // 3..15 (11 J, 12 Q, 13 K, 14 A, 15 the 2)
    int suit; // 0 diamonds, 1 clubs, 2 hearts, 3 spades
};

// Looks up the label by offset from rank 3, so rank 3 reads index 0 and rank 15 (the 2) reads
// index 12, "2"; callers must keep rank within 3..15.
QString RankLabel(int rank) {
    static const std::array<const char*, 13> kLabels = {"3",  "4", "5", "6", "7", "8", "9",
                                                        "10", "J", "Q", "K", "A", "2"};
    return QString::fromLatin1(kLabels[std::size_t(rank - 3)]);
}

// Gives the number of suit symbols in the pip field: two for the 2 (rank 15) and the rank itself
// for 3..10. Courts and the ace never get here because DrawFace sends them elsewhere.
int PipCount(int rank) {
    return rank == 15 ? 2 : rank;
}

QColor SuitColour(int suit) {
    return SuitIsRed(suit) ? kCardRed : kCardBlack;
}

// Paints the paper shared by faces and jokers. The gradient runs from near white at the top-left
// to a warmer tone at the bottom-right, with corners rounded at 9% of the width.
void PaintCardBlank(QPainter& painter, const QRectF& box) {
    const qreal radius = box.width() * 0.09;
    QLinearGradient paper(box.topLeft(), box.bottomRight());
    paper.setColorAt(0.0, QColor(255, 255, 252));
    paper.setColorAt(1.0, QColor(240, 236, 222));
    painter.setPen(QPen(QColor(120, 116, 108), 1.0));
    painter.setBrush(paper);
    // Insetting by half a pixel keeps the whole 1-pixel outline inside the image instead of half
    // of it being cut off at the edge.
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

// Rank and suit in the top-left corner; the caller rotates for the other.
void PaintIndex(QPainter& painter, QSizeF card, const Face& face) {
    const QColor colour = SuitColour(face.suit);
    // The rank text is 19% of the card height, and its box sits 2% of the width in and 2.5% of the
    // height down.
    const qreal rankHeight = card.height() * 0.19;
    QFont font = CjkFont(rankHeight, true);
    if (face.rank == 10)
        font.setStretch(QFont::Condensed);
    const QRectF rankBox(card.width() * 0.02, card.height() * 0.025, card.width() * 0.25,
                         rankHeight * 1.05);
    QString label = RankLabel(face.rank);
    if (face.rank == 10) {
        // Two digits in the width of one so the index column stays narrow.
        painter.save();
        // Translating to the centre, squeezing, then translating back scales around the box
        // centre, so the label stays where it was instead of sliding toward the origin.
        painter.translate(rankBox.center());
        painter.scale(0.72, 1.0);
        painter.translate(-rankBox.center());
        // The box is widened by 6 pixels on each side before the 0.72 squeeze, which gives both
        // digits room to fit.
        DrawWord(painter, rankBox.adjusted(-6, 0, 6, 0), label, font, colour, colour, 0.0);
        painter.restore();
    } else {
        DrawWord(painter, rankBox, label, font, colour, colour, 0.0);
    }
    // The suit symbol is 15% of the card width, centred under the rank label and 1% of the height
    // below it.
    const qreal suitSize = card.width() * 0.15;
    const QRectF suitBox(rankBox.center().x() - suitSize / 2,
                         rankBox.bottom() + card.height() * 0.01, suitSize, suitSize * 1.05);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(SuitPath(face.suit, suitBox));
}

void PaintBothIndices(QPainter& painter, QSizeF card, const Face& face) {
    PaintIndex(painter, card, face);
    painter.save();
    // Moving by the full card size and then turning 180 degrees maps the card onto itself, so the
    // same top-left drawing appears upside down in the bottom-right corner.
    painter.translate(card.width(), card.height());
    painter.rotate(180);
    PaintIndex(painter, card, face);
    painter.restore();
}

// Pip places in the pip field, x in 0..1 (left, middle, right column) and
// y in 0..1 (top to bottom).
std::vector<QPointF> PipLayout(int count) {
    const qreal third = 1.0 / 3, sixth = 1.0 / 6;
    switch (count) {
    case 2:
        return {{0.5, 0}, {0.5, 1}};
    case 3:
        return {{0.5, 0}, {0.5, 0.5}, {0.5, 1}};
    case 4:
        return {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    case 5:
        return {{0, 0}, {1, 0}, {0.5, 0.5}, {0, 1}, {1, 1}};
    case 6:
        return {{0, 0}, {1, 0}, {0, 0.5}, {1, 0.5}, {0, 1}, {1, 1}};
    case 7:
        // For 7 and 8 the extra middle pips sit at 0.25 and 0.75, between the rows of the side
        // columns rather than on them.
        return {{0, 0}, {1, 0}, {0.5, 0.25}, {0, 0.5}, {1, 0.5}, {0, 1}, {1, 1}};
    case 8:
        return {{0, 0}, {1, 0}, {0.5, 0.25}, {0, 0.5}, {1, 0.5}, {0.5, 0.75}, {0, 1}, {1, 1}};
    case 9:
        return {{0, 0},         {1, 0},         {0, third}, {1, third}, {0.5, 0.5},
                {0, 2 * third}, {1, 2 * third}, {0, 1},     {1, 1}};
    // Any count not listed falls through to the ten-pip layout: eight pips in the side columns
    // plus two in the middle at 1/6 and 5/6.
    default:
        return {{0, 0},         {1, 0},         {0.5, sixth},     {0, third}, {1, third},
                {0, 2 * third}, {1, 2 * third}, {0.5, 5 * sixth}, {0, 1},     {1, 1}};
    }
}

// Places each layout point inside a field that sits in the middle of the card. For a 100x140 card,
// pip is 18 and the field is (36, 16.8, 28, 85.6), so y=0 centres at 25.8 and y=1 centres at
// 111.4, whose lower edge lands at 0.86 of the height.
void PaintPips(QPainter& painter, QSizeF card, const Face& face) {
    const int count = PipCount(face.rank);
    const qreal pip = card.width() * 0.18;
    // Taking one pip off the field height and adding half a pip to every centre keeps the first
    // and last rows fully inside 0.12..0.86 of the height.
    const QRectF field(card.width() * 0.36, card.height() * 0.12, card.width() * 0.28,
                       card.height() * 0.74 - pip);
    painter.setPen(Qt::NoPen);
    painter.setBrush(SuitColour(face.suit));
    for (const QPointF& at : PipLayout(count)) {
        const QPointF centre(field.left() + at.x() * field.width(),
                             field.top() + pip / 2 + at.y() * field.height());
        painter.save();
        painter.translate(centre);
        // Pips below the middle are drawn upside down, as on a printed card; a pip exactly at 0.5
        // stays upright.
        if (at.y() > 0.5)
            painter.rotate(180);
        painter.drawPath(SuitPath(face.suit, QRectF(-pip / 2, -pip / 2, pip, pip * 1.05)));
        painter.restore();
    }
}

// Draws a single suit symbol at 46% of the card width, centred, over a yellow glow that fades to
// transparent at 0.75 of that size. The symbol is outlined in a darker shade of its own colour.
void PaintAce(QPainter& painter, QSizeF card, const Face& face) {
    const qreal size = card.width() * 0.46;
    const QRectF box((card.width() - size) / 2, (card.height() - size) / 2, size, size * 1.05);
    QRadialGradient glow(box.center(), size * 0.75);
    glow.setColorAt(0.0, QColor(255, 226, 140, 160));
    glow.setColorAt(1.0, QColor(255, 226, 140, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(box.center(), size * 0.75, size * 0.75);
    painter.setBrush(SuitColour(face.suit));
    painter.setPen(QPen(SuitColour(face.suit).darker(130), 1));
    painter.drawPath(SuitPath(face.suit, box));
}

// Builds the headwear outline inside the box: a pointed crown for 13, a curved tiara for 12, and a
// cap shape for any other rank.
QPainterPath CrownPath(const QRectF& box, int rank) {
    QPainterPath path;
    const qreal w = box.width(), h = box.height(), x = box.left(), y = box.top();
    if (rank == 13) { // king: five-pointed crown
        path.moveTo(x, y + h);
        path.lineTo(x, y + h * 0.25);
        path.lineTo(x + w * 0.25, y + h * 0.6);
        path.lineTo(x + w * 0.5, y);
        path.lineTo(x + w * 0.75, y + h * 0.6);
        path.lineTo(x + w, y + h * 0.25);
        path.lineTo(x + w, y + h);
    } else if (rank == 12) { // queen: rounded tiara
        path.moveTo(x, y + h);
        path.quadTo(x + w * 0.05, y + h * 0.3, x + w * 0.25, y + h * 0.45);
        path.quadTo(x + w * 0.4, y - h * 0.1, x + w * 0.5, y + h * 0.1);
        path.quadTo(x + w * 0.6, y - h * 0.1, x + w * 0.75, y + h * 0.45);
        path.quadTo(x + w * 0.95, y + h * 0.3, x + w, y + h);
    } else { // jack: cap with a feather
        path.moveTo(x, y + h);
        path.quadTo(x + w * 0.1, y + h * 0.2, x + w * 0.55, y + h * 0.25);
        path.quadTo(x + w * 1.05, y - h * 0.2, x + w * 0.95, y + h * 0.5);
        path.lineTo(x + w, y + h);
    }
    // Closing the path back to the bottom-left start draws the flat base along the bottom of the
    // box.
    path.closeSubpath();
    return path;
}

// Draws the court picture inside a frame covering the middle 44% of the width and 80% of the
// height. The frame holds, from top to bottom, a gold crown, the rank letter, the suit symbol and
// a gold band.
void PaintCourt(QPainter& painter, QSizeF card, const Face& face) {
    const QColor colour = SuitColour(face.suit);
    const QRectF frame(card.width() * 0.28, card.height() * 0.1, card.width() * 0.44,
                       card.height() * 0.8);
    static const std::array<QColor, 3> kTints = {QColor(222, 236, 255), QColor(255, 226, 232),
                                                 QColor(255, 238, 190)};
    painter.setPen(QPen(kGoldDark, 1.4));
    // Indexing by rank minus 11 gives the jack the first tint, the queen the second and the king
    // the third, so only ranks 11..13 may reach here.
    painter.setBrush(kTints[std::size_t(face.rank - 11)]);
    painter.drawRoundedRect(frame, 3, 3);
    painter.setPen(QPen(colour, 0.8));
    painter.setBrush(Qt::NoBrush);
    // A thin inner border in the suit colour is drawn 2.5 pixels inside the gold outline.
    painter.drawRoundedRect(frame.adjusted(2.5, 2.5, -2.5, -2.5), 2, 2);

    // The court's own sign: its crown, its letter large, its suit below,
    // and a gold band closing the frame.
    const QRectF crown(frame.left() + frame.width() * 0.18, frame.top() + frame.height() * 0.07,
                       frame.width() * 0.64, frame.height() * 0.15);
    painter.setPen(QPen(kGoldDark, 0.8));
    painter.setBrush(kGold);
    painter.drawPath(CrownPath(crown, face.rank));
    const QRectF letter(frame.left(), crown.bottom() + frame.height() * 0.02, frame.width(),
                        frame.height() * 0.36);
    DrawWord(painter, letter, RankLabel(face.rank), CjkFont(frame.height() * 0.36), colour, kCream,
             1.2);
    const qreal suit = frame.width() * 0.5;
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(
        SuitPath(face.suit, QRectF(frame.center().x() - suit / 2,
                                   letter.bottom() + frame.height() * 0.03, suit, suit)));
    painter.setBrush(kGold);
    painter.drawRect(QRectF(frame.left() + 4, frame.bottom() - frame.height() * 0.09,
                            frame.width() - 8, frame.height() * 0.04));
}

// Painting order matters: paper first, then the centre art chosen by rank, then the corner indices
// on top so nothing covers them.
QImage DrawFace(const Face& face, QSize size) {
    QImage image = Canvas(size.width(), size.height());
    QPainter painter(&image);
    Prepare(painter);
    const QSizeF card = size;
    PaintCardBlank(painter, QRectF(QPointF(0, 0), card));
    // Ranks 11..13 are courts and 14 is the ace; every other rank, including 15 for the 2, is
    // drawn with pips.
    if (face.rank >= 11 && face.rank <= 13)
        PaintCourt(painter, card, face);
    else if (face.rank == 14)
        PaintAce(painter, card, face);
    else
        PaintPips(painter, card, face);
    PaintBothIndices(painter, card, face);
    return image;
}

// The jokers: the big one red and gold, the small one black and silver, so
// the two are told apart at a glance even when only the corner shows.
QImage DrawJoker(bool big, QSize size) {
    QImage image = Canvas(size.width(), size.height());
    QPainter painter(&image);
    Prepare(painter);
    const QSizeF card = size;
    PaintCardBlank(painter, QRectF(QPointF(0, 0), card));
    const QColor ink = big ? kCardRed : kCardBlack;
    const QColor disc = big ? QColor(255, 214, 90) : QColor(200, 206, 216);
    const qreal diameter = card.width() * 0.56;
    const QRectF centre((card.width() - diameter) / 2, (card.height() - diameter) / 2, diameter,
                        diameter);
    QRadialGradient glow(centre.center(), centre.width() * 0.6);
    glow.setColorAt(0.0, disc.lighter(120));
    glow.setColorAt(1.0, disc.darker(115));
    painter.setPen(QPen(ink, 1.2));
    painter.setBrush(glow);
    painter.drawEllipse(centre);
    painter.setPen(QPen(ink.darker(130), 0.8));
    painter.setBrush(big ? kCardRed : QColor(60, 64, 76));
    painter.drawPath(StarPath(centre.adjusted(4, 4, -4, -4)));
    // The second pass rotates around the card as PaintBothIndices does, so the joker's corner text
    // appears in both corners.
    for (int half = 0; half < 2; ++half) {
        painter.save();
        if (half == 1) {
            painter.translate(card.width(), card.height());
            painter.rotate(180);
        }
        const qreal glyph = card.height() * 0.16;
        const QString characters = big ? QStringLiteral("大王") : QStringLiteral("小王");
        // The two characters are stacked one above the other, each box 5% taller than a glyph,
        // forming a narrow column in the corner.
        for (int i = 0; i < 2; ++i) {
            const QRectF box(card.width() * 0.02, card.height() * 0.03 + i * glyph * 1.05,
                             card.width() * 0.22, glyph);
            DrawWord(painter, box, characters.mid(i, 1), CjkFont(glyph * 0.95), ink, ink, 0.0);
        }
        painter.restore();
    }
    return image;
}

QImage DrawBack(QSize size) {
    QImage image = Canvas(size.width(), size.height());
    QPainter painter(&image);
    Prepare(painter);
    PaintCardBack(painter, QRectF(0, 0, size.width(), size.height()));
    return image;
}

// Decodes ids 3..63 as suit times 16 plus rank. For example, 35 gives rank 3 of suit 2 and 63
// gives rank 15 of suit 3. Ids whose remainder falls below 3, such as 16, 17 and 18, are rejected
// here and left for the joker and back checks.
bool LargeFace(int id, Face* face) {
    if (id < 3 || id > 63)
        return false;
    const int rank = id % 16;
    if (rank < 3 || rank > 15)
        return false;
    *face = {rank, id / 16};
    return true;
}

// Decodes the 52 ids 301..352 in runs of 13 per suit, where the first in each run is the ace and
// the second is the 2. For example, 314 gives an ace of suit 1 and 352 gives rank 13 of suit 3.
bool SmallFace(int id, Face* face) {
    if (id < 301 || id > 352)
        return false;
    const int suit = (id - 301) / 13;
    const int n = (id - 301) % 13 + 1;
    const int rank = n == 1 ? 14 : n == 2 ? 15 : n;
    *face = {rank, suit};
    return true;
}

} // namespace

// Public and called with a painter the caller owns, so the whole drawing is wrapped in
// save/restore and leaves the caller's pen, brush and clip unchanged.
void PaintCardBack(QPainter& painter, const QRectF& box) {
    painter.save();
    const qreal radius = box.width() * 0.09;
    painter.setPen(QPen(QColor(110, 106, 100), 1.0));
    painter.setBrush(kCream);
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    // The margin and the lattice step have lower limits so very small backs keep a visible border
    // and pattern. For a 70-pixel-wide box, the margin is 4.9, the step is 10 and the line width
    // is about 0.78.
    const qreal margin = std::max(2.0, box.width() * 0.07);
    const QRectF field = box.adjusted(margin, margin, -margin, -margin);
    QLinearGradient red(field.topLeft(), field.bottomRight());
    red.setColorAt(0.0, QColor(176, 34, 44));
    red.setColorAt(1.0, QColor(112, 16, 28));
    painter.setPen(Qt::NoPen);
    painter.setBrush(red);
    painter.drawRoundedRect(field, radius * 0.6, radius * 0.6);
    // A lattice of gold lines, clipped to the red field.
    painter.setClipRect(field);
    painter.setPen(QPen(QColor(236, 188, 76, 150), std::max(0.6, box.width() / 90.0)));
    const qreal step = std::max(5.0, box.width() / 7.0);
    // Each pass draws two lines at 45 degrees running in opposite directions. Starting at minus
    // the field height and running past width plus height lets the slanted lines cover both
    // corners, and the clip trims whatever reaches outside the field.
    for (qreal d = -field.height(); d < field.width() + field.height(); d += step) {
        painter.drawLine(QPointF(field.left() + d, field.top()),
                         QPointF(field.left() + d - field.height(), field.bottom()));
        painter.drawLine(QPointF(field.left() + d - field.height(), field.top()),
                         QPointF(field.left() + d, field.bottom()));
    }
    // Clipping is switched off so the emblem's outline is not trimmed at the edge of the field.
    painter.setClipping(false);
    // The emblem oval is half the shorter side of the field wide and 1.2 times that tall, centred
    // on the field, with a star inset inside it.
    const qreal emblem = std::min(field.width(), field.height()) * 0.5;
    const QRectF oval(field.center().x() - emblem / 2, field.center().y() - emblem * 0.6, emblem,
                      emblem * 1.2);
    painter.setPen(QPen(kGold, std::max(0.8, box.width() / 60.0)));
    painter.setBrush(QColor(120, 14, 24));
    painter.drawEllipse(oval);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kGold);
    painter.drawPath(
        StarPath(oval.adjusted(emblem * 0.15, emblem * 0.25, -emblem * 0.15, -emblem * 0.25)));
    painter.restore();
}

// Tries the four-suit id range and the 52-card range first, then the joker ids, then the back ids.
// Any other id returns false and leaves out unchanged.
bool DrawCardPicture(int id, QSize size, ArtPicture* out) {
    Face face{};
    if (LargeFace(id, &face) || SmallFace(id, &face)) {
        *out = Still(DrawFace(face, size));
        return true;
    }
    // Ids 17 and 354 give the big joker, and 16 and 353 give the small one.
    if (id == 16 || id == 353 || id == 17 || id == 354) {
        *out = Still(DrawJoker(id == 17 || id == 354, size));
        return true;
    }
    if (id == 18 || id == 260 || id == 371 || id == 391) {
        *out = Still(DrawBack(size));
        return true;
    }
    return false;
}

} // namespace kesto::art
