#pragma once
// One client per user: a lock file in the user's runtime folder. A lock left
// by a client that died is taken over (QLockFile checks the owner's pid).

#include <QLockFile>
#include <QString>
#include <memory>

namespace kesto::app {

class SingleInstance {
public:
    // The lock lives in $XDG_RUNTIME_DIR when it names a folder, else in the
    // temporary folder, under a per-user name.
    static QString LockPath();

    // True when this process now holds the lock; false when another running
    // client holds it.
    bool Acquire();

private:
    std::unique_ptr<QLockFile> lock_;
};

} // namespace kesto::app
