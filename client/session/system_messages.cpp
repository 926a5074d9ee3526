#include "client/session/system_messages.h"

#include <QLabel>
#include <QStringList>

namespace kesto::session {

void ClearSystemMessages(QLabel* strip) {
    strip->setTextFormat(Qt::PlainText);
    strip->clear();
}

QString OneLine(const QString& text) {
    QString line = text;
    for (QChar& c : line) {
        // Every character that starts a new line somewhere: a name or notice
        // from outside must not add lines that look like the system's.
        const char16_t u = c.unicode();
        if (u == u'\n' || u == u'\r' || u == u'\v' || u == u'\f' || u == 0x85 || u == 0x2028 ||
            u == 0x2029) {
            c = QLatin1Char(' ');
        }
    }
    return line;
}

void AddSystemMessage(QLabel* strip, const QString& text) {
    strip->setTextFormat(Qt::PlainText);
    const QString line = OneLine(text);
    const QString current = strip->text();
    strip->setText(current.isEmpty() ? line : current + QLatin1Char('\n') + line);
}

void RemoveSystemMessage(QLabel* strip, const QString& text) {
    QStringList lines = strip->text().split(QLatin1Char('\n'));
    const qsizetype removed = lines.removeAll(OneLine(text));
    if (removed > 0) {
        strip->setTextFormat(Qt::PlainText);
        strip->setText(lines.join(QLatin1Char('\n')));
    }
}

QString ContinueLine() {
    return QStringLiteral("请点击【继续】按钮继续游戏！");
}

QString StartSoonLine() {
    return QStringLiteral("游戏将在15秒内开始");
}

QString FirstSystemMessage(const QLabel* strip) {
    return strip->text().section(QLatin1Char('\n'), 0, 0);
}

} // namespace kesto::session
