#pragma once
// The one clock the client reads: the shared clock interface. Tests hand in a
// ManualClock and step it, so countdowns and time-outs are tested without
// sleeping.

#include "core/time/clock.h"

namespace kesto::net {

using Clock = core::Clock;
using SystemClock = core::SystemClock;
using ManualClock = core::ManualClock;

} // namespace kesto::net
