#include "client/sound/sound_folders.h"

namespace kesto::sound {

namespace {

// The file names of the music slots in slot order; only 1 and 6 are played,
// the others keep their names so the numbering stays the same.
constexpr std::array<std::string_view, kMusicSlotCount> kMusicSlotNames = {
    "majiang.wav", "dapai.wav", "qupai.wav", "xipai.wav", "zhise.wav", "tishi.wav"};

} // namespace

std::string SoundFolders::MusicSlot(int slot) const {
    if (slot < 1 || slot > kMusicSlotCount) {
        return {};
    }
    return musicSlots[slot - 1];
}

SoundFolders SoundFoldersFor(std::string_view programFolder) {
    std::string base(programFolder);
    while (base.size() > 1 && base.back() == '/') {
        base.pop_back();
    }
    if (base.empty()) {
        base = ".";
    }
    if (base != "/") {
        base += '/';
    }

    SoundFolders folders;
    folders.dialectRoot = base + "../common/";
    folders.music = folders.dialectRoot + "music/";
    folders.effects = folders.dialectRoot + "pk/";
    folders.playVoice = folders.dialectRoot + "vexar/";
    for (int i = 0; i < kMusicSlotCount; ++i) {
        folders.musicSlots[i] = folders.music + std::string(kMusicSlotNames[i]);
    }
    return folders;
}

} // namespace kesto::sound
