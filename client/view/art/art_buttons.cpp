// Every picture button: the round table buttons, dialog buttons, play and
// bid buttons, digit buttons, phrase-list buttons and the small word buttons
// of the dialogs. Hover pictures are lighter, pressed pictures darker and
// sunk by a pixel.
#include "client/view/pictures/picture_table.h"
#include "client/view/art/art_families.h"
#include "client/view/art/art_style.h"

#include <array>

namespace kesto::art {

namespace {

using namespace colours;

// How a button family looks; the state and the word vary per picture.
struct ButtonLook {
    // This is the plate colour before InState makes it lighter or darker for the state.
    QColor base;
    // The rim colour is passed to DrawGlossyPlate.
    QColor rim;
    QColor text;
    // The outline is drawn around the word in `text`. Its width is chosen in DrawButton.
    QColor textOutline;
    bool pill; // fully rounded ends, else a rounded rectangle
};

const ButtonLook kRoundLook{QColor(214, 128, 40), QColor(92, 44, 10), kCream, QColor(96, 44, 8),
                            true};
const ButtonLook kDialogLook{QColor(66, 116, 176), QColor(22, 48, 92), QColor(255, 255, 255),
                             QColor(20, 44, 88), false};
const ButtonLook kPlayLook{QColor(242, 184, 48), QColor(120, 70, 8), QColor(92, 40, 6),
                           QColor(255, 240, 200), false};
const ButtonLook kBidLook{QColor(200, 52, 40), QColor(96, 16, 10), QColor(255, 228, 140),
                          QColor(96, 16, 10), false};
const ButtonLook kPhraseLook{QColor(46, 140, 132), QColor(14, 64, 60), QColor(255, 255, 255),
                             QColor(10, 60, 56), true};
const ButtonLook kWoodLook{kWood, kWoodDark, kGold, kWoodDark, false};

QFont FittingFont(const QString& word, QSizeF box) {
    // The font starts at the full box height and shrinks in 0.5 steps until the word's width fits
    // the box and 85% of the line height fits the box height. If nothing fits, the loop stops at 6
    // and returns the last size tried, 6.5. A box of 6 or less returns the untested first font.
    qreal size = box.height();
    QFont font = CjkFont(size);
    while (size > 6) {
        font = CjkFont(size);
        const QFontMetricsF metrics(font);
        if (metrics.horizontalAdvance(word) <= box.width() &&
            metrics.height() * 0.85 <= box.height())
            break;
        size -= 0.5;
    }
    return font;
}

QImage DrawButton(QSize size, const QString& word, const ButtonLook& look, ButtonState state,
                  const QColor* baseOverride = nullptr) {
    QImage image = Canvas(size.width(), size.height());
    QPainter painter(&image);
    Prepare(painter);
    const qreal w = size.width(), h = size.height();
    // The pressed plate moves down one pixel and loses its shadow, so it looks pushed in.
    const qreal sink = state == ButtonState::Pressed ? 1.0 : 0.0;
    const QColor base = InState(baseOverride ? *baseOverride : look.base, state);
    // A soft shadow under the plate, missing when pressed (the plate is down).
    const QRectF plate(0.5, 0.5 + sink, w - 1, h - 2.5);
    // A pill is rounded by half the plate height. Other plates round by at most 6 px, or by a
    // third of the height if that is smaller.
    const qreal radius = look.pill ? plate.height() / 2 : std::min(6.0, plate.height() / 3);
    if (state != ButtonState::Pressed) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 110));
        painter.drawRoundedRect(plate.translated(0, 1.5), radius, radius);
    }
    DrawGlossyPlate(painter, plate, radius, base, look.rim);
    // The text box keeps clear of the rounded ends by half the radius plus 3 px on each side.
    const QRectF textBox = plate.adjusted(radius * 0.5 + 3, 2, -radius * 0.5 - 3, -2);
    const QFont font = FittingFont(word, QSizeF(textBox.width(), textBox.height() * 0.82));
    // Small words lose their shape under a thick outline; they get a thin one.
    const qreal outline = font.pixelSize() >= 13 ? std::max(0.8, h / 28.0) : 0.45;
    DrawWord(painter, textBox, word, font, look.text, look.textOutline, outline);
    return image;
}

// Within each pair of ids the even one is normal and the odd one hover.
ButtonState StateOf(int offset) {
    return offset % 2 == 0 ? ButtonState::Normal : ButtonState::Hover;
}

