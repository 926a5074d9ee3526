#pragma once
// The voice file of a stock phrase: the player's dialect pack first, the
// standard voices of the effects folder otherwise.

#include "client/model/player_info.h"
#include "client/sound/sound_folders.h"

#include <functional>
#include <string>

namespace kesto::chat {

// The standard dialect, spoken by the voices of the effects folder.
inline constexpr const char* kStandardDialect = "0010";

// The phrase's voice file for the speaker's slot and gender, looked for in
// the pack folder of the speaker's dialect when it has one and the file is
// there, else in the effects folder. Only a dialect id of four digits names a
// folder; anything else counts as the standard dialect. "" when the speaker
// has no voice slot or the phrase no number a file can carry.
std::string PhraseVoicePath(const sound::SoundFolders& folders, const model::PlayerInfo& speaker,
                            int list, int number,
                            const std::function<bool(const std::string&)>& fileExists);

} // namespace kesto::chat
