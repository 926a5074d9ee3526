/*
 * Starts the table's sound cues, each only when its switch (effects or voices) is on: a named
 * effect from the effects folder or the countdown warning's music slot, each followed by setting
 * the effect volume to one fixed level.
 */
#include "client/game/flow/sound_cues.h"

#include "client/sound/sound_system.h"

namespace kesto::game {

namespace {

constexpr int kFullVolume = 3000;

} // namespace

void PlayEffectCue(session::ClientContext& ctx, const char* file) {
    if (!ctx.sound.Switches().effects) {
        return;
    }
    ctx.sound.PlayEffect(ctx.sound.Folders().effects + file, false);
    ctx.sound.SetEffectVolume(kFullVolume);
}

void PlayCountdownWarning(session::ClientContext& ctx) {
    if (!ctx.sound.Switches().voices) {
        return;
    }
    ctx.sound.PlayEffect(ctx.sound.Folders().MusicSlot(sound::kCountdownWarningSlot), false);
    ctx.sound.SetEffectVolume(kFullVolume);
}

} // namespace kesto::game
