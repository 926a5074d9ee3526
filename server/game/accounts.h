#pragma once
// Who may log in and what each account owns. Coins, points and the win and
// loss counters live for the life of the process, keyed by account name.

#include <cstdint>
#include <istream>
#include <map>
#include <optional>
#include <string>

namespace kesto::server {

struct AccountRecord {
    std::int64_t coins = 0;
    std::int64_t points = 0;
    std::uint32_t wins = 0;
    std::uint32_t losses = 0;
    std::uint32_t logins = 0;
    std::uint32_t disconnects = 0;
    // The deal token of the last deal this account's client received; the
    // client keeps it when it is sent to another table.
    std::uint32_t lastDealToken = 0;
};

class Accounts {
public:
    explicit Accounts(std::int64_t startCoins) : startCoins_(startCoins) {}

    // Lines "account key"; blank lines and lines starting with '#' are
    // skipped. Returns an error text naming the first bad line, or nothing.
    std::optional<std::string> LoadKeys(std::istream& in);
    bool HasKeyList() const { return keyListLoaded_; }

    // Without a key list any non-empty key is accepted for any non-empty name.
    bool KeyMatches(const std::string& account, const std::string& key) const;

    // The record of an account; a new account starts with the start coins.
    AccountRecord& Record(const std::string& account);
    const AccountRecord* Find(const std::string& account) const;

    // Total coins of every account ever seen, for the conservation checks.
    std::int64_t TotalCoins() const;
    std::int64_t StartCoins() const { return startCoins_; }
    std::size_t Count() const { return records_.size(); }

private:
    std::int64_t startCoins_;
    bool keyListLoaded_ = false;
    std::map<std::string, std::string> keys_;
    std::map<std::string, AccountRecord> records_;
};

// Level 1..40 from the points: one level per 1000 points.
std::uint8_t LevelForPoints(std::int64_t points);

} // namespace kesto::server
