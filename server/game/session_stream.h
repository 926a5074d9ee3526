#pragma once
// What one account's session has been sent since its login, numbered from 1,
// with the latest messages kept. A connection can die with messages in
// flight that the server counts as sent; the client's reconnection request
// says how many whole messages it kept, and the stream sends again exactly
// those that followed, so a cut neither loses nor repeats a message.

#include "core/protocol/message_buffer.h"
#include "core/protocol/session_token.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kesto::server {

class SessionStream {
public:
    // Far more than a hand sends one seat between two reconnections.
    static constexpr std::size_t kKeptLimit = 1024;

    // Numbers the message and keeps it; returns its number.
    std::uint32_t Record(const protocol::MessageBuffer& message);
    std::uint32_t Sent() const { return sent_; }

    // The client kept `kept` messages: the ones after them, in order. Empty
    // when that cannot be told: 0 (the client did not say), more than was
    // sent, or further back than what is kept.
    std::optional<std::vector<protocol::MessageBuffer>> After(std::uint32_t kept) const;
    // Numbers the stream from `kept` again: the messages after it are about
    // to be sent anew. Only after After(kept) answered.
    void RewindTo(std::uint32_t kept);
    // The session token the client holds after its `kept` messages: the one
    // in the last of them that carries one (the reconnection reply does
    // not). Empty when that message is no longer kept.
    std::optional<protocol::SessionToken> TokenHeldAfter(std::uint32_t kept) const;

private:
    // The i-th oldest message kept.
    const protocol::MessageBuffer& Kept(std::size_t i) const {
        return kept_[(oldest_ + i) % kept_.size()];
    }

    std::uint32_t sent_ = 0;
    // The kept messages as a ring in one block (a stream is copied with its
    // engine), the newest being message sent_. Until kKeptLimit are kept
    // they lie in order and `oldest_` is 0; then each new message takes the
    // place of the oldest.
    std::vector<protocol::MessageBuffer> kept_;
    std::size_t oldest_ = 0;
};

// A digest of a message without its session token (a message sent again
// carries the new connection's token), for traces that compare what the
// server sent with what a client received.
std::uint32_t StreamDigest(const protocol::MessageBuffer& message);

} // namespace kesto::server