// Round table buttons in table order: send, chat, start, continue, dialect,
// hide, record, history, rules, exit.
const std::array<QString, 10> kRoundWords = {
    QStringLiteral("发送"), QStringLiteral("聊天"), QStringLiteral("开始"), QStringLiteral("继续"),
    QStringLiteral("方言"), QStringLiteral("隐藏"), QStringLiteral("记录"), QStringLiteral("历史"),
    QStringLiteral("规则"), QStringLiteral("退出")};
// The pressed pictures come in another order: start last.
const std::array<int, 10> kPressedOrder = {0, 1, 3, 4, 5, 6, 7, 8, 9, 2};

// Ids 150..169 give entries 0..19, that is ten words each as a normal and a hover picture. Ids
// 524/525 repeat entries 0/1, the first word, and ids 283..300 give entries 2..19.
bool RoundButton(int id, QSize size, ArtPicture* out) {
    int entry = -1;
    if (id >= 150 && id <= 169)
        entry = id - 150;
    else if (id == 524 || id == 525)
        entry = id - 524;
    else if (id >= 283 && id <= 300)
        entry = id - 281;
    if (entry >= 0) {
        *out = Still(
            DrawButton(size, kRoundWords[std::size_t(entry / 2)], kRoundLook, StateOf(entry)));
        return true;
    }
    // The pressed ids map through kPressedOrder. Id 409, for example, gives pressed 9, which maps
    // to 2, the third word.
    int pressed = -1;
    if (id >= 400 && id <= 409)
        pressed = id - 400;
    else if (id >= 420 && id <= 429)
        pressed = id - 420;
    if (pressed >= 0) {
        const QString& word = kRoundWords[std::size_t(kPressedOrder[std::size_t(pressed)])];
        *out = Still(DrawButton(size, word, kRoundLook, ButtonState::Pressed));
        return true;
    }
    return false;
}

bool DialogButton(int id, QSize size, ArtPicture* out) {
    if (id >= 170 && id <= 177) {
        static const std::array<QString, 8> kWords = {
            QStringLiteral("确定"), QStringLiteral("确定"), QStringLiteral("取消"),
            QStringLiteral("取消"), QStringLiteral("关闭"), QStringLiteral("打开"),
            QStringLiteral("蓝色"), QStringLiteral("绿色")};
        const int entry = id - 170;
        // Only the first four entries alternate between normal and hover. Entries 4..7 are each a
        // single normal picture.
        const ButtonState state = entry < 4 ? StateOf(entry) : ButtonState::Normal;
        // The colour-set buttons wear the colour they switch to.
        const QColor blue = kFeltBlue.lighter(130);
        const QColor green = kFeltGreen.lighter(130);
        // The override points at locals of this block. That is enough, because DrawButton uses it
        // during the call.
        const QColor* base = entry == 6 ? &blue : entry == 7 ? &green : nullptr;
        *out = Still(DrawButton(size, kWords[std::size_t(entry)], kDialogLook, state, base));
        return true;
    }
    if (id == 877 || id == 878) {
        *out = Still(DrawButton(size, QStringLiteral("选择"), kDialogLook, StateOf(id - 877)));
        return true;
    }
    if (id >= 890 && id <= 895) {
        static const std::array<QString, 3> kWords = {
            QStringLiteral("下一页"), QStringLiteral("取消"), QStringLiteral("上一页")};
        *out = Still(
            DrawButton(size, kWords[std::size_t((id - 890) / 2)], kDialogLook, StateOf(id - 890)));
        return true;
    }
    return false;
}

bool PlayButton(int id, QSize size, ArtPicture* out) {
    int entry = -1;
    if (id >= 178 && id <= 192)
        entry = id - 178;
    else if (id >= 478 && id <= 492)
        entry = id - 478;
    // Ids 178..192 and 478..492 give the same fifteen pictures.
    if (entry < 0)
        return false;
    // Entries 0..8 are play, hint, pass in threes (the third never drawn);
    // entries 9..14 are sort, previous trick, restore in pairs.
    static const std::array<QString, 6> kWords = {QStringLiteral("出牌"),   QStringLiteral("提示"),
                                                  QStringLiteral("不出"),   QStringLiteral("理牌"),
                                                  QStringLiteral("上一手"), QStringLiteral("还原")};
    int word = 0;
    ButtonState state = ButtonState::Normal;
    if (entry < 9) {
        // Entries 2, 5 and 8 return false here, so DrawButtonPicture goes on to try the later
        // families for those ids.
        if (entry % 3 == 2)
            return false;
        word = entry / 3;
        state = entry % 3 == 0 ? ButtonState::Normal : ButtonState::Hover;
    } else {
        // Entry 12, for example, gives word 3 + 3 / 2 = 4 with StateOf(3), which is the hover
        // state.
        word = 3 + (entry - 9) / 2;
        state = StateOf(entry - 9);
    }
    *out = Still(DrawButton(size, kWords[std::size_t(word)], kPlayLook, state));
    return true;
}

