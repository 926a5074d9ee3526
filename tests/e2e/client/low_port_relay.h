#pragma once
// A loopback relay on a port the client's launch argument can carry (its
// port field is a 16-bit signed number, so at most 32767), with one fault:
// cut every open connection now.

#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstdint>
#include <vector>

namespace kesto::testing {

class LowPortRelay : public QObject {
    Q_OBJECT
public:
    explicit LowPortRelay(std::uint16_t targetPort, QObject* parent = nullptr);

    // Listens on a free loopback port in 20000..32767; 0 when none was free.
    std::uint16_t Listen();
    void CutAll();
    int Accepted() const { return accepted_; }

private:
    void OnNewConnection();

    QTcpServer server_;
    std::uint16_t targetPort_;
    std::vector<std::pair<QPointer<QTcpSocket>, QPointer<QTcpSocket>>> pairs_;
    int accepted_ = 0;
};

// kesto-server as a child on a free loopback port; the port it reports.
class ServerChild {
public:
    explicit ServerChild(const QStringList& extraArguments);
    ~ServerChild();
    std::uint16_t Port() const { return port_; }
    QString Log() const { return log_; }
    void ReadLog();

private:
    QProcess* process_;
    std::uint16_t port_ = 0;
    QString log_;
};

} // namespace kesto::testing
