// What the mixer actually writes, read back through SDL's disk audio driver:
// a constant-level sound in the device's own format comes out scaled by the
// channel's volume and nothing else.
#include "client/sound/sound_system.h"
#include "tests/unit/client/sound/sound_test_files.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace kesto::sound {
namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr std::int16_t kLevel = 16000;
constexpr int kFrames = kRate / 4;
constexpr int kMaxWaitMs = 10000;

// The loudest sample the device was given, with the sound system built and
// run by play and then torn down (which closes the output file).
int LoudestMixedSample(const std::function<void(SoundSystem&, const std::string&)>& play) {
    test::ScratchInstall scratch;
    const auto wav = scratch.Root() / "level.wav";
    test::WriteBytes(
        wav, test::MakeWav(test::ConstantSamples(kFrames, kChannels, kLevel), kRate, kChannels));
    const auto output = scratch.Root() / "mixed.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    {
        SoundSystem sound;
        sound.InitSound();
        if (!sound.DeviceOpen()) {
            ADD_FAILURE() << "the disk driver did not open";
            return -1;
        }
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        if (frequency != kRate || format != AUDIO_S16SYS || channels != kChannels) {
            ADD_FAILURE() << "the disk driver mixes in another format";
            return -1;
        }
        play(sound, wav.string());
        // The disk driver writes at the pace of a real device; the sound is a
        // quarter of a second long.
        for (int waited = 0; waited < kMaxWaitMs; waited += 10) {
            if (sound.EffectNowPlaying().empty() && sound.VoiceNowPlaying(0).empty()) {
                break;
            }
            SDL_Delay(10);
        }
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    std::ifstream in(output, std::ios::binary);
    int loudest = 0;
    std::int16_t sample = 0;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) {
        loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    }
    return loudest;
}

TEST(MixedOutput, ChannelsPlayAtTheirVolumes) {
    const struct {
        const char* what;
        std::function<void(SoundSystem&, const std::string&)> play;
        int loudest;
    } cases[] = {
        {"effect at 3000", [](SoundSystem& s, const std::string& f) { s.PlayEffect(f, false); },
         kLevel},
        {"effect at 0 (-30 dB)",
         [](SoundSystem& s, const std::string& f) {
             s.SetEffectVolume(0);
             s.PlayEffect(f, false);
         },
         kLevel * 4 / 128},
        {"voice (-8 dB)", [](SoundSystem& s, const std::string& f) { s.PlayVoice(f, 0); },
         kLevel * 51 / 128},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LoudestMixedSample(c.play), c.loudest) << c.what;
    }
}

} // namespace
} // namespace kesto::sound
