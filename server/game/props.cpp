/*
 * Keeps each account's item list, created from the starting items the first time the account is
 * looked up, and draws treasure-box prizes from the ledger's own generator. DrawPrize only adds
 * the item; crediting the coins and noting them as paid is left to the caller.
 */
#include "server/game/props.h"

namespace kesto::server {

std::vector<protocol::PropsItem> StartingItems() {
    return {{"双倍卡", 2}, {"记牌器", 3}, {"改名卡", 1}};
}

void PropsLedger::EnsureAccount(const std::string& account) {
    if (items_.count(account) == 0) {
        items_[account] = StartingItems();
    }
}

const std::vector<protocol::PropsItem>& PropsLedger::Items(const std::string& account) {
    EnsureAccount(account);
    return items_[account];
}

bool PropsLedger::PluginLoaded(const std::string& account) const {
    const auto it = hello_.find(account);
    return it != hello_.end() && it->second;
}

BoxPrize PropsLedger::DrawPrize(const std::string& account) {
    BoxPrize prize;
    // The draw is made in tens and then scaled, so the coins are always a multiple of ten. With
    // bounds 50 and 500 the range is 5..50, so a draw of 17 pays 170 coins, and both ends can come
    // up.
    std::uniform_int_distribution<std::uint64_t> tens(kPrizeCoinsMin / 10, kPrizeCoinsMax / 10);
    prize.coins = tens(rng_) * 10;
    std::uniform_int_distribution<int> chance(0, 2);
    // One value in three gives an item, so an item comes with about one prize in three.
    if (chance(rng_) == 0) {
        const auto names = StartingItems();
        std::uniform_int_distribution<std::size_t> pick(0, names.size() - 1);
        prize.item = names[pick(rng_)].name;
        EnsureAccount(account);
        auto& items = items_[account];
        bool found = false;
        for (auto& it : items) {
            if (it.name == prize.item) {
                ++it.count;
                found = true;
            }
        }
        // A name not already held is appended only while the list is below kPropsMaxItems.
        // Otherwise prize.item still names the item, but nothing is added to the list.
        if (!found && items.size() < protocol::kPropsMaxItems) {
            items.push_back({prize.item, 1});
        }
    }
    return prize;
}

} // namespace kesto::server
