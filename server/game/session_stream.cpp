#include "server/game/session_stream.h"

#include "core/protocol/session_token.h"

namespace kesto::server {

std::uint32_t SessionStream::Record(const protocol::MessageBuffer& message) {
    recent_.push_back(message);
    if (recent_.size() > kKeptLimit) {
        recent_.pop_front();
    }
    return ++sent_;
}

std::optional<std::vector<protocol::MessageBuffer>> SessionStream::RewindTo(std::uint32_t kept) {
    if (kept == 0 || kept > sent_ || sent_ - kept > recent_.size()) {
        return std::nullopt;
    }
    const std::size_t missing = sent_ - kept;
    std::vector<protocol::MessageBuffer> again(recent_.end() - static_cast<std::ptrdiff_t>(missing),
                                               recent_.end());
    recent_.resize(recent_.size() - missing);
    sent_ = kept;
    return again;
}

std::uint32_t StreamDigest(const protocol::MessageBuffer& message) {
    // FNV-1a over every byte but the token's.
    std::uint32_t hash = 2166136261u;
    const auto& bytes = message.Bytes();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == protocol::kSessionTokenFirstByte || i == protocol::kSessionTokenFirstByte + 1) {
            continue;
        }
        hash = (hash ^ bytes[i]) * 16777619u;
    }
    return hash;
}

} // namespace kesto::server
