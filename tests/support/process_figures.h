#pragma once
// What the figures read of a process on Linux: resident memory from
// /proc/PID/status and this process's CPU time.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <ctime>

namespace kesto::testing {

// Resident memory in KB of `process` ("self" or a pid); -1 when unreadable.
inline long ResidentKb(const QString& process = QStringLiteral("self")) {
    QFile status(QStringLiteral("/proc/%1/status").arg(process));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').front().toLong();
        }
    }
    return -1;
}

// CPU time of this process (every thread), in seconds.
inline double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

} // namespace kesto::testing
