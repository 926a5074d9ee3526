#pragma once
// Waiting on the event loop for another process, and that other process.
// Unlike the client (tests/support/client_child.h), the stand-in peer is
// followed line by line on its standard output.

#include "tests/support/wait_for.h"

#include <QProcess>
#include <functional>
#include <string>
#include <sys/stat.h>

namespace kesto::lobby_link {

// Runs the event loop until `done` holds or the other side has had far more
// time than it needs.
inline bool WaitFor(const std::function<bool()>& done, int ms = 10000) {
    return kesto::testing::WaitFor(done, ms);
}

inline bool FileExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// The other process of a test, following its output line by line.
class Peer {
public:
    explicit Peer(const QStringList& arguments) {
        process_.setProgram(QStringLiteral(LOBBY_LINK_PEER));
        process_.setArguments(arguments);
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        process_.start();
    }
    ~Peer() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }

    bool SaidLine(const QString& line) {
        return WaitFor([&] {
            while (process_.canReadLine()) {
                lines_.push_back(QString::fromUtf8(process_.readLine()).trimmed());
            }
            return lines_.contains(line);
        });
    }
    int ExitCode() {
        WaitFor([&] { return process_.state() == QProcess::NotRunning; });
        return process_.state() == QProcess::NotRunning ? process_.exitCode() : -1;
    }

private:
    QProcess process_;
    QStringList lines_;
};

} // namespace kesto::lobby_link
