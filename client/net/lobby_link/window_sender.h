#pragma once
// Reaching a window by its caption: find, post and send. Every call connects
// again; no window is remembered between calls.

#include <chrono>
#include <cstdint>
#include <string_view>

namespace kesto::lobby_link {

// How long a send waits for its answer (and a connection for its peer).
inline constexpr std::chrono::milliseconds kSendTimeout{5000};

// True when a window with exactly this caption accepts a connection.
bool FindWindowByCaption(std::string_view captionUtf8,
                         std::chrono::milliseconds timeout = kSendTimeout);

// Posts a message; true when the window was there to take it.
bool PostWindowMessage(std::string_view captionUtf8, std::uint32_t message,
                       std::uint32_t wParam = 0, std::uint32_t lParam = 0,
                       std::chrono::milliseconds timeout = kSendTimeout);

struct SendOutcome {
    bool windowFound = false;
    // False when the window took the message but gave no answer in time (or
    // a malformed one); the message then counts as handled with result 0.
    bool answered = false;
    std::uint32_t result = 0;
};

// Sends a message and waits at most `timeout` for its answer. The caller's
// thread is blocked meanwhile, so the time-out bounds how long its event loop
// stands still.
SendOutcome SendWindowMessage(std::string_view captionUtf8, std::uint32_t message,
                              std::uint32_t wParam = 0, std::uint32_t lParam = 0,
                              std::chrono::milliseconds timeout = kSendTimeout);

} // namespace kesto::lobby_link
