#pragma once
// What a seat looks like to the other players: portrait, gender, nickname,
// location and name tag. Pure functions of the account name, so the same
// account looks the same at every table and after every restart; the hash
// is FNV-1a because std::hash differs between standard libraries.
//
// A human is known by its account name. Bots get invented Chinese nicknames;
// account names are single-byte text (U+0000..U+00FF), so a bot's nickname
// never equals a human's.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kesto::server {

struct Face {
    // As the player information carries it (see FitNickname): the name the
    // client writes in front of its public chat lines.
    std::string nickname;
    std::string avatarId;    // "m1".."m10" or "w1".."w10"
    std::uint8_t gender = 1; // 1 for an "m" portrait, 0 for a "w" one
    std::string location;    // fits the 8-byte location field
    std::string nameTag;     // fits the 24-byte name tag field
};

// 64-bit FNV-1a.
std::uint64_t StableHash(std::string_view text);

// The nickname as a client reads it back from the player information's
// 32-byte double-byte field: cut before the character that would not fit,
// with every character GBK cannot carry as '?'.
std::string FitNickname(std::string_view utf8);

// A human seat: the account name as nickname ("玩家" for an empty one).
Face HumanFace(const std::string& account);

// A bot seat: a nickname from the bot list that none of `taken` (the
// nicknames already at the table) uses. The list is longer than a table has
// seats, so one is always free.
Face BotFace(const std::string& botAccount, std::span<const std::string> taken);

// The bots' nicknames.
std::span<const std::string_view> BotNicknames();

} // namespace kesto::server
