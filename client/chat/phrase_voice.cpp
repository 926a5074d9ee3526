#include "client/chat/phrase_voice.h"

#include "client/sound/dialect_choice.h"

#include <charconv>

namespace kesto::chat {

std::string PhraseVoicePath(const sound::SoundFolders& folders, const model::PlayerInfo& speaker,
                            int list, int number,
                            const std::function<bool(const std::string&)>& fileExists) {
    int slot = 0;
    const std::string& text = speaker.voiceSlot;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), slot);
    if (error != std::errc() || end != text.data() + text.size()) {
        return {};
    }
    const std::string name = sound::PhraseVoiceFile(slot, speaker.gender, list, number);
    if (name.empty()) {
        return {};
    }
    // The pack of the speaker's dialect when it has the file; the standard
    // voices otherwise. An id that names no folder counts as standard.
    const std::string pack =
        sound::DialectPackFolder(folders.effects, folders.dialectRoot, speaker.dialectId);
    if (!pack.empty() && pack != folders.effects && fileExists && fileExists(pack + name)) {
        return pack + name;
    }
    return folders.effects + name;
}

} // namespace kesto::chat
