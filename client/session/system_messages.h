#pragma once
// The two system-message strips Sysmsg(0) and Sysmsg(1): lists of lines that
// handlers clear and add to. Text from the server is shown as plain text.

#include <QString>

class QLabel;

namespace kesto::session {

void ClearSystemMessages(QLabel* strip);
// Adds one line, whatever the text holds: its line breaks become spaces.
void AddSystemMessage(QLabel* strip, const QString& text);
// The text with every line-breaking character turned into a space.
QString OneLine(const QString& text);
// Takes away every line that reads exactly `text`; the others stay.
void RemoveSystemMessage(QLabel* strip, const QString& text);
// The lines of the way to the next hand: a deal makes them untrue.
QString ContinueLine();
QString StartSoonLine();
// The first line, empty when the strip holds none.
QString FirstSystemMessage(const QLabel* strip);

} // namespace kesto::session
