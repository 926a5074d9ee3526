/*
 * Builds a transparent text label for a window. The label is named with ElementKey(name, index),
 * never parses its text as rich text, fills no background of its own and draws its text in the
 * given colour.
 */
#include "client/view/widgets/text_label.h"

#include "client/view/widgets/image_element.h"

#include <QFont>
#include <QPalette>

namespace kesto::view {

QLabel* MakeTextLabel(QWidget* parent, const QString& name, int index, int pixelSize,
                      QColor colour) {
    auto* label = new QLabel(parent);
    label->setObjectName(ElementKey(name, index));
    label->setTextFormat(Qt::PlainText);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAutoFillBackground(false);
    QFont font = label->font();
    // Sizes below 8 pixels, including zero and negative ones, are raised to 8.
    font.setPixelSize(pixelSize < 8 ? 8 : pixelSize);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

} // namespace kesto::view
