// Stacks of face-down cards for the other seats, in their heights and
// directions, the banker's stacks and the deck box.
#include "client/view/art/art_families.h"
#include "client/view/art/art_style.h"

namespace kesto::art {

namespace {

enum class Direction { Top, Right, Left };

struct Stack {
    int cards;
    Direction direction;
    bool small;
};

// The upright back of one stacked card and the step between neighbours.
QSizeF BackSize(bool small) {
    return small ? QSizeF(42, 56) : QSizeF(54, 72);
}
qreal Step(bool small) {
    return small ? 7 : 9;
}

bool StackOf(int id, Stack* stack) {
    // 355 + 3k + d (large) and the same + 20 (small): d = 0 top, 1 right,
    // 2 left; k picks the count.
    static const int kTripleCounts[] = {1, 13, 9, 7, 2};
    for (int small = 0; small < 2; ++small) {
        const int base = 355 + 20 * small;
        if (id >= base && id < base + 15) {
            const int k = (id - base) / 3;
            const int d = (id - base) % 3;
            *stack = {kTripleCounts[k],
                      d == 0   ? Direction::Top
                      : d == 1 ? Direction::Right
                               : Direction::Left,
                      small == 1};
            return true;
        }
        if (id >= base + 17 && id <= base + 19) { // 15 cards: top, right, left
            const int d = id - base - 17;
            *stack = {15,
                      d == 0   ? Direction::Top
                      : d == 1 ? Direction::Right
                               : Direction::Left,
                      small == 1};
            return true;
        }
    }
    if (id >= 433 && id <= 448) { // 3..6 cards: small left, small right, large left, large right
        const int group = (id - 433) / 4;
        *stack = {3 + (id - 433) % 4, group % 2 == 0 ? Direction::Left : Direction::Right,
                  group < 2};
        return true;
    }
    if (id >= 583 && id <= 588) { // banker: left, top, right; large then small
        const int which = (id - 583) / 2;
        *stack = {15,
                  which == 0   ? Direction::Left
                  : which == 1 ? Direction::Top
                               : Direction::Right,
                  (id - 583) % 2 == 1};
        return true;
    }
    if (id == 610) {
        *stack = {13, Direction::Top, true};
        return true;
    }
    if (id >= 630 && id <= 649) {
        static const int kTopCounts[] = {13, 1, 2, 3, 4, 5, 6, 7, 11, 9};
        *stack = {kTopCounts[(id - 630) % 10], Direction::Top, id >= 640};
        return true;
    }
    return false;
}

QImage DrawStack(const Stack& stack, QSize size) {
    QImage image = Canvas(size.width(), size.height());
    QPainter painter(&image);
    Prepare(painter);
    const QSizeF back = BackSize(stack.small);
    const qreal step = Step(stack.small);
    for (int i = 0; i < stack.cards; ++i) {
        painter.save();
        if (stack.direction == Direction::Top) {
            // Upright cards fanned to the right.
            painter.translate(i * step, 0);
            PaintCardBack(painter, QRectF(QPointF(0, 0), back));
        } else {
            // Cards lying on their side, fanned downwards, facing the seat.
            painter.translate(0, i * step);
            painter.translate(back.height(), 0);
            painter.rotate(90);
            PaintCardBack(painter, QRectF(QPointF(0, 0), back));
        }
        painter.restore();
    }
    return image;
}

QImage DrawDeckBox(QSize size) {
    QImage image = Canvas(size.width(), size.height());
    QPainter painter(&image);
    Prepare(painter);
    const qreal w = size.width(), h = size.height();
    // A few backs squared up, with a shadow, so the deck looks thick.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 90));
    painter.drawRoundedRect(QRectF(w * 0.1, h * 0.06, w * 0.86, h * 0.92), 6, 6);
    for (int i = 4; i >= 0; --i) {
        const QRectF card(w * 0.04 + i * w * 0.015, h * 0.01 + i * h * 0.01, w * 0.82, h * 0.88);
        PaintCardBack(painter, card);
    }
    return image;
}

} // namespace

bool DrawStackPicture(int id, QSize size, ArtPicture* out) {
    if (id == 370 || id == 390) {
        *out = Still(DrawDeckBox(size));
        return true;
    }
    Stack stack{};
    if (!StackOf(id, &stack))
        return false;
    *out = Still(DrawStack(stack, size));
    return true;
}

} // namespace kesto::art
