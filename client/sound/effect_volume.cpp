/*
 * Turns decibel attenuations and effects levels into the mixer's linear 0..128 volumes; a level
 * becomes decibels first, then an amplitude.
 */
#include "client/sound/effect_volume.h"

#include <algorithm>
#include <cmath>

namespace kesto::sound {

int MixerVolumeForDecibels(double decibels) {
    const double amplitude = std::pow(10.0, std::min(decibels, 0.0) / 20.0);
    return static_cast<int>(std::lround(amplitude * kMixerFullVolume));
}

std::optional<int> MixerVolumeForEffectLevel(int level) {
    if (level < kEffectLevelSilentest || level > kEffectLevelFull) {
        return std::nullopt;
    }
    // Level 2200 gives -8 dB, amplitude 0.398, volume 51.
    return MixerVolumeForDecibels((level - kEffectLevelFull) / 100.0);
}

} // namespace kesto::sound
