/*
 * Numbers each message sent to one account's session and keeps the newest kKeptLimit of them in a
 * ring. After and RewindTo let a reconnection resend exactly the messages after the client's
 * count. TokenHeldAfter tells which session token the client last held. StreamDigest hashes a
 * message while skipping its token bytes.
 */
#include "server/game/session_stream.h"

#include "core/protocol/message_types.h"

#include <algorithm>

namespace kesto::server {

std::uint32_t SessionStream::Record(const protocol::MessageBuffer& message) {
    if (kept_.size() < kKeptLimit) {
        kept_.push_back(message);
    } else {
        kept_[oldest_] = message;
        oldest_ = (oldest_ + 1) % kKeptLimit;
    }
    return ++sent_;
}

std::optional<std::vector<protocol::MessageBuffer>> SessionStream::After(std::uint32_t kept) const {
    // Example: sent_ = 1030 with 1024 kept (messages 7..1030). kept = 1000 gives the 30 messages
    // 1001..1030. kept = 5 fails, because 1025 are missing and only 1024 are kept.
    if (kept == 0 || kept > sent_ || sent_ - kept > kept_.size()) {
        return std::nullopt;
    }
    const std::size_t missing = sent_ - kept;
    std::vector<protocol::MessageBuffer> after;
    after.reserve(missing);
    for (std::size_t i = kept_.size() - missing; i < kept_.size(); ++i) {
        after.push_back(Kept(i));
    }
    return after;
}

void SessionStream::RewindTo(std::uint32_t kept) {
    if (!After(kept)) {
        return;
    }
    // Rotating puts the oldest message first, so the resize trims the newest messages, the ones
    // about to be recorded again.
    std::rotate(kept_.begin(), kept_.begin() + static_cast<std::ptrdiff_t>(oldest_), kept_.end());
    oldest_ = 0;
    kept_.resize(kept_.size() - (sent_ - kept));
    sent_ = kept;
}

std::optional<protocol::SessionToken> SessionStream::TokenHeldAfter(std::uint32_t kept) const {
    if (kept == 0 || kept > sent_) {
        return std::nullopt;
    }
    // The number of the oldest kept message. The walk goes back from `kept`, skipping reconnection
    // replies. It stops when it passes the oldest kept message.
    const std::uint32_t first = sent_ - static_cast<std::uint32_t>(kept_.size()) + 1;
    for (std::uint32_t number = kept; number >= first && number > 0; --number) {
        const protocol::MessageBuffer& m = Kept(number - first);
        if (m.Type() != protocol::kTypeReconnectionReply) {
            return protocol::ReadSessionToken(m);
        }
    }
    return std::nullopt;
}

std::uint32_t StreamDigest(const protocol::MessageBuffer& message) {
    // FNV-1a over every byte but the token's.
    std::uint32_t hash = 2166136261u;
    const auto& bytes = message.Bytes();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Skipping the token bytes makes a message sent again under a new connection's token
        // digest the same as its first sending.
        if (i == protocol::kSessionTokenFirstByte || i == protocol::kSessionTokenFirstByte + 1) {
            continue;
        }
        hash = (hash ^ bytes[i]) * 16777619u;
    }
    return hash;
}

} // namespace kesto::server