bool BidButton(int id, QSize size, ArtPicture* out) {
    int entry = -1;
    // The two ranges give the same six pictures: three words, each normal and hover.
    if (id >= 750 && id <= 755)
        entry = id - 750;
    else if (id >= 760 && id <= 765)
        entry = id - 760;
    if (entry < 0)
        return false;
    static const std::array<QString, 3> kWords = {QStringLiteral("叫"), QStringLiteral("抢"),
                                                  QStringLiteral("踢")};
    *out = Still(DrawButton(size, kWords[std::size_t(entry / 2)], kBidLook, StateOf(entry)));
    return true;
}

// The bid pass button says which word it declines, in the look of the pass
// play button so the two answers of a turn read apart.
bool BidPassButton(int id, QSize size, ArtPicture* out) {
    namespace pictures = view::pictures;
    int entry = -1;
    // Both ranges of six give the same three words in normal and hover. They differ only in the
    // size they are drawn at.
    if (id >= pictures::kBidPassLargeFirst && id < pictures::kBidPassLargeFirst + 6)
        entry = id - pictures::kBidPassLargeFirst;
    else if (id >= pictures::kBidPassSmallFirst && id < pictures::kBidPassSmallFirst + 6)
        entry = id - pictures::kBidPassSmallFirst;
    if (entry < 0)
        return false;
    static const std::array<QString, 3> kWords = {QStringLiteral("不叫"), QStringLiteral("不抢"),
                                                  QStringLiteral("不踢")};
    *out = Still(DrawButton(size, kWords[std::size_t(entry / 2)], kPlayLook, StateOf(entry)));
    return true;
}

bool DigitButton(int id, QSize size, ArtPicture* out) {
    if (id < 212 || id > 217)
        return false;
    // The look is built on each call, since only this family uses it.
    const ButtonLook look{QColor(70, 120, 200), QColor(20, 40, 90), QColor(255, 255, 255),
                          QColor(20, 40, 90), false};
    *out = Still(DrawButton(size, QString::number((id - 212) / 2 + 1), look, StateOf(id - 212)));
    return true;
}

bool PhraseButton(int id, QSize size, ArtPicture* out) {
    static const std::array<QString, 2> kWords = {QStringLiteral("短语1"), QStringLiteral("短语2")};
    if ((id >= 516 && id <= 519) || (id >= 520 && id <= 523)) {
        // The two tests together cover 516..523, and ids 520..523 repeat 516..519. Id 521, for
        // example, gives entry 1: list 2, normal.
        const int entry = (id - 516) % 4; // list 1, list 2, list 1 hover, list 2 hover
        *out = Still(DrawButton(size, kWords[std::size_t(entry % 2)], kPhraseLook,
                                entry < 2 ? ButtonState::Normal : ButtonState::Hover));
        return true;
    }
    // Ids 410..413 alternate between the two lists, all pressed.
    if (id >= 410 && id <= 413) { // lists while open: shown pressed
        *out = Still(DrawButton(size, kWords[std::size_t((id - 410) % 2)], kPhraseLook,
                                ButtonState::Pressed));
        return true;
    }
    return false;
}

bool WarehouseButton(int id, QSize size, ArtPicture* out) {
    if (id != 600 && id != 601)
        return false;
    *out = Still(DrawButton(size, QStringLiteral("仓库"), kWoodLook, StateOf(id - 600)));
    return true;
}

} // namespace

// The families are tried in this order and the first that accepts the id draws it. A family that
// refuses an id, such as the skipped play entries, lets the next one try.
bool DrawButtonPicture(int id, QSize size, ArtPicture* out) {
    return RoundButton(id, size, out) || DialogButton(id, size, out) || PlayButton(id, size, out) ||
           BidButton(id, size, out) || BidPassButton(id, size, out) || DigitButton(id, size, out) ||
           PhraseButton(id, size, out) || WarehouseButton(id, size, out);
}

} // namespace kesto::art
