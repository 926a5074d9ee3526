// The channels on SDL's dummy audio driver: it mixes in real time and
// discards the result, so what plays can be asked from the mixer. The test
// sounds last seconds, far longer than any check, so nothing ends by itself
// while it is looked at.
#include "client/sound/sound_system.h"
#include "tests/unit/client/sound/sound_test_files.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace kesto::sound {
namespace {

using test::ScratchInstall;

// Each test sound is 5 s of mono at 22050 Hz, or 110250 frames, so it is still playing for every
// check below.
constexpr double kLongSound = 5.0;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // The old value is copied into a string before setenv, because the pointer getenv returns may
    // not survive a change to the same variable.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        setenv(name, value, 1);
    }
    // Only name_ is kept, and only as a pointer, so the name passed in must outlive the object;
    // the string literals used here do.
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// A started sound system in a scratch install with a tune, two effects and
// two voices in place.
class SoundChannels : public ::testing::Test {
protected:
    // driver_ is declared first, so SDL_AUDIODRIVER is already dummy when sound_ is built. Members
    // are destroyed in reverse, so the sound system shuts down before the scratch folder is
    // removed and the old driver setting returns. The sounds are written before StartSound so that
    // the tune it starts exists.
    SoundChannels() : driver_("SDL_AUDIODRIVER", "dummy") {
        scratch_.AddSound("common/music/majiang.wav", kLongSound);
        effect_ = scratch_.AddSound("common/pk/sys020.wav", kLongSound);
        otherEffect_ = scratch_.AddSound("common/pk/sys030.wav", kLongSound);
        voiceA_ = scratch_.AddSound("common/vexar/shunzi.wav", kLongSound);
        voiceB_ = scratch_.AddSound("common/vexar/liandui.wav", kLongSound);
        // The query reads minimised_ each time it is called, so a test can flip the flag after
        // start.
        sound_.SetMinimisedQuery([this] { return minimised_; });
        sound_.StartSound(scratch_.ProgramFolder());
        tune_ = sound_.Folders().MusicSlot(kBackgroundTuneSlot);
    }

    ScopedEnv driver_;
    ScratchInstall scratch_;
    SoundSystem sound_;
    bool minimised_ = false;
    std::string tune_, effect_, otherEffect_, voiceA_, voiceB_;
};

TEST_F(SoundChannels, StartPlaysTheTuneAtFullVolumeWithEverythingOn) {
    ASSERT_TRUE(sound_.DeviceOpen());
    EXPECT_EQ(tune_, scratch_.ProgramFolder() + "/../common/music/majiang.wav");
    EXPECT_EQ(sound_.EffectNowPlaying(), tune_);
    // 128 is the mixer's full volume, the level the tune starts at.
    EXPECT_EQ(sound_.EffectMixerVolume(), 128);
    EXPECT_TRUE(sound_.Switches().music);
    EXPECT_TRUE(sound_.Switches().effects);
    EXPECT_TRUE(sound_.Switches().voices);
    for (int channel = 0; channel < kVoiceChannelCount; ++channel) {
        EXPECT_EQ(sound_.VoiceNowPlaying(channel), "");
    }
}

TEST_F(SoundChannels, AnEffectEndsTheTuneAndTheTuneComesBackOnlyWhenAskedFor) {
    sound_.PlayEffect(effect_, false);
    EXPECT_EQ(sound_.EffectNowPlaying(), effect_);
    sound_.PlayEffect(otherEffect_, false);
    EXPECT_EQ(sound_.EffectNowPlaying(), otherEffect_);
    sound_.StopEffect();
    EXPECT_EQ(sound_.EffectNowPlaying(), "");

    sound_.PlayBackgroundTune();
    EXPECT_EQ(sound_.EffectNowPlaying(), tune_);
}

TEST_F(SoundChannels, VoicesOverlapAcrossChannelsAndCutEachOtherOffOnOne) {
    sound_.PlayVoice(voiceA_, 0);
    sound_.PlayVoice(voiceB_, 3);
    EXPECT_EQ(sound_.VoiceNowPlaying(0), voiceA_);
    EXPECT_EQ(sound_.VoiceNowPlaying(3), voiceB_);
    EXPECT_EQ(sound_.EffectNowPlaying(), tune_) << "voices leave the effects channel alone";

    sound_.PlayVoice(voiceA_, 3); // a straight while position 3 is speaking
    EXPECT_EQ(sound_.VoiceNowPlaying(3), voiceA_);
    EXPECT_EQ(sound_.VoiceNowPlaying(0), voiceA_);

    sound_.PlayEffect(effect_, false);
    EXPECT_EQ(sound_.VoiceNowPlaying(3), voiceA_) << "effects leave the voices alone";
}

