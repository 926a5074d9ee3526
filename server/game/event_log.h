#pragma once
// The server's event log: one line per event, and account names, which come
// from outside, kept to printable ASCII in it.

#include <functional>
#include <string>

namespace kesto::server {

using EventLog = std::function<void(const std::string&)>;

// At most 32 characters of `text`, anything but printable ASCII as '?'.
inline std::string Printable(const std::string& text) {
    std::string out;
    for (char ch : text.substr(0, 32)) {
        const auto b = static_cast<unsigned char>(ch);
        out += (b >= 0x20 && b < 0x7F) ? ch : '?';
    }
    return out;
}

} // namespace kesto::server
