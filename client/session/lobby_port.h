#pragma once
// The lobby's window as the client reaches it: found by caption each time,
// restored, minimised, posted to. An interface so flow tests can stand in a
// scripted lobby; the program uses the lobby link.

#include "client/net/lobby_link/lobby_window_commands.h"

#include <cstdint>
#include <string>

namespace kesto::session {

using lobby_link::LobbyCommandOutcome;

class LobbyPort {
public:
    virtual ~LobbyPort() = default;
    virtual LobbyCommandOutcome Restore() = 0;
    virtual LobbyCommandOutcome Minimize() = 0;
    // True when the lobby's window existed and took the message.
    virtual bool Post(std::uint32_t message) = 0;
    virtual bool Exists() = 0;
};

// The lobby link: a window found by its caption on this user's private folder.
class LobbyLinkPort final : public LobbyPort {
public:
    explicit LobbyLinkPort(std::string caption) : caption_(std::move(caption)) {}
    void SetCaption(std::string caption) { caption_ = std::move(caption); }

    LobbyCommandOutcome Restore() override;
    LobbyCommandOutcome Minimize() override;
    bool Post(std::uint32_t message) override;
    bool Exists() override;

private:
    std::string caption_;
};

} // namespace kesto::session