// These channels lie outside 0 to kVoiceChannelCount - 1. The call neither plays on them nor
// spills onto a valid channel or the effects channel, and asking for them gives an empty name.
TEST_F(SoundChannels, VoiceChannelsOutsideZeroToThreeAreIgnored) {
    for (int channel : {-1, 4, 1000}) {
        sound_.PlayVoice(voiceA_, channel);
        EXPECT_EQ(sound_.VoiceNowPlaying(channel), "");
    }
    EXPECT_EQ(sound_.EffectNowPlaying(), tune_);
    for (int channel = 0; channel < kVoiceChannelCount; ++channel) {
        EXPECT_EQ(sound_.VoiceNowPlaying(channel), "");
    }
}

TEST_F(SoundChannels, NothingStartsWhileMinimised) {
    minimised_ = true;
    sound_.PlayEffect(effect_, false);
    sound_.PlayVoice(voiceA_, 1);
    EXPECT_EQ(sound_.EffectNowPlaying(), tune_) << "a refused effect does not stop the tune";
    EXPECT_EQ(sound_.VoiceNowPlaying(1), "");

    minimised_ = false; // and nothing was kept to start on restore
    EXPECT_EQ(sound_.EffectNowPlaying(), tune_);
    EXPECT_EQ(sound_.VoiceNowPlaying(1), "");
    sound_.PlayVoice(voiceA_, 1);
    EXPECT_EQ(sound_.VoiceNowPlaying(1), voiceA_);
}

// Each row is applied in turn, so an out-of-range level shows by keeping the previous row's
// volume. 3001 and -1 keep the 4 set by 0, 30000 keeps 23, and -3000 keeps 128.
TEST_F(SoundChannels, EffectVolumeTakesOnlyLevelsZeroToThreeThousand) {
    const struct {
        int level;
        int mixerVolume; // after the call; the level before it was 3000 or what the row above set
    } steps[] = {
        {0, 4}, {3001, 4}, {-1, 4}, {1500, 23}, {30000, 23}, {3000, 128}, {-3000, 128},
    };
    for (const auto& step : steps) {
        sound_.SetEffectVolume(step.level);
        EXPECT_EQ(sound_.EffectMixerVolume(), step.mixerVolume) << "level " << step.level;
    }
    sound_.SetEffectVolume(0);
    sound_.PlayEffect(effect_, false);
    EXPECT_EQ(sound_.EffectMixerVolume(), 4) << "the level stays for the next sound";
}

TEST_F(SoundChannels, BadFilesAreSilentAndSayNothing) {
    const auto root = scratch_.Root();
    // One second of mono at 22050 Hz: a 44-byte header plus 44100 data bytes. The damaged copies
    // below are made from it.
    const auto good = test::MakeWav(test::ConstantSamples(22050, 1, 1000), 22050, 1);
    auto truncated = good;
    // Half of 44144 bytes keeps the header but cuts the data to 22028 of the 44100 bytes it
    // declares.
    truncated.resize(good.size() / 2);
    auto noChannels = good;
    noChannels[22] = 0; // the format's channel count
    auto noRate = good;
    // Bytes 24 to 27 hold the sample rate in the header MakeWav writes.
    noRate[24] = noRate[25] = noRate[26] = noRate[27] = 0;
    auto hugeData = good;
    // Bytes 40 to 43 are the data chunk's size, little-endian, here set to 0x7fffffff.
    hugeData[40] = hugeData[41] = hugeData[42] = 0xff;
    hugeData[43] = 0x7f; // the data chunk claims 2 GB
    // A fixed byte pattern with no RIFF header, the same on every run.
    std::vector<std::uint8_t> garbage(4096);
    for (std::size_t i = 0; i < garbage.size(); ++i) {
        garbage[i] = static_cast<std::uint8_t>(i * 131 + 7);
    }
    auto riffGarbage = garbage;
    // Only the first 12 bytes, the RIFF tag, size and WAVE tag, are real; every chunk after them
    // is garbage.
    std::copy_n(good.begin(), 12, riffGarbage.begin());

    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } files[] = {
        {"empty.wav", {}},
        {"garbage.wav", garbage},
        {"riff-garbage.wav", riffGarbage},
        {"truncated.wav", truncated},
        {"no-channels.wav", noChannels},
        {"no-rate.wav", noRate},
        {"huge-data.wav", hugeData},
    };
    // Besides the written files, the list holds a path that does not exist and the scratch folder
    // itself, which is a directory.
    std::vector<std::string> paths = {(root / "missing.wav").string(), root.string()};
    for (const auto& file : files) {
        test::WriteBytes(root / file.name, file.bytes);
        paths.push_back((root / file.name).string());
    }

    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        // A good voice is started on channel 2 each round, so the check below shows that the bad
        // file stopped it rather than never reaching the channel.
        sound_.PlayVoice(voiceA_, 2);
        ::testing::internal::CaptureStderr();
        ::testing::internal::CaptureStdout();
        sound_.PlayEffect(path, true);
        sound_.PlayVoice(path, 2);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(sound_.EffectNowPlaying(), "") << "the channel was stopped first";
        EXPECT_EQ(sound_.VoiceNowPlaying(2), "");
    }
    sound_.PlayEffect(effect_, false);
    EXPECT_EQ(sound_.EffectNowPlaying(), effect_) << "a good file still plays afterwards";
}

