#pragma once
// One player's record (`custom`), one per screen position. Filled from the
// player-information message, cleared on departures and when the client
// leaves the table. Plain data: the handlers own the behaviour.

#include <cstdint>
#include <string>

namespace kesto::model {

struct PlayerInfo {
    std::string name; // nickname; empty = the position is free
    std::string avatarId;
    std::uint8_t gender = 0; // nonzero = male
    std::string location;
    double points = 0;
    double credit = 0;
    double coins = 0;
    double balance = 0; // the value that follows the coins
    std::string levelText;
    double levelValues[3] = {0, 0, 0};
    std::int32_t logins = 0;
    std::int32_t disconnects = 0;
    std::int32_t wins = 0;
    std::int32_t losses = 0;
    std::string account;
    std::string nameTag;
    std::string dialectId; // four digits, "0010" = the standard dialect
    std::string voiceSlot; // "1".."4", or empty
    double lastValue = 0;

    bool IsSeated() const { return !name.empty(); }
};

} // namespace kesto::model
