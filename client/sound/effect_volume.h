#pragma once
// Channel volumes: the callers speak in levels of hundredths of a decibel
// below full scale, the mixer in linear steps of 0..128.

#include <optional>

namespace kesto::sound {

inline constexpr int kMixerFullVolume = 128;    // SDL_mixer's MIX_MAX_VOLUME
inline constexpr int kEffectLevelSilentest = 0; // 30 dB down
inline constexpr int kEffectLevelFull = 3000;   // full volume; what every caller uses
inline constexpr double kVoiceAttenuationDb = -8.0;

// The mixer volume for an attenuation in decibels (0 or less), rounded to
// the nearest step.
int MixerVolumeForDecibels(double decibels);

// The mixer volume for an effects level 0..3000: (level - 3000) / 100 dB.
// Levels outside that range are not volumes: no value.
std::optional<int> MixerVolumeForEffectLevel(int level);

} // namespace kesto::sound
