#pragma once
// The engine reads time through the shared clock interface; the names here
// keep the server's code short.

#include "core/time/clock.h"

namespace kesto::server {

using Millis = core::Millis;
using Clock = core::Clock;
using SteadyClock = core::SteadyClock;
using ManualClock = core::ManualClock;

} // namespace kesto::server
