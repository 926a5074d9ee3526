// Speech bubbles: the bid and play bubbles of the green and the blue set,
// the pass bubbles, and the bubble-window pictures of the four seats.
#include "client/view/pictures/picture_table.h"
#include "client/view/art/art_families.h"
#include "client/view/art/art_style.h"

#include <array>
#include <cmath>

namespace kesto::art {

namespace {

using namespace colours;

// This says which edge the pointer leaves from. UpRight leaves from the top-right corner.
enum class Tail { Left, Right, Up, Down, UpRight };

// `fill` is the middle colour of the vertical gradient, `edge` is the colour of the 2.5 px
// outline, and `text` is the colour of the word when there is no burst.
struct BubbleLook {
    QColor fill;
    QColor edge;
    QColor text;
};

const BubbleLook kGreen{kBubbleGreen, kBubbleGreenEdge, QColor(24, 96, 40)};
const BubbleLook kBlue{kBubbleBlue, kBubbleBlueEdge, QColor(24, 64, 140)};
// The white look is used only by the pass bubbles of ids 471, 472 and 534.
const BubbleLook kWhite{QColor(255, 255, 255), QColor(110, 110, 120), QColor(70, 70, 80)};

// The body rectangle and the tail's tip for a picture of the given size;
// the tail side keeps a margin for the tail.
QPainterPath BubblePath(QSizeF size, Tail tail, qreal margin) {
    const qreal w = size.width(), h = size.height();
    // The 1.5 px inset keeps half of the 2.5 px outline inside the picture on every side.
    QRectF body(1.5, 1.5, w - 3, h - 3);
    QPointF tip;
    QPointF baseA, baseB;
    // Each case takes `margin` off the tail's side of the body, puts the tip on the picture edge
    // and sets both base points 2 px inside the body. The tail therefore overlaps the body and
    // joins it as one shape.
    switch (tail) {
    case Tail::Left:
        body.setLeft(margin);
        tip = {1.5, h * 0.72};
        baseA = {margin + 2, h * 0.45};
        baseB = {margin + 2, h * 0.68};
        break;
    case Tail::Right:
        body.setRight(w - margin);
        tip = {w - 1.5, h * 0.72};
        baseA = {w - margin - 2, h * 0.45};
        baseB = {w - margin - 2, h * 0.68};
        break;
    case Tail::Up:
        body.setTop(margin);
        tip = {w * 0.3, 1.5};
        baseA = {w * 0.3, margin + 2};
        baseB = {w * 0.5, margin + 2};
        break;
    case Tail::Down:
        body.setBottom(h - margin);
        tip = {w * 0.25, h - 1.5};
        baseA = {w * 0.22, h - margin - 2};
        baseB = {w * 0.42, h - margin - 2};
        break;
    // The corner tail takes only 0.8 of the margin from the top and from the right. Its base runs
    // 30 px along the top and 24 px down the side, so very small pictures would push it past the
    // body.
    case Tail::UpRight:
        body.setTop(margin * 0.8);
        body.setRight(w - margin * 0.8);
        tip = {w - 1.5, 1.5};
        baseA = {w - margin * 0.8 - 30, body.top() + 2};
        baseB = {w - margin * 0.8 - 2, body.top() + 24};
        break;
    }
    QPainterPath path;
    // The corners round at 32% of the shorter side. A body of 100 x 40, for example, gets a radius
    // of 12.8.
    const qreal radius = std::min(body.width(), body.height()) * 0.32;
    path.addRoundedRect(body, radius, radius);
    QPainterPath tailPath;
    tailPath.moveTo(baseA);
    // Each control point lies midway between its two endpoints, so both tail edges come out as
    // straight lines and the tail is a triangle.
    tailPath.quadTo((baseA + tip) / 2 + QPointF(0, 0), tip);
    tailPath.quadTo((baseB + tip) / 2, baseB);
    tailPath.closeSubpath();
    // Uniting the paths gives a single outline, so the stroke has no seam where the tail meets the
    // body.
    return path.united(tailPath);
}

// This repeats BubblePath's cuts for each tail but without the 1.5 px inset, so the word is placed
// in the body. Its cases must change together with BubblePath's.
QRectF BodyOf(QSizeF size, Tail tail, qreal margin) {
    QRectF body(0, 0, size.width(), size.height());
    switch (tail) {
    case Tail::Left:
        body.setLeft(margin);
        break;
    case Tail::Right:
        body.setRight(size.width() - margin);
        break;
    case Tail::Up:
        body.setTop(margin);
        break;
    case Tail::Down:
        body.setBottom(size.height() - margin);
        break;
    case Tail::UpRight:
        body.setTop(margin * 0.8);
        body.setRight(size.width() - margin * 0.8);
        break;
    }
    return body;
}

// A jagged burst behind the words of bombs and rockets.
QPainterPath BurstPath(const QRectF& box, int points) {
    // The spikes reach the box edge, and the valleys lie at 72% of the half-size on each axis.
    return SpikedPath(box.center(), box.width() / 2, box.height() / 2, 0.72, points, 0);
}

QImage DrawBubble(QSize size, Tail tail, const BubbleLook& look, const QString& word, bool burst) {
    QImage image = Canvas(size.width(), size.height());
    QPainter painter(&image);
    Prepare(painter);
    // The same margin goes to both BubblePath and BodyOf, so the text box and the drawn body
    // agree.
    const qreal margin = 18;
    const QPainterPath shape = BubblePath(size, tail, margin);
    QLinearGradient fill(0, 0, 0, size.height());
    fill.setColorAt(0.0, look.fill.lighter(108));
    fill.setColorAt(1.0, look.fill.darker(106));
    painter.setPen(QPen(look.edge, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(fill);
    painter.drawPath(shape);
    // The word's box is the body inset by 12 px on the sides and 10 px at the top and bottom.
    const QRectF body = BodyOf(size, tail, margin).adjusted(12, 10, -12, -10);
    if (burst) {
        painter.setPen(QPen(QColor(200, 60, 10), 1.5));
        QRadialGradient fire(body.center(), body.width() / 2);
        fire.setColorAt(0.0, QColor(255, 240, 120));
        fire.setColorAt(1.0, QColor(255, 140, 30));
        painter.setBrush(fire);
        painter.drawPath(BurstPath(body.adjusted(-4, -4, 4, 4), 11));
    }
    // A single glyph takes 78% of the box height. Longer words share the width equally, up to 75%
    // of the height: a box of 80 x 40 with two glyphs gives min(30, 40) = 30.
    const qreal glyph = word.size() == 1
                            ? body.height() * 0.78
                            : std::min(body.height() * 0.75, body.width() / word.size());
    const QColor text = burst ? QColor(190, 20, 20) : look.text;
    DrawWord(painter, body, word, CjkFont(glyph), text, QColor(255, 255, 255), 2.0);
    return image;
}

const std::array<QString, 3> kBidWords = {QStringLiteral("叫"), QStringLiteral("抢"),
                                          QStringLiteral("踢")};
const QString kPass = QStringLiteral("过");

bool BidBubble(int id, QSize size, ArtPicture* out) {
    if (id >= 730 && id <= 743) {
        // 730..737 green, 738..743 blue; in each set left then right.
        const int inSet = id < 738 ? id - 730 : id - 738;
        const BubbleLook& look = id < 738 ? kGreen : kBlue;
        QString word;
        Tail tail;
        if (inSet < 6) {
            word = kBidWords[std::size_t(inSet % 3)];
            tail = inSet < 3 ? Tail::Left : Tail::Right;
        } else { // 736, 737: a green pass for the left and the right seat
            word = kPass;
            tail = inSet == 6 ? Tail::Left : Tail::Right;
        }
        *out = Still(DrawBubble(size, tail, look, word, false));
        return true;
    }
    // The own seat has six ids. The first three are green and the next three blue, in the same
    // word order as the other seats.
    if (id >= view::pictures::kOwnBidBubbleFirst && id < view::pictures::kOwnBidBubbleFirst + 6) {
        // The own seat's bubble stands above the hand: its tail points down.
        const int inSet = id - view::pictures::kOwnBidBubbleFirst;
        *out = Still(DrawBubble(size, Tail::Down, inSet < 3 ? kGreen : kBlue,
                                kBidWords[std::size_t(inSet % 3)], false));
        return true;
    }
    // For ids 650..655, (id - 650) % 3 picks the same word order within each colour.
    if (id >= 650 && id <= 655) { // top seat: 650..652 blue, 653..655 green
        *out = Still(DrawBubble(size, Tail::Up, id < 653 ? kBlue : kGreen,
                                kBidWords[std::size_t((id - 650) % 3)], false));
        return true;
    }
    return false;
}

bool PlayBubble(int id, QSize size, ArtPicture* out) {
    if (id >= 860 && id <= 875) {
        // Groups of four: green left, green top/right, blue left, blue top/right.
        static const std::array<QString, 4> kWords = {
            QStringLiteral("连炸"), QStringLiteral("炸弹"), QStringLiteral("火箭"), kPass};
        // Id 869, for example, gives group 2 and entry 1. That is a left tail in blue with the
        // second word, drawn over a burst.
        const int group = (id - 860) / 4;
        const int entry = (id - 860) % 4;
        *out = Still(DrawBubble(size, group % 2 == 0 ? Tail::Left : Tail::UpRight,
                                group < 2 ? kGreen : kBlue, kWords[std::size_t(entry)], entry < 3));
        return true;
    }
    if (id == 471 || id == 472 || id == 534) {
        const Tail tail = id == 471 ? Tail::Left : id == 472 ? Tail::Right : Tail::Down;
        *out = Still(DrawBubble(size, tail, kWhite, kPass, false));
        return true;
    }
    return false;
}

// The bubble windows are shaped from their picture, so the outside must be
// transparent and the box itself plain white for the phrase text.
QImage DrawSpeakBox(QSize size, Tail tail) {
    // Unlike DrawBubble, this has no gradient and no word, and it uses a 16 px tail margin.
    QImage image = Canvas(size.width(), size.height());
    QPainter painter(&image);
    Prepare(painter);
    painter.setPen(QPen(QColor(120, 120, 130), 2.0));
    painter.setBrush(QColor(255, 255, 255));
    painter.drawPath(BubblePath(size, tail, 16));
    return image;
}

} // namespace

// BidBubble is asked first. An id that no range of either function claims returns false and leaves
// *out unset.
bool DrawBubblePicture(int id, QSize size, ArtPicture* out) {
    return BidBubble(id, size, out) || PlayBubble(id, size, out);
}

bool DrawNamedBubble(std::string_view name, QSize size, ArtPicture* out) {
    namespace names = view::pictures;
    // Each of the four seat boxes gets a fixed tail direction, matched by exact name.
    static const std::array<std::pair<std::string_view, Tail>, 4> kBoxes = {{
        {names::kSpeakBox0, Tail::Down},
        {names::kSpeakBox1, Tail::Left},
        {names::kSpeakBox2, Tail::Up},
        {names::kSpeakBox3, Tail::Right},
    }};
    for (const auto& [boxName, tail] : kBoxes) {
        if (name == boxName) {
            *out = Still(DrawSpeakBox(size, tail));
            return true;
        }
    }
    return false;
}

} // namespace kesto::art
