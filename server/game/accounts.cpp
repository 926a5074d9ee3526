/*
 * Loads an account-to-key table from a text stream, checks login keys against it, and keeps
 * per-account records that are created on first use with the start coins. Until LoadKeys succeeds,
 * KeyMatches accepts any non-empty pair.
 */
#include "server/game/accounts.h"

#include <sstream>

namespace kesto::server {

std::optional<std::string> Accounts::LoadKeys(std::istream& in) {
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        // Drops a trailing carriage return so a file with CRLF line endings yields the same keys
        // as one with LF.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::istringstream words(line);
        std::string account, key, extra;
        // Blank and whitespace-only lines fail the extraction and are skipped; account[0] is only
        // read once extraction succeeded, so account is non-empty.
        if (!(words >> account) || account[0] == '#') {
            continue;
        }
        // A missing key or a third word stops the load with the 1-based line number; pairs read
        // before it stay in keys_, but this call does not set keyListLoaded_.
        if (!(words >> key) || (words >> extra)) {
            return "accounts file line " + std::to_string(lineNumber) +
                   ": expected \"account key\"";
        }
        // A repeated account keeps the key from its last line.
        keys_[account] = key;
    }
    // Set even for an empty stream; after that, every account is refused.
    keyListLoaded_ = true;
    return std::nullopt;
}

bool Accounts::KeyMatches(const std::string& account, const std::string& key) const {
    if (account.empty() || key.empty()) {
        return false;
    }
    if (!keyListLoaded_) {
        return true;
    }
    auto it = keys_.find(account);
    // A length mismatch returns early, so only the length can show in the timing, not the
    // contents.
    if (it == keys_.end() || it->second.size() != key.size()) {
        return false;
    }
    // Compare every byte so the time taken does not tell how much matched.
    unsigned char diff = 0;
    for (std::size_t i = 0; i < key.size(); ++i) {
        diff |= static_cast<unsigned char>(it->second[i] ^ key[i]);
    }
    return diff == 0;
}

AccountRecord& Accounts::Record(const std::string& account) {
    // try_emplace leaves an existing record untouched; only a newly inserted one gets the start
    // coins.
    auto [it, inserted] = records_.try_emplace(account);
    if (inserted) {
        it->second.coins = startCoins_;
    }
    return it->second;
}

const AccountRecord* Accounts::Find(const std::string& account) const {
    auto it = records_.find(account);
    return it == records_.end() ? nullptr : &it->second;
}

std::int64_t Accounts::TotalCoins() const {
    std::int64_t total = 0;
    for (const auto& [name, record] : records_) {
        total += record.coins;
    }
    return total;
}

std::uint8_t LevelForPoints(std::int64_t points) {
    if (points < 0) {
        return 1;
    }
    // For example, 2500 points gives 1 + 2 = level 3; 39000 points or more is capped at 40.
    const std::int64_t level = 1 + points / 1000;
    return static_cast<std::uint8_t>(level > 40 ? 40 : level);
}

} // namespace kesto::server
