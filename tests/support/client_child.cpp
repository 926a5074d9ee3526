/*
 * Runs a client program as a child process and lets a test wait for it inside a Qt event loop. The
 * constructor starts it and records whether it started; RunUntilEnd and the destructor both kill a
 * child that is still running. StandardError keeps what was already read, so later calls still see
 * earlier output.
 */
#include "tests/support/client_child.h"

#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

namespace kesto::testing {
namespace {

constexpr int kStartLimitMs = 10000;
constexpr int kKillLimitMs = 3000;

} // namespace

ClientChild::ClientChild(const QString& program, const QString& argument, const QString& runtimeDir)
    : process_(new QProcess) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
    env.insert(QStringLiteral("KESTO_TEST_MODE"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process_->setProcessEnvironment(env);
    process_->start(program, {argument});
    // Started() stays false if the process has not started within 10 s.
    started_ = process_->waitForStarted(kStartLimitMs);
}

ClientChild::~ClientChild() {
    if (process_->state() != QProcess::NotRunning) {
        process_->kill();
        process_->waitForFinished(kKillLimitMs);
    }
    delete process_;
}

bool ClientChild::Running() const {
    return process_->state() == QProcess::Running;
}

void ClientChild::Terminate() {
    process_->terminate();
}

QString ClientChild::StandardError() {
    // Reading drains the channel, so output is appended and kept rather than handed out once.
    standardError_ += QString::fromUtf8(process_->readAllStandardError());
    return standardError_;
}

ClientEnd ClientChild::RunUntilEnd(int limitMs) {
    // A child that has already gone has already emitted finished, so the loop would only quit at
    // the deadline.
    if (process_->state() != QProcess::NotRunning) {
        QEventLoop loop;
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(process_, &QProcess::finished, &loop, &QEventLoop::quit);
        deadline.start(limitMs);
        loop.exec();
    }
    ClientEnd end;
    end.ended = process_->state() == QProcess::NotRunning;
    if (!end.ended) {
        process_->kill();
        process_->waitForFinished(kKillLimitMs);
    } else if (process_->exitStatus() == QProcess::NormalExit) {
        end.exitCode = process_->exitCode();
    }
    end.standardError = StandardError();
    return end;
}

} // namespace kesto::testing
