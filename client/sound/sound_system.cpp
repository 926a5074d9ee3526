#include "client/sound/sound_system.h"

#include "client/sound/effect_volume.h"
#include "client/sound/sound_file.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>
#include <cstdio>

namespace kesto::sound {

namespace {

static_assert(kMixerFullVolume == MIX_MAX_VOLUME);

constexpr int kEffectsChannel = 0;
constexpr int kFirstVoiceChannel = 1;
constexpr int kMixerChannelCount = 1 + kVoiceChannelCount;

constexpr int kDeviceFrequency = 44100;
constexpr int kStereo = 2;
constexpr int kDeviceChunkFrames = 1024; // about 23 ms of latency
constexpr int kLoopForever = -1;
constexpr int kPlayOnce = 0;

// Decodes a WAV file; nothing when it cannot be read or decoded.
Mix_Chunk* LoadWav(const std::string& path) {
    const auto bytes = ReadWavFile(path);
    if (!bytes) {
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    if (stream == nullptr) {
        return nullptr;
    }
    // The decoder copies the samples; the stream is closed by it.
    return Mix_LoadWAV_RW(stream, 1);
}

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// One line instead of the sound library's many: the game goes on silent.
void SayPlayingSilently() {
    std::fprintf(stderr, "kesto: no sound device (%s); playing without sound\n", SDL_GetError());
    std::fflush(stderr);
}

} // namespace

void SoundSystem::FreeChunk::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

SoundSystem::SoundSystem() : effectVolume_(kMixerFullVolume) {}

SoundSystem::~SoundSystem() {
    CloseDevice();
}

void SoundSystem::StartSound(std::string_view programFolder) {
    folders_ = SoundFoldersFor(programFolder);
    switches_ = SoundSwitches{};
    InitSound();
    PlayBackgroundTune();
}

void SoundSystem::InitSound() {
    if (initTried_) {
        return;
    }
    initTried_ = true;
    // The client handles SIGINT and SIGTERM itself; SDL must not take them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A WAV file cut short is refused whole instead of played in part.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    // Without a sound card the sound library's ALSA backend prints a screen
    // of errors at every start; the client says it once, below.
    snd_lib_error_set_handler(IgnoreAlsaError);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        SayPlayingSilently();
        return;
    }
    audioStarted_ = true;

    // First whatever the device prefers (its rate, format and speaker
    // layout); when it refuses, plain 16-bit stereo that SDL converts for it.
    if (Mix_OpenAudioDevice(kDeviceFrequency, AUDIO_S16SYS, kStereo, kDeviceChunkFrames, nullptr,
                            SDL_AUDIO_ALLOW_ANY_CHANGE) != 0 &&
        Mix_OpenAudioDevice(kDeviceFrequency, AUDIO_S16SYS, kStereo, kDeviceChunkFrames, nullptr,
                            0) != 0) {
        SayPlayingSilently();
        return;
    }
    deviceOpen_ = true;
    Mix_AllocateChannels(kMixerChannelCount);
    // Keep Mix_PlayChannel(-1, ...) anywhere else off our channels.
    Mix_ReserveChannels(kMixerChannelCount);
    Mix_Volume(kEffectsChannel, effectVolume_);
    const int voiceVolume = MixerVolumeForDecibels(kVoiceAttenuationDb);
    for (int voice = 0; voice < kVoiceChannelCount; ++voice) {
        Mix_Volume(kFirstVoiceChannel + voice, voiceVolume);
    }
}

void SoundSystem::PlayEffect(const std::string& path, bool loop) {
    Play(kEffectsChannel, path, loop);
}

void SoundSystem::SetEffectVolume(int level) {
    const auto volume = MixerVolumeForEffectLevel(level);
    if (!volume) {
        return;
    }
    effectVolume_ = *volume;
    if (deviceOpen_) {
        Mix_Volume(kEffectsChannel, effectVolume_);
    }
}

void SoundSystem::StopEffect() {
    // A halted channel starts its next sound from the beginning.
    if (deviceOpen_) {
        Mix_HaltChannel(kEffectsChannel);
    }
}

void SoundSystem::PlayVoice(const std::string& path, int channel) {
    if (channel < 0 || channel >= kVoiceChannelCount) {
        return;
    }
    Play(kFirstVoiceChannel + channel, path, false);
}

void SoundSystem::PlayBackgroundTune() {
    StopEffect();
    SetEffectVolume(kEffectLevelFull);
    PlayEffect(folders_.MusicSlot(kBackgroundTuneSlot), true);
}

void SoundSystem::SetMinimisedQuery(std::function<bool()> isMinimised) {
    isMinimised_ = std::move(isMinimised);
}

std::string SoundSystem::EffectNowPlaying() const {
    return NowPlaying(kEffectsChannel);
}

std::string SoundSystem::VoiceNowPlaying(int channel) const {
    if (channel < 0 || channel >= kVoiceChannelCount) {
        return {};
    }
    return NowPlaying(kFirstVoiceChannel + channel);
}

int SoundSystem::EffectMixerVolume() const {
    return deviceOpen_ ? Mix_Volume(kEffectsChannel, -1) : effectVolume_;
}

bool SoundSystem::Minimised() const {
    return isMinimised_ && isMinimised_();
}

void SoundSystem::Play(int mixerChannel, const std::string& path, bool loop) {
    if (!deviceOpen_ || Minimised()) {
        return;
    }
    Mix_HaltChannel(mixerChannel);
    LoadedSound& loaded = loaded_[mixerChannel];
    // The channel keeps its last sound, so a click repeated a thousand times
    // is read once; another file replaces it (the channel is halted, so the
    // mixer is done with the old one).
    if (loaded.path != path || !loaded.chunk) {
        loaded.chunk.reset();
        loaded.path.clear();
        Mix_Chunk* chunk = LoadWav(path);
        if (chunk == nullptr) {
            return;
        }
        loaded.chunk.reset(chunk);
        loaded.path = path;
    }
    Mix_PlayChannel(mixerChannel, loaded.chunk.get(), loop ? kLoopForever : kPlayOnce);
}

std::string SoundSystem::NowPlaying(int mixerChannel) const {
    if (!deviceOpen_ || Mix_Playing(mixerChannel) == 0) {
        return {};
    }
    return loaded_[mixerChannel].path;
}

void SoundSystem::CloseDevice() {
    if (deviceOpen_) {
        Mix_HaltChannel(-1);
        for (LoadedSound& loaded : loaded_) {
            loaded.chunk.reset();
            loaded.path.clear();
        }
        Mix_CloseAudio();
        deviceOpen_ = false;
    }
    if (audioStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioStarted_ = false;
    }
}

} // namespace kesto::sound
