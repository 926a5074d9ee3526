#pragma once
// The props of every account: the items each one holds (given on its first
// login) and the treasure-box prizes. Prize coins go straight into the
// account's coins, the same coins the hands move; they come from the house,
// which is counted in prizeCoinsPaid so the conservation checks can add it
// (start coins of every account + coins granted to bots + prize coins =
// coins held).

#include "core/protocol/messages/props_messages.h"

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace kesto::server {

inline constexpr std::uint64_t kPrizeCoinsMin = 50;
inline constexpr std::uint64_t kPrizeCoinsMax = 500;

// The items a new account starts with.
std::vector<protocol::PropsItem> StartingItems();

struct BoxPrize {
    std::uint64_t coins = 0;
    std::string item; // empty: none
};

class PropsLedger {
public:
    explicit PropsLedger(std::uint64_t seed) : rng_(seed) {}

    // Gives the starting items to an account seen for the first time.
    void EnsureAccount(const std::string& account);
    const std::vector<protocol::PropsItem>& Items(const std::string& account);

    // Whether the account's plug-in said hello (it stays so for the process).
    void NoteHello(const std::string& account) { hello_[account] = true; }
    bool PluginLoaded(const std::string& account) const;

    // Draws a prize (coins in 10s from kPrizeCoinsMin to kPrizeCoinsMax, an
    // item one time in three) and adds the item to the account's items. The
    // caller credits the coins.
    BoxPrize DrawPrize(const std::string& account);

    std::int64_t PrizeCoinsPaid() const { return prizeCoinsPaid_; }
    void NotePrizeCoinsPaid(std::int64_t coins) { prizeCoinsPaid_ += coins; }

private:
    std::mt19937_64 rng_; // apart from the tables', so prizes never change a deal
    std::map<std::string, std::vector<protocol::PropsItem>> items_;
    std::map<std::string, bool> hello_;
    std::int64_t prizeCoinsPaid_ = 0;
};

} // namespace kesto::server
