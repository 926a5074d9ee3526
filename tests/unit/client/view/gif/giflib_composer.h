// Composes a GIF's frames with giflib as the decoder: an independent check of
// our own decoder, and the yardstick of its benchmark. Composition follows
// the same rules as ours: the screen starts transparent; disposal above 3
// reads as 0, 3 on the first frame as 0; restore to background clears the
// rectangle to transparent; frames are clipped to the screen; the
// transparent index and indices past the colour table leave the pixel as it
// was.
#pragma once

#include "client/view/gif/gif_decoder.h"

#include <cstdint>
#include <optional>
#include <span>

namespace kesto::gif::testing {

// nullopt when giflib cannot read the whole file.
std::optional<Animation> ComposeWithGiflib(std::span<const std::uint8_t> bytes);

} // namespace kesto::gif::testing
