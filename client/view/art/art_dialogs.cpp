// Backgrounds of the dialog windows and panels: a dark panel with a gold
// frame and a title strip carrying the window's word.
#include "client/view/pictures/picture_table.h"
#include "client/view/art/art_families.h"
#include "client/view/art/art_style.h"

#include <array>

namespace kesto::art {

namespace {

using namespace colours;
namespace names = view::pictures;

enum class Mark { None, Warning, Question };

// Fills the whole canvas opaque with dark wood, then lays the body, the outer frame, the optional
// title strip and the optional mark over it in that order; QImage::fill covers every device pixel,
// so no transparent margin is left at any density.
QImage DrawDialog(QSize size, const QString& title, const QColor& body, Mark mark) {
    QImage image = Canvas(size.width(), size.height(), QImage::Format_ARGB32);
    image.fill(kWoodDark);
    QPainter painter(&image);
    Prepare(painter);
    const qreal w = size.width(), h = size.height();
    // The strip is 14% of the height, kept within 18..28 design pixels: a 100-high dialog gets 18,
    // a 160-high one 22.4 and a 300-high one 28; an empty title gives no strip and the body starts
    // near the top.
    const qreal strip = title.isEmpty() ? 0 : std::clamp(h * 0.14, 18.0, 28.0);
    // The body sits 3 pixels in from each side and just below the strip, which ends at strip + 2,
    // so one line of the dark wood shows between them.
    const QRectF inner(3, 3 + strip, w - 6, h - 6 - strip);
    QLinearGradient fill(inner.topLeft(), inner.bottomLeft());
    fill.setColorAt(0.0, body.lighter(125));
    fill.setColorAt(1.0, body.darker(115));
    painter.setPen(QPen(kGold, 1.2));
    painter.setBrush(fill);
    painter.drawRoundedRect(inner, 5, 5);
    painter.setPen(QPen(kGoldDark, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
    if (!title.isEmpty()) {
        QLinearGradient wood(0, 0, 0, strip + 3);
        wood.setColorAt(0.0, kWood.lighter(150));
        wood.setColorAt(1.0, kWood);
        painter.setPen(Qt::NoPen);
        painter.setBrush(wood);
        painter.drawRect(QRectF(1, 1, w - 2, strip + 1));
        // The font is 62% of the strip height, and the box keeps 10 pixels clear at each end.
        DrawWord(painter, QRectF(10, 2, w - 20, strip), title, CjkFont(strip * 0.62), kGold,
                 kWoodDark, 1.2);
    }
    if (mark != Mark::None) {
        // The icon is 45% of the body height but never above 44: a 200-high dialog with a 28 strip
        // has a 166 body, giving 74.7, which is capped at 44.
        const qreal size0 = std::min(inner.height() * 0.45, 44.0);
        const QRectF icon(inner.left() + 14, inner.center().y() - size0 / 2 - 8, size0, size0);
        painter.setPen(QPen(QColor(120, 60, 0), 1.5));
        painter.setBrush(mark == Mark::Warning ? QColor(250, 190, 40) : QColor(80, 150, 230));
        if (mark == Mark::Warning) {
            painter.drawPolygon(QPolygonF(
                {QPointF(icon.center().x(), icon.top()), icon.bottomRight(), icon.bottomLeft()}));
            // The "!" box drops by a quarter of its height, so the mark sits in the triangle's
            // wider lower part.
            DrawWord(painter, icon.adjusted(0, icon.height() * 0.25, 0, 0), QStringLiteral("!"),
                     CjkFont(size0 * 0.6), QColor(80, 30, 0), QColor(80, 30, 0), 0);
        } else {
            painter.drawEllipse(icon);
            DrawWord(painter, icon, QStringLiteral("?"), CjkFont(size0 * 0.7), Qt::white,
                     QColor(20, 60, 120), 1);
        }
    }
    return image;
}

QImage DrawTip(QSize size) {
    QImage image = Canvas(size.width(), size.height());
    QPainter painter(&image);
    Prepare(painter);
    painter.setPen(QPen(kGoldDark, 1));
    painter.setBrush(QColor(255, 248, 214));
    painter.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 5, 5);
    return image;
}

QImage DrawCloseMark(QSize size) {
    QImage image = Canvas(size.width(), size.height());
    QPainter painter(&image);
    Prepare(painter);
    const QRectF box(1, 1, size.width() - 2, size.height() - 2);
    // A radius of half the box width makes the plate round when the size is square; the cross arms
    // stay 3.5 design pixels from the centre at any size.
    DrawGlossyPlate(painter, box, box.width() / 2, QColor(200, 50, 40), QColor(90, 10, 10));
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    const QPointF c = box.center();
    painter.drawLine(c + QPointF(-3.5, -3.5), c + QPointF(3.5, 3.5));
    painter.drawLine(c + QPointF(3.5, -3.5), c + QPointF(-3.5, 3.5));
    return image;
}

} // namespace

// Writes a one-frame picture to out for a known name; for any other name it returns false and
// leaves out untouched.
bool DrawNamedDialog(std::string_view name, QSize size, ArtPicture* out) {
    const QColor slate(36, 52, 70);
    const QColor plum(60, 36, 60);
    const QColor pine(28, 64, 46);
    struct Dialog {
        std::string_view name;
        const char* title;
        QColor body;
        Mark mark;
    };
    const std::array<Dialog, 14> kDialogs = {{
        {names::kExitIdle, "离开游戏", slate, Mark::Question},
        {names::kExitPlaying, "游戏进行中", plum, Mark::Warning},
        {names::kNotice, "提示", slate, Mark::Warning},
        {names::kSelectLarge, "请选择", pine, Mark::None},
        {names::kSelectSmall, "请选择", pine, Mark::None},
        {names::kScorePanel, "战绩板", slate, Mark::None},
        {names::kHeroPanel, "英雄榜", plum, Mark::None},
        {names::kInformation, "玩家信息", slate, Mark::None},
        {names::kTalk, "聊天", pine, Mark::None},
        {names::kPhrases, "常用短语", pine, Mark::None},
        {names::kSettings, "设置", slate, Mark::None},
        {names::kDialect, "方言", plum, Mark::None},
        {names::kTip, "", slate, Mark::None},
        {names::kRules, "游戏规则", pine, Mark::None},
    }};
    // The tip and the close mark have their own painters, so they are matched before the table.
    if (name == names::kTip) {
        *out = Still(DrawTip(size));
        return true;
    }
    if (name == names::kPanelClose) {
        *out = Still(DrawCloseMark(size));
        return true;
    }
    // The first matching entry wins; names that share a title, such as the two select sizes, get
    // the same drawing at their own size.
    for (const Dialog& dialog : kDialogs) {
        if (name == dialog.name) {
            *out =
                Still(DrawDialog(size, QString::fromUtf8(dialog.title), dialog.body, dialog.mark));
            return true;
        }
    }
    return false;
}

} // namespace kesto::art
