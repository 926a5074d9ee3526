#pragma once
// The one way a handler waits while window events go on running (leaving the
// table, the socket closing, the table-closed pause, and later the deal and
// bomb animations): a nested event loop for a given time or until a condition
// holds. The caller re-checks its own guard afterwards; nothing else nests
// event loops.

#include <functional>

namespace kesto::session {

class EventWait {
public:
    virtual ~EventWait() = default;
    // Returns after `ms` milliseconds, or earlier once `done` (when given)
    // holds. Window events, socket events and timers run meanwhile.
    virtual void Wait(int ms, const std::function<bool()>& done = {}) = 0;
};

class EventLoopWait final : public EventWait {
public:
    void Wait(int ms, const std::function<bool()>& done = {}) override;
};

} // namespace kesto::session
