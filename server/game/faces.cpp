#include "server/game/faces.h"

#include "core/protocol/message_buffer.h"
#include "core/protocol/message_types.h"
#include "core/protocol/text.h"

#include <algorithm>
#include <array>

namespace kesto::server {
namespace {

// The player information's nickname field.
constexpr std::size_t kNicknameFirstByte = 16;
constexpr std::size_t kNicknameLastByte = 47;

constexpr int kPortraitsPerKind = 10;

// Invented names; gender 1 gets an "m" portrait, 0 a "w" one.
struct BotName {
    std::string_view nickname;
    std::uint8_t gender;
};
constexpr std::array<BotName, 16> kBotNames{{
    {"青石巷", 1},
    {"小枇杷", 0},
    {"晚归的船", 1},
    {"桂花酿", 0},
    {"北窗听雨", 1},
    {"糯米团", 0},
    {"松风慢", 1},
    {"柚子不酸", 0},
    {"老樟木", 1},
    {"半盏茶", 0},
    {"山那边", 1},
    {"小棉袄", 0},
    {"踏雪寻梅", 1},
    {"麦芽糖", 0},
    {"渡口闲人", 1},
    {"云朵朵", 0},
}};

constexpr std::array<std::string_view, kBotNames.size()> kBotNicknames = [] {
    std::array<std::string_view, kBotNames.size()> names{};
    for (std::size_t i = 0; i < kBotNames.size(); ++i) {
        names[i] = kBotNames[i].nickname;
    }
    return names;
}();

// At most four characters: the location field holds 8 bytes.
constexpr std::array<std::string_view, 10> kLocations{
    "雾松镇", "桐花镇", "石桥镇", "柳湾镇", "枫林镇",
    "梨树湾", "竹溪镇", "橙子坡", "芦苇荡", "云边村",
};

// Invented clubs, at most twelve characters (24 bytes).
constexpr std::array<std::string_view, 10> kNameTags{
    "东湖牌友会", "青石茶社", "柳巷牌社",   "南窗雅集",   "晚风小馆",
    "白塔牌友会", "竹林茶社", "北街棋牌社", "月下牌友会", "老井茶楼",
};

std::string AvatarId(std::uint8_t gender, std::uint64_t hash) {
    return std::string(gender == 1 ? "m" : "w") +
           std::to_string(1 + static_cast<int>(hash % kPortraitsPerKind));
}

// Location and name tag from bits of the hash the portrait does not use.
void FillPlace(Face& face, std::uint64_t hash) {
    face.location = std::string(kLocations[(hash >> 24) % kLocations.size()]);
    face.nameTag = std::string(kNameTags[(hash >> 40) % kNameTags.size()]);
}

} // namespace

std::uint64_t StableHash(std::string_view text) {
    std::uint64_t h = 14695981039346656037ull;
    for (const char ch : text) {
        h ^= static_cast<unsigned char>(ch);
        h *= 1099511628211ull;
    }
    return h;
}

std::string FitNickname(std::string_view utf8) {
    // Written and read back exactly as the player information does it, so
    // the chat check compares against what the client holds.
    protocol::MessageBuffer field = protocol::MessageBuffer::OfType(protocol::kTypePlayerInfo);
    protocol::WriteDoubleByteText(field, kNicknameFirstByte, kNicknameLastByte, utf8);
    return protocol::ReadDoubleByteText(field, kNicknameFirstByte, kNicknameLastByte);
}

Face HumanFace(const std::string& account) {
    const std::uint64_t h = StableHash(account);
    Face face;
    face.nickname = FitNickname(account.empty() ? std::string_view("玩家") : account);
    face.gender = static_cast<std::uint8_t>((h >> 8) & 1);
    face.avatarId = AvatarId(face.gender, h);
    FillPlace(face, h);
    return face;
}

Face BotFace(const std::string& botAccount, std::span<const std::string> taken) {
    const std::uint64_t h = StableHash(botAccount);
    const std::size_t first = (h >> 8) % kBotNames.size();
    std::size_t pick = first;
    for (std::size_t i = 0; i < kBotNames.size(); ++i) {
        const std::size_t at = (first + i) % kBotNames.size();
        if (std::find(taken.begin(), taken.end(), kBotNames[at].nickname) == taken.end()) {
            pick = at;
            break;
        }
    }
    Face face;
    face.nickname = FitNickname(kBotNames[pick].nickname);
    face.gender = kBotNames[pick].gender;
    face.avatarId = AvatarId(face.gender, h);
    FillPlace(face, h);
    return face;
}

std::span<const std::string_view> BotNicknames() {
    return kBotNicknames;
}

} // namespace kesto::server
