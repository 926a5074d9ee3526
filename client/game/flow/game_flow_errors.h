#pragma once
// A hand whose cards the table cannot show is corrupted: the message that
// brought it fails as a whole, under the dispatcher's failure policy.

#include <stdexcept>

namespace kesto::game {

struct CorruptedHandError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace kesto::game
