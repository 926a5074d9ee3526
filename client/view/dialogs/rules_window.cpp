/*
 * Builds the scrollable rules window from the rules guide's sections. Each section gives a bold
 * title, wrapping paragraphs, and one row per example with the caption on the left and a card
 * picture on the right. Every design length goes through ScaledLength at the constructor's scale,
 * which SetBuiltScale records because this window lays itself out. Everything sits in one column
 * inside a transparent scroll area that scrolls only vertically.
 */
#include "client/view/dialogs/rules_window.h"

#include "client/view/layout/display_scale.h"
#include "client/view/layout/picture_tables.h"
#include "client/view/pictures/picture_catalogue.h"
#include "client/view/widgets/image_element.h"
#include "client/view/widgets/show_picture.h"
#include "client/view/widgets/text_label.h"
#include "core/rules/rules_guide.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

namespace kesto::view {
namespace {

// Design lengths at display scale 1; the background picture is this size.
constexpr int kWidth = 560;
constexpr int kHeight = 460;
constexpr int kTitleStrip = 32; // below the background's title strip
constexpr int kMargin = 10;
constexpr int kTitlePixels = 16;
constexpr int kTextPixels = 14;
constexpr int kCardHeight = 50;
// Each card after the first shows this part of the one before it.
constexpr double kCardStep = 0.5;
constexpr int kPictureGap = 6;
constexpr int kRowGap = 4;
constexpr int kSectionGap = 10;

const QColor kTitleColour(255, 224, 120);
const QColor kTextColour(240, 240, 228);
const QColor kWildFrame(255, 196, 0);

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The cards side by side, overlapping like a hand; wild cards framed in gold
// as the table frames played wild cards.
QPixmap CardStrip(const PictureCatalogue& catalogue, const PictureTables& tables,
                  const std::vector<rules::CardValue>& cards, int cardHeight) {
    // The card width keeps face 3's aspect ratio. For example, a 60×80 face at height 50 gives
    // 50·60/80 = 37 by integer division. An invalid or zero-high size falls back to three quarters
    // of the height.
    const QSize faceSize = catalogue.SizeOf(FacePicture(tables, 3));
    const int cardWidth = faceSize.isValid() && faceSize.height() > 0
                              ? cardHeight * faceSize.width() / faceSize.height()
                              : cardHeight * 3 / 4;
    const int step = static_cast<int>(cardWidth * kCardStep);
    const int count = static_cast<int>(cards.size());
    // An empty list returns a null pixmap before the width below could use count − 1 = −1.
    if (count == 0) {
        return {};
    }
    // The strip is one whole card plus one step per further card: four 37-wide cards with step 18
    // give 37 + 3·18 = 91.
    QPixmap strip(cardWidth + step * (count - 1), cardHeight);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < count; ++i) {
        const rules::CardValue card = cards[static_cast<std::size_t>(i)];
        const QRect place(i * step, 0, cardWidth, cardHeight);
        const QPixmap face = catalogue.Pixmap(FacePicture(tables, rules::FaceIndexOf(card)));
        if (!face.isNull()) {
            painter.drawPixmap(place, face);
        }
        if (rules::IsWild(card)) {
            painter.setPen(QPen(kWildFrame, 2.5));
            painter.setBrush(Qt::NoBrush);
            // The 1.5 inset keeps the whole 2.5-wide pen, which is centred on the outline, inside
            // the card's rectangle.
            painter.drawRoundedRect(QRectF(place).adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
        }
    }
    return strip;
}

QLabel* TextLabel(QWidget* parent, const QString& name, int index, int pixels, QColor colour,
                  const QString& text) {
    QLabel* label = MakeTextLabel(parent, name, index, pixels, colour);
    label->setWordWrap(true);
    label->setText(text);
    return label;
}

} // namespace

RulesWindow::RulesWindow(const PictureCatalogue& catalogue, const PictureTables& tables,
                         double scale)
    : DialogWindow(catalogue, QStringLiteral("frmRules"), pictures::kRules,
                   {.topmost = true, .translucent = false}) {
    SetBuiltScale(scale);
    const auto s = [scale](int length) { return ScaledLength(length, scale); };
    // The size comes from the design constants rather than the background picture, so the
    // background is stretched again to the new rect.
    resize(s(kWidth), s(kHeight));
    Background().setGeometry(rect());
    MoveByDraggingBackground();

    Image1 = new ImageElement(this, QStringLiteral("Image1"));
    ShowNamedPicture(catalogue, pictures::kPanelClose, *Image1);
    Image1->move(width() - Image1->width() - 6, 6);
    Image1->setCursor(Qt::PointingHandCursor);
    connect(Image1, &ImageElement::Clicked, this, &QWidget::hide);

    scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("scroller"));
    // The area sits below the title strip and inside the margin on the other sides; at scale 1 it
    // is 540×418 at (10, 32).
    scroller->setGeometry(s(kMargin), s(kTitleStrip), width() - 2 * s(kMargin),
                          height() - s(kTitleStrip) - s(kMargin));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Resizable content follows the viewport's width, so the wrapping labels wrap to it.
    scroller->setWidgetResizable(true);
    scroller->viewport()->setAutoFillBackground(false);
    scroller->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("content"));
    content->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(s(4), s(4), s(8), s(8));
    column->setSpacing(s(kRowGap));

    const int cardHeight = s(kCardHeight);
    // Both counters run through the whole guide, not per section, so every label and picture gets
    // its own index.
    int paragraph = 0;
    int example = 0;
    const auto& guide = rules::RulesGuide();
    for (std::size_t i = 0; i < guide.size(); ++i) {
        const rules::GuideSection& section = guide[i];
        if (i > 0) {
            column->addSpacing(s(kSectionGap));
        }
        QLabel* title = TextLabel(content, QStringLiteral("lblTitle"), static_cast<int>(i),
                                  s(kTitlePixels), kTitleColour, FromUtf8(section.title));
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        column->addWidget(title);
        titles.push_back(title);
        for (const std::string& text : section.paragraphs) {
            QLabel* label = TextLabel(content, QStringLiteral("lblText"), paragraph++,
                                      s(kTextPixels), kTextColour, FromUtf8(text));
            column->addWidget(label);
            texts.push_back(label);
        }
        for (const rules::GuideExample& shown : section.examples) {
            auto* row = new QHBoxLayout;
            row->setSpacing(s(kPictureGap));
            QLabel* caption = TextLabel(content, QStringLiteral("lblExample"), example,
                                        s(kTextPixels), kTextColour, FromUtf8(shown.caption));
            row->addWidget(caption, 1);
            // The table play, an arrow, the play laid on it; a lead alone.
            QPixmap cards = CardStrip(catalogue, tables, shown.play, cardHeight);
            if (!shown.table.empty()) {
                const QPixmap table = CardStrip(catalogue, tables, shown.table, cardHeight);
                const QString arrow = shown.beats ? QStringLiteral("→") : QStringLiteral("×");
                // The middle gap is 3·6 + 16 = 34 pixels at scale 1 and holds the centred sign.
                // With strips 91 and 37 wide, the picture is 162 wide.
                QPixmap both(table.width() + cards.width() + 3 * s(kPictureGap) + s(16),
                             cardHeight);
                both.fill(Qt::transparent);
                QPainter painter(&both);
                painter.drawPixmap(0, 0, table);
                QFont font = caption->font();
                font.setPixelSize(s(18));
                font.setBold(true);
                painter.setFont(font);
                painter.setPen(shown.beats ? kTitleColour : QColor(255, 110, 90));
                painter.drawText(QRect(table.width(), 0, 3 * s(kPictureGap) + s(16), cardHeight),
                                 Qt::AlignCenter, arrow);
                painter.drawPixmap(both.width() - cards.width(), 0, cards);
                painter.end();
                cards = both;
            }
            auto* picture = new QLabel(content);
            picture->setObjectName(ElementKey(QStringLiteral("imgExample"), example));
            picture->setPixmap(cards);
            // The fixed size stops the layout from stretching the picture; the caption, with
            // stretch 1, takes the rest of the row.
            picture->setFixedSize(cards.size());
            row->addWidget(picture, 0, Qt::AlignRight | Qt::AlignVCenter);
            column->addLayout(row);
            pictures.push_back(picture);
            ++example;
        }
    }
    // When the guide is shorter than the view, the stretch pushes all rows to the top.
    column->addStretch(1);
    scroller->setWidget(content);
    // The #content selector keeps the transparent background from applying to the labels inside.
    content->setStyleSheet(QStringLiteral("#content { background: transparent; }"));
}

} // namespace kesto::view
