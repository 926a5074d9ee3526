#pragma once
// kesto-server as a child process on a free loopback port, for tests and
// figures that need the real server; stopped when the object goes.

#include <QString>
#include <QStringList>
#include <cstdint>

class QProcess;

namespace kesto::testing {

class ServerChild {
public:
    ServerChild(const QString& program, const QStringList& extraArguments);
    ~ServerChild();
    ServerChild(const ServerChild&) = delete;
    ServerChild& operator=(const ServerChild&) = delete;

    // The port the server reported; 0 when it did not start listening.
    std::uint16_t Port() const { return port_; }
    QString Log() const { return log_; }
    void ReadLog();
    // The complete lines read so far, forgotten here (a long run keeps no
    // growing log); a line still being written stays for the next call.
    QString TakeLogLines();

private:
    QProcess* process_;
    std::uint16_t port_ = 0;
    QString log_;
};

} // namespace kesto::testing
