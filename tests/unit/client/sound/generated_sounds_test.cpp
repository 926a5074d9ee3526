// The sound files made by the build: where the client looks for them from
// its program folder, decodable WAV files of a length that fits their use,
// and not silent.
#include "client/sound/sound_folders.h"
#include "client/sound/sound_system.h"

#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

#ifdef KESTO_SOUND_ROOT

namespace kesto::sound {
namespace {

struct GeneratedSound {
    std::string (*folder)(const SoundFolders&);
    const char* name;
    double minSeconds;
    double maxSeconds;
};

std::string Effects(const SoundFolders& f) {
    return f.effects;
}
std::string Music(const SoundFolders& f) {
    return f.music;
}
std::string PlayVoices(const SoundFolders& f) {
    return f.playVoice;
}

const GeneratedSound kSounds[] = {
    {Effects, "sys010.wav", 0.3, 0.8},    // deal
    {Effects, "sys020.wav", 0.02, 0.15},  // card raised
    {Effects, "sys030.wav", 0.02, 0.15},  // card lowered
    {Effects, "sys070.wav", 0.05, 0.4},   // card laid
    {Effects, "sys080.wav", 0.15, 0.6},   // pass
    {Effects, "sys110.wav", 0.3, 1.2},    // hint
    {Music, "majiang.wav", 20.0, 40.0},   // background tune
    {Music, "tishi.wav", 0.8, 1.2},       // countdown warning, played every second
    {PlayVoices, "shunzi.wav", 0.3, 1.5}, // spoken play names
    {PlayVoices, "liandui.wav", 0.3, 1.5}, {PlayVoices, "zhadan.wav", 0.3, 1.5},
};

constexpr double kAudibleFraction = 0.1; // of full scale

TEST(GeneratedSounds, LieWhereTheProgramLooksAndDecode) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SoundSystem sound; // sets the decoder's strictness, as the client does
    sound.InitSound();
    const SoundFolders folders = SoundFoldersFor(KESTO_PROGRAM_FOLDER);
    for (const GeneratedSound& expected : kSounds) {
        const std::string path = expected.folder(folders) + expected.name;
        SCOPED_TRACE(path);
        ASSERT_TRUE(std::filesystem::is_regular_file(path));

        SDL_AudioSpec format{};
        Uint8* samples = nullptr;
        Uint32 bytes = 0;
        ASSERT_NE(SDL_LoadWAV(path.c_str(), &format, &samples, &bytes), nullptr) << SDL_GetError();
        ASSERT_EQ(format.format, AUDIO_S16LSB);
        const std::size_t count = bytes / sizeof(Sint16);
        const double seconds = static_cast<double>(count) / format.channels / format.freq;
        int loudest = 0;
        for (std::size_t i = 0; i < count; ++i) {
            Sint16 sample;
            std::memcpy(&sample, samples + i * sizeof sample, sizeof sample);
            loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
        }
        SDL_FreeWAV(samples);

        EXPECT_GE(seconds, expected.minSeconds);
        EXPECT_LE(seconds, expected.maxSeconds);
        EXPECT_GT(loudest, kAudibleFraction * 32767);
    }
    EXPECT_EQ(folders.MusicSlot(kBackgroundTuneSlot), folders.music + "majiang.wav");
    EXPECT_EQ(folders.MusicSlot(kCountdownWarningSlot), folders.music + "tishi.wav");
}

TEST(GeneratedSounds, TheTunePlaysAtStart) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SoundSystem sound;
    sound.StartSound(KESTO_PROGRAM_FOLDER);
    ASSERT_TRUE(sound.DeviceOpen());
    EXPECT_EQ(sound.EffectNowPlaying(), sound.Folders().MusicSlot(kBackgroundTuneSlot));
}

} // namespace
} // namespace kesto::sound

#endif
