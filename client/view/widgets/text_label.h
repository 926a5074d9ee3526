#pragma once

#include <QColor>
#include <QLabel>
#include <QString>

namespace kesto::view {

// A label of a window. Everything it shows may come from outside (names,
// chat, notices), so it never reads its text as markup.
QLabel* MakeTextLabel(QWidget* parent, const QString& name, int index, int pixelSize,
                      QColor colour);

} // namespace kesto::view
