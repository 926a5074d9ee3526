#include "client/session/system_messages.h"

#include <QLabel>

namespace kesto::session {

void ClearSystemMessages(QLabel* strip) {
    strip->setTextFormat(Qt::PlainText);
    strip->clear();
}

void AddSystemMessage(QLabel* strip, const QString& line) {
    strip->setTextFormat(Qt::PlainText);
    const QString current = strip->text();
    strip->setText(current.isEmpty() ? line : current + QLatin1Char('\n') + line);
}

QString FirstSystemMessage(const QLabel* strip) {
    return strip->text().section(QLatin1Char('\n'), 0, 0);
}

} // namespace kesto::session
