/*
 * Checks that SoundFoldersFor reaches the sound folders through ../common from a program folder.
 * It also checks that MixerVolumeForEffectLevel and MixerVolumeForDecibels turn levels and
 * decibels into mixer volumes of at most 128.
 */
#include "client/sound/effect_volume.h"
#include "client/sound/sound_folders.h"

#include <climits>
#include <gtest/gtest.h>

namespace kesto::sound {
namespace {

TEST(SoundFolders, AreReachedFromTheProgramFolder) {
    // Trailing slashes, one or more, are dropped before the relative part is added, so all three
    // spellings give the same folders.
    for (const char* programFolder : {"/opt/kesto/bin", "/opt/kesto/bin/", "/opt/kesto/bin//"}) {
        SCOPED_TRACE(programFolder);
        const SoundFolders folders = SoundFoldersFor(programFolder);
        EXPECT_EQ(folders.music, "/opt/kesto/bin/../common/music/");
        EXPECT_EQ(folders.effects, "/opt/kesto/bin/../common/pk/");
        EXPECT_EQ(folders.playVoice, "/opt/kesto/bin/../common/vexar/");
        EXPECT_EQ(folders.dialectRoot, "/opt/kesto/bin/../common/");
    }
    // An empty program folder stands for the current one, and the root folder keeps its slash
    // rather than being trimmed to nothing.
    EXPECT_EQ(SoundFoldersFor("").effects, "./../common/pk/");
    EXPECT_EQ(SoundFoldersFor("/").effects, "/../common/pk/");
}

TEST(SoundFolders, MusicSlotsOneToSix) {
    const SoundFolders folders = SoundFoldersFor("/p/bin");
    const struct {
        int slot;
        const char* path;
    } cases[] = {
        {1, "/p/bin/../common/music/majiang.wav"},
        {2, "/p/bin/../common/music/dapai.wav"},
        {3, "/p/bin/../common/music/qupai.wav"},
        {4, "/p/bin/../common/music/xipai.wav"},
        {5, "/p/bin/../common/music/zhise.wav"},
        {6, "/p/bin/../common/music/tishi.wav"},
        {0, ""},
        {7, ""},
        {-1, ""},
    };
    // Only slots 1 to 6 name a tune, and any other slot, including 0 and negatives, gives an empty
    // path.
    for (const auto& c : cases) {
        EXPECT_EQ(folders.MusicSlot(c.slot), c.path) << "slot " << c.slot;
    }
    EXPECT_EQ(folders.MusicSlot(kBackgroundTuneSlot), cases[0].path);
    EXPECT_EQ(folders.MusicSlot(kCountdownWarningSlot), cases[5].path);
}

TEST(EffectVolume, LevelsAreHundredthsOfADecibelBelowFull) {
    const struct {
        int level;
        int mixerVolume;
    } cases[] = {
        {3000, 128}, // full
        {2400, 64},  // -6 dB: half the amplitude
        {1500, 23},  // -15 dB
        {0, 4},      // -30 dB
    };
    // A level is hundredths of a decibel above -30 dB, so level L is (L - 3000)/100 dB. For
    // example, 1500 is -15 dB: 128 × 10^(-15/20) ≈ 22.8, expected as 23. Level 0 gives 128 ×
    // 0.0316 ≈ 4.05, expected as 4.
    for (const auto& c : cases) {
        EXPECT_EQ(MixerVolumeForEffectLevel(c.level), c.mixerVolume) << "level " << c.level;
    }
}

TEST(EffectVolume, LevelsOutsideTheRangeAreNoVolume) {
    for (int level : {3001, -1, 30000, INT_MAX, INT_MIN}) {
        EXPECT_FALSE(MixerVolumeForEffectLevel(level).has_value()) << "level " << level;
    }
}

TEST(EffectVolume, VoicesPlayEightDecibelsDown) {
    EXPECT_EQ(MixerVolumeForDecibels(kVoiceAttenuationDb), 51); // 0.398 of 128
    EXPECT_EQ(MixerVolumeForDecibels(0.0), kMixerFullVolume);
    EXPECT_EQ(MixerVolumeForDecibels(6.0), kMixerFullVolume); // never louder than full
}

} // namespace
} // namespace kesto::sound
