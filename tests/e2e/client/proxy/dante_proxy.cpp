/*
 * Runs danted on loopback for one test and can create a system user for its password check.
 * DanteProxy writes a config into its temporary folder, picks a free port below 32768, starts
 * danted in the foreground with merged output, and polls that port until it accepts a connection
 * or 5 s pass; Port() stays 0 otherwise. Stopping first collects danted's worker processes from
 * /proc, then ends the main process and waits for each worker, killing any that remain.
 * TestSystemUser needs root and names its user after the test process id.
 */
#include "tests/e2e/client/proxy/dante_proxy.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <csignal>
#include <unistd.h>
#include <vector>

namespace kesto::testing {

namespace {

const QString kDanted = QStringLiteral("/usr/sbin/danted");
constexpr int kStartLimitMs = 5000;
// After its main process goes, danted's workers take about two seconds.
constexpr int kStopLimitMs = 6000;

// A loopback port below 32768 that nothing listens on right now.
std::uint16_t FreeLoopbackPort() {
    // The probe server closes when it leaves scope, so the port is free again for danted to bind.
    for (int attempt = 0; attempt < 200; ++attempt) {
        const auto port =
            static_cast<std::uint16_t>(QRandomGenerator::global()->bounded(20000, 32768));
        QTcpServer probe;
        if (probe.listen(QHostAddress::LocalHost, port)) {
            return port;
        }
    }
    return 0;
}

// A connection accepted within 200 ms counts as danted being ready.
bool Answers(std::uint16_t port) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    const bool up = socket.waitForConnected(200);
    socket.abort();
    return up;
}

// The processes whose parent is `pid` (danted's workers), from /proc.
std::vector<qint64> ChildrenOf(qint64 pid) {
    std::vector<qint64> children;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isPid = false;
        const qint64 candidate = entry.toLongLong(&isPid);
        if (!isPid) {
            continue;
        }
        QFile stat(QStringLiteral("/proc/%1/stat").arg(candidate));
        if (!stat.open(QIODevice::ReadOnly)) {
            continue;
        }
        // "pid (name) state ppid ...": the name may hold spaces, so read after ')'.
        const QByteArray line = stat.readAll();
        // For "77 (a b) S 12 ..." the text after ") " splits into "S", "12", ..., so fields[1] is
        // the parent id 12.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1].toLongLong() == pid) {
            children.push_back(candidate);
        }
    }
    return children;
}

// Gone, or a zombie nobody reaps here.
bool Gone(qint64 pid) {
    // No readable stat file means the process no longer exists.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return true;
    }
    const QByteArray line = stat.readAll();
    // The state letter follows ") "; a zombie counts as gone because these workers are not
    // children of this process, so nothing here reaps them.
    return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
}

// True only when the program starts within 3 s, finishes within 10 s and exits normally with code
// 0; the input goes to standard input, which is then closed so the program sees its end.
bool Run(const QString& program, const QStringList& arguments, const QByteArray& input = {}) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(3000)) {
        return false;
    }
    process.write(input);
    process.closeWriteChannel();
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

} // namespace

TestSystemUser::TestSystemUser() {
    if (geteuid() != 0) {
        problem_ = QStringLiteral("not root: cannot create a system user for danted's password "
                                  "check");
        return;
    }
    // One per test process, so concurrent runs do not share or remove each
    // other's user.
    user_.name = QStringLiteral("kestopx%1").arg(QCoreApplication::applicationPid());
    user_.password = QStringLiteral("pw%1").arg(QRandomGenerator::global()->generate());
    // Removes a leftover user of the same name; the result is ignored.
    Run(QStringLiteral("userdel"), {user_.name});
    // No home directory and a shell that refuses logins.
    if (!Run(QStringLiteral("useradd"), {QStringLiteral("-M"), QStringLiteral("-s"),
                                         QStringLiteral("/usr/sbin/nologin"), user_.name})) {
        problem_ = QStringLiteral("useradd failed");
        return;
    }
    // chpasswd reads "name:password" lines from standard input.
    if (!Run(QStringLiteral("chpasswd"), {},
             (user_.name + u':' + user_.password + u'\n').toUtf8())) {
        problem_ = QStringLiteral("chpasswd failed");
    }
}

TestSystemUser::~TestSystemUser() {
    // The name stays empty when not root, so no userdel runs then.
    if (!user_.name.isEmpty()) {
        Run(QStringLiteral("userdel"), {user_.name});
    }
}

DanteProxy::DanteProxy(bool withPassword) {
    // log_ gives the reason; port_ stays 0.
    if (!folder_.isValid() || !QFile::exists(kDanted)) {
        log_ = QStringLiteral("no temporary folder or no %1 (scripts/setup installs dante-server)")
                   .arg(kDanted);
        return;
    }
    const std::uint16_t port = FreeLoopbackPort();
    // Every keyword of a rule block on its own line; both the internal and
    // the external address, or danted stops at start-up.
    const QString config =
        QStringLiteral("logoutput: stderr\n"
                       "internal: 127.0.0.1 port = %1\n"
                       "external: 127.0.0.1\n"
                       "clientmethod: none\n"
                       "socksmethod: %2\n"
                       "user.privileged: root\n"
                       "user.unprivileged: nobody\n"
                       "client pass {\n"
                       "  from: 127.0.0.0/8\n"
                       "  to: 0.0.0.0/0\n"
                       "}\n"
                       "socks pass {\n"
                       "  from: 127.0.0.0/8\n"
                       "  to: 127.0.0.0/8\n"
                       "  command: connect\n"
                       "}\n")
            .arg(port)
            .arg(withPassword ? QStringLiteral("username") : QStringLiteral("none"));
    const QString configPath = folder_.filePath(QStringLiteral("danted.conf"));
    QFile file(configPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(config.toUtf8()) < 0) {
        log_ = QStringLiteral("cannot write %1").arg(configPath);
        return;
    }
    file.close();
    // Merged channels let Log() collect danted's output and errors with one readAll.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(kDanted, {QStringLiteral("-f"), configPath, QStringLiteral("-p"),
                             folder_.filePath(QStringLiteral("danted.pid"))});
    QElapsedTimer waited;
    waited.start();
    // The loop also ends when danted exits, so a config it rejects fails at once rather than after
    // the limit.
    while (waited.elapsed() < kStartLimitMs && process_.state() != QProcess::NotRunning) {
        if (Answers(port)) {
            port_ = port;
            return;
        }
        QThread::msleep(10);
    }
}

DanteProxy::~DanteProxy() {
    Stop();
}

// readAll consumes what it returns, so the output is kept in log_ across calls.
QString DanteProxy::Log() {
    log_ += QString::fromUtf8(process_.readAll());
    return log_;
}

void DanteProxy::Stop() {
    if (process_.state() == QProcess::NotRunning) {
        return;
    }
    // Workers are found before the main process ends, because afterwards their parent id no longer
    // matches it.
    const std::vector<qint64> workers = ChildrenOf(process_.processId());
    process_.terminate();
    if (!process_.waitForFinished(kStopLimitMs)) {
        process_.kill();
        process_.waitForFinished(1000);
    }
    QElapsedTimer waited;
    waited.start();
    for (const qint64 worker : workers) {
        // One timer covers all workers, so the whole wait is at most kStopLimitMs.
        while (!Gone(worker) && waited.elapsed() < kStopLimitMs) {
            QThread::msleep(20);
        }
        if (!Gone(worker)) {
            ::kill(static_cast<pid_t>(worker), SIGKILL);
        }
    }
}

} // namespace kesto::testing
