/*
 * Keeps each strip as plain-text lines separated by newlines. Every added line is first flattened
 * by OneLine, so a newline in the label only ever separates whole messages, and
 * RemoveSystemMessage and FirstSystemMessage can split on it.
 */
#include "client/session/system_messages.h"

#include "client/view/layout/one_line.h"

#include <QLabel>
#include <QStringList>

namespace kesto::session {

void ClearSystemMessages(QLabel* strip) {
    strip->setTextFormat(Qt::PlainText);
    strip->clear();
}

QString OneLine(const QString& text) {
    // A name or notice from outside must not add lines that look like the
    // system's.
    return QString::fromStdU16String(view::OneLine(text.toStdU16String()));
}

void AddSystemMessage(QLabel* strip, const QString& text) {
    strip->setTextFormat(Qt::PlainText);
    const QString line = OneLine(text);
    const QString current = strip->text();
    strip->setText(current.isEmpty() ? line : current + QLatin1Char('\n') + line);
}

void RemoveSystemMessage(QLabel* strip, const QString& text) {
    // The text is flattened the same way it was when added, so it matches the stored line. The
    // label is reset only when a line was removed.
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
    // Text with no newline is a single line; an empty strip gives an empty section.
    return strip->text().section(QLatin1Char('\n'), 0, 0);
}

} // namespace kesto::session
