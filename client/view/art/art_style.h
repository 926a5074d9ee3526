// The one style every picture shares: palette, fonts, and the few drawing
// helpers (glossy rounded plates, outlined CJK words, suit symbols) that
// the families build on.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>

namespace kesto::art {

namespace colours {
inline const QColor kFeltGreen{31, 110, 62};
inline const QColor kFeltBlue{28, 78, 128};
inline const QColor kGold{236, 188, 76};
inline const QColor kGoldDark{150, 104, 28};
inline const QColor kWood{102, 58, 28};
inline const QColor kWoodDark{58, 32, 14};
inline const QColor kCream{253, 250, 240};
inline const QColor kCardRed{200, 28, 40};
inline const QColor kCardBlack{26, 26, 30};
inline const QColor kInk{40, 24, 12};
inline const QColor kPanelBlack{22, 24, 28};
inline const QColor kBubbleGreen{214, 246, 200};
inline const QColor kBubbleGreenEdge{40, 128, 60};
inline const QColor kBubbleBlue{208, 230, 255};
inline const QColor kBubbleBlueEdge{36, 90, 170};
} // namespace colours

enum class ButtonState { Normal, Hover, Pressed };

// The family base colour as it shows in a state: hover lighter, pressed
// darker.
QColor InState(const QColor& base, ButtonState state);

// The CJK face every word is written in; bold is synthesised by the font
// engine when the face has no bold of its own.
QFont CjkFont(qreal pixelSize, bool bold = true);

// The installed CJK family the words are drawn in, or an empty string when
// none is installed (the words would come out as empty boxes).
QString CjkFamily();

// A word centred in a box, filled and outlined so it reads on any plate.
void DrawWord(QPainter& painter, const QRectF& box, const QString& word, const QFont& font,
              const QColor& fill, const QColor& outline, qreal outlineWidth,
              Qt::Alignment align = Qt::AlignCenter);

// A rounded plate with a vertical gradient, a darker rim and a soft gloss on
// its upper half: the look of every button and badge.
void DrawGlossyPlate(QPainter& painter, const QRectF& box, qreal radius, const QColor& base,
                     const QColor& rim);

// The suit symbols, fitted into a box: 0 diamonds, 1 clubs, 2 hearts,
// 3 spades.
QPainterPath SuitPath(int suit, const QRectF& box);
bool SuitIsRed(int suit);

// Spikes around a centre: 2 x `points` corners alternating between the outer
// radii and `innerRatio` of them, the first at angle `turn`. Unequal radii
// give an elliptical burst.
QPainterPath SpikedPath(const QPointF& centre, qreal radiusX, qreal radiusY, qreal innerRatio,
                        int points, qreal turn);

// A five-pointed star fitted into a box.
QPainterPath StarPath(const QRectF& box, qreal innerRatio = 0.45);

// Sets antialiasing and smooth scaling on a fresh painter.
void Prepare(QPainter& painter);

} // namespace kesto::art
