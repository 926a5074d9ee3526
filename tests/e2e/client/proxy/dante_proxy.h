#pragma once
// danted (Debian's dante-server) on loopback for one test: its own config
// and pidfile in a temporary folder, a free port below 32768, started in the
// foreground as a child and stopped with its worker processes when the
// object goes. With a user, it asks for user name and password (checked
// against a system user the fixture creates, which needs root).

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <optional>

namespace kesto::testing {

struct DanteUser {
    QString name;
    QString password;
};

// A system user for the password instance, removed again when the object
// goes. Made only when the test runs as root and useradd and chpasswd work;
// Problem() says why not otherwise.
class TestSystemUser {
public:
    TestSystemUser();
    ~TestSystemUser();
    TestSystemUser(const TestSystemUser&) = delete;
    TestSystemUser& operator=(const TestSystemUser&) = delete;

    bool Made() const { return problem_.isEmpty(); }
    QString Problem() const { return problem_; }
    DanteUser User() const { return user_; }

private:
    DanteUser user_;
    QString problem_;
};

class DanteProxy {
public:
    // No authentication, or user name and password when `withPassword`.
    explicit DanteProxy(bool withPassword);
    ~DanteProxy();
    DanteProxy(const DanteProxy&) = delete;
    DanteProxy& operator=(const DanteProxy&) = delete;

    // 0 when danted did not start answering; Log() says why.
    std::uint16_t Port() const { return port_; }
    QString Log();

private:
    void Stop();

    QTemporaryDir folder_;
    QProcess process_;
    std::uint16_t port_ = 0;
    QString log_;
};

} // namespace kesto::testing
