#pragma once
// Where the sound files lie: fixed folders beside the program, reached from
// the program folder (the folder of the executable), and the six named file
// slots of the music folder.

#include <array>
#include <string>
#include <string_view>

namespace kesto::sound {

inline constexpr int kMusicSlotCount = 6;
inline constexpr int kBackgroundTuneSlot = 1;   // "majiang.wav", looping
inline constexpr int kCountdownWarningSlot = 6; // "tishi.wav"

// Every folder ends with a slash, so a file name is appended directly.
struct SoundFolders {
    std::string music;       // <program folder>/../common/music/
    std::string effects;     // <program folder>/../common/pk/
    std::string playVoice;   // <program folder>/../common/vexar/
    std::string dialectRoot; // <program folder>/../common/ (one folder per dialect pack)
    std::array<std::string, kMusicSlotCount> musicSlots; // full paths of slots 1..6

    // The full path of music slot 1..6; "" for any other number.
    std::string MusicSlot(int slot) const;
};

// The folders for a program folder given with or without a trailing slash.
SoundFolders SoundFoldersFor(std::string_view programFolder);

} // namespace kesto::sound
