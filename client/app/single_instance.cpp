/*
 * Keeps one client per user with a QLockFile whose path depends on the environment and the user
 * id.
 */
#include "client/app/single_instance.h"

#include <QDir>
#include <QFileInfo>
#include <unistd.h>

namespace kesto::app {

QString SingleInstance::LockPath() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    QString folder;
    if (!runtime.isEmpty() && QFileInfo(QString::fromLocal8Bit(runtime)).isDir()) {
        folder = QString::fromLocal8Bit(runtime);
    } else {
        folder = QDir::tempPath();
    }
    // The user id keeps users apart: uid 1000 gives "kesto-client-1000.lock" in the chosen folder.
    return folder + QStringLiteral("/kesto-client-%1.lock").arg(getuid());
}

bool SingleInstance::Acquire() {
    // Held in a member, so the lock lasts as long as this object.
    lock_ = std::make_unique<QLockFile>(LockPath());
    lock_->setStaleLockTime(0); // only a dead owner makes the lock stale
    // A timeout of 0 returns at once rather than waiting.
    return lock_->tryLock(0);
}

} // namespace kesto::app
