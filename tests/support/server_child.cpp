/*
 * Starts the server on port 0 and learns the real port from its log; standard error accumulates in
 * log_ until TakeLogLines hands out the complete lines.
 */
#include "tests/support/server_child.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>

namespace kesto::testing {

ServerChild::ServerChild(const QString& program, const QStringList& extraArguments)
    : process_(new QProcess) {
    process_->start(program,
                    QStringList{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0")} +
                        extraArguments);
    QElapsedTimer waited;
    waited.start();
    const QRegularExpression listening(QStringLiteral("listening on [0-9.]+:(\\d+)"));
    // Polls standard error in 100 ms waits for up to 10 s, matching the whole log, so a line split
    // across reads still matches.
    while (port_ == 0 && waited.elapsed() < 10000 && process_->state() != QProcess::NotRunning) {
        process_->waitForReadyRead(100);
        ReadLog();
        const QRegularExpressionMatch match = listening.match(log_);
        if (match.hasMatch()) {
            port_ = static_cast<std::uint16_t>(match.captured(1).toUInt());
        }
    }
}

void ServerChild::ReadLog() {
    log_ += QString::fromUtf8(process_->readAllStandardError());
}

QString ServerChild::TakeLogLines() {
    ReadLog();
    // With no newline yet, end is 0, so nothing is returned and the partial line stays.
    const qsizetype end = log_.lastIndexOf(QLatin1Char('\n')) + 1;
    QString lines = log_.left(end);
    log_.remove(0, end);
    return lines;
}

ServerChild::~ServerChild() {
    process_->terminate();
    // The process is killed only if terminate has not ended it within 3 s.
    if (!process_->waitForFinished(3000)) {
        process_->kill();
        process_->waitForFinished(1000);
    }
    delete process_;
}

} // namespace kesto::testing
