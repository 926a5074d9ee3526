#pragma once
// The table's sounds: one effects channel (effects, the background tune and
// the countdown warning share it, so any effect ends the tune) and four
// voice channels, one per screen position, 8 dB below full volume. Starting
// a sound on a channel stops only that channel's previous sound.
//
// Sound is a courtesy: no device, a refused format, a missing or broken file
// all mean silence, never an error the caller has to handle. Nothing starts
// while the main window is minimised.
//
// One object, owned by the client and used from its thread; the mixing runs
// on SDL's audio thread and touches nothing but the loaded sounds.

#include "client/sound/sound_folders.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace kesto::sound {

inline constexpr int kVoiceChannelCount = 4;

// The three on/off switches; all on at start. The callers test them (each
// sound has its own rule), the channels do not.
struct SoundSwitches {
    bool music = true;
    bool effects = true;
    bool voices = true;
};

class SoundSystem {
public:
    SoundSystem();
    ~SoundSystem();
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    // Start-up: fills the folders from the program folder (the folder of the
    // executable), switches everything on, opens the device, stops the
    // effects channel and plays the background tune looping at full volume.
    void StartSound(std::string_view programFolder);

    // Opens the sound device; only the first call tries. Without a device
    // every call below stays safe and silent.
    void InitSound();

    // Stops the effects channel, then plays the file once, or endlessly with
    // loop set.
    void PlayEffect(const std::string& path, bool loop);

    // Effects channel volume, level 0..3000 = (level - 3000) / 100 dB; other
    // levels are ignored. The level stays for the sounds that follow.
    void SetEffectVolume(int level);

    // Stops the effects channel; the next sound starts from its beginning.
    void StopEffect();

    // Stops voice channel 0..3 and plays the file on it once; other channel
    // numbers are ignored.
    void PlayVoice(const std::string& path, int channel);

    // Stops the effects channel and plays music slot 1 looping at full
    // volume: at start, and when music is switched on again.
    void PlayBackgroundTune();

    // Asked before every sound starts; while it answers true nothing starts.
    // Without one the window counts as shown.
    void SetMinimisedQuery(std::function<bool()> isMinimised);

    SoundSwitches& Switches() { return switches_; }
    const SoundSwitches& Switches() const { return switches_; }
    const SoundFolders& Folders() const { return folders_; }

    bool DeviceOpen() const { return deviceOpen_; }
    // The file a channel is playing, "" while it is silent.
    std::string EffectNowPlaying() const;
    std::string VoiceNowPlaying(int channel) const;
    // The effects channel's mixer volume, 0..128; what the last accepted
    // SetEffectVolume asked for when there is no device.
    int EffectMixerVolume() const;

private:
    struct FreeChunk {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct LoadedSound {
        std::string path;
        std::unique_ptr<Mix_Chunk, FreeChunk> chunk;
    };

    bool Minimised() const;
    void Play(int mixerChannel, const std::string& path, bool loop);
    std::string NowPlaying(int mixerChannel) const;
    void CloseDevice();

    SoundFolders folders_;
    SoundSwitches switches_;
    std::function<bool()> isMinimised_;
    bool initTried_ = false;
    bool audioStarted_ = false; // SDL's audio subsystem, ours to quit
    bool deviceOpen_ = false;
    int effectVolume_;
    // The sound each mixer channel holds; replaced (and freed) only after the
    // channel is halted, so the audio thread never mixes a freed sound.
    std::array<LoadedSound, 1 + kVoiceChannelCount> loaded_;
};

} // namespace kesto::sound