TEST_F(SoundChannels, ReplayingAndReplacingSoundsKeepsNothingBehind) {
    // Under the leak checker every sound replaced here must have been freed.
    const std::string click = scratch_.AddSound("common/pk/sys070.wav", 1.0);
    const std::string knock = scratch_.AddSound("common/pk/sys080.wav", 1.0);
    for (int i = 0; i < 100; ++i) {
        // Effects take click when i is a multiple of 3 and knock otherwise. Voices cycle through
        // channels 0 to 3 by i, taking click on even rounds and knock on odd ones, so round 99
        // leaves knock on channel 3.
        sound_.PlayEffect(i % 3 == 0 ? click : knock, false);
        sound_.PlayVoice(i % 2 == 0 ? click : knock, i % kVoiceChannelCount);
    }
    EXPECT_EQ(sound_.EffectNowPlaying(), click); // the last round, 99, is a multiple of 3
    EXPECT_EQ(sound_.VoiceNowPlaying(3), knock);
}

TEST(SoundWithoutDevice, EveryCallIsSafeAndSilent) {
    // An unknown driver name makes opening the device fail, and every call below must survive
    // that.
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    ScratchInstall scratch;
    const std::string effect = scratch.AddSound("common/pk/sys020.wav", kLongSound);
    scratch.AddSound("common/music/majiang.wav", kLongSound);

    SoundSystem sound;
    ::testing::internal::CaptureStderr();
    sound.StartSound(scratch.ProgramFolder());
    sound.InitSound();
    sound.PlayEffect(effect, true);
    sound.PlayVoice(effect, 0);
    sound.SetEffectVolume(1500);
    sound.StopEffect();
    sound.PlayBackgroundTune();
    // One line says so, whatever the sound library would have printed.
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.rfind("kesto: no sound device (", 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;

    EXPECT_FALSE(sound.DeviceOpen());
    EXPECT_EQ(sound.EffectNowPlaying(), "");
    EXPECT_EQ(sound.VoiceNowPlaying(0), "");
    EXPECT_EQ(sound.EffectMixerVolume(), 128) << "the tune asked for full volume last";
    // The folders are still worked out from the program folder when no device opens.
    EXPECT_EQ(sound.Folders().effects, scratch.ProgramFolder() + "/../common/pk/");
}

TEST(SoundWithoutDevice, CallsBeforeStartAreSilent) {
    // There is no StartSound or InitSound here, so every call must cope with a sound system that
    // has neither a device nor folders.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    SoundSystem sound;
    sound.PlayEffect("/nonexistent.wav", false);
    sound.PlayVoice("/nonexistent.wav", 0);
    sound.StopEffect();
    sound.PlayBackgroundTune(); // no folders yet: an empty path
    EXPECT_FALSE(sound.DeviceOpen());
    EXPECT_EQ(sound.EffectNowPlaying(), "");
}

} // namespace
} // namespace kesto::sound
