#pragma once
// The kesto program as a child process, as a lobby starts it: one launch
// argument, message boxes on standard error (KESTO_TEST_MODE=1), the offscreen
// platform and the test's own runtime folder, so its lobby link meets only the
// test's windows. Killed if it still runs when the object goes.

#include <QString>

class QProcess;

namespace kesto::testing {

// How a run ended, as far as the test can see.
struct ClientEnd {
    bool ended = false; // ended on its own (or after Terminate) before the deadline
    int exitCode = -1;  // the exit code when it ended normally; -1 when it crashed or was killed
    QString standardError;
};

class ClientChild {
public:
    // `runtimeDir` becomes the child's XDG_RUNTIME_DIR.
    ClientChild(const QString& program, const QString& argument, const QString& runtimeDir);
    ~ClientChild();
    ClientChild(const ClientChild&) = delete;
    ClientChild& operator=(const ClientChild&) = delete;

    bool Started() const { return started_; }
    bool Running() const;
    // Sends SIGTERM, as a lobby stopping its client does.
    void Terminate();
    // Runs the event loop (so the test's lobby window answers the child) until
    // the child ends or `limitMs` passes; a child still running then is
    // killed. Standard error holds everything the child wrote.
    ClientEnd RunUntilEnd(int limitMs);
    // Standard error so far, while the child runs.
    QString StandardError();

private:
    QProcess* process_;
    bool started_ = false;
    QString standardError_;
};

} // namespace kesto::testing
