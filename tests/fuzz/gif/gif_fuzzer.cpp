// DecodeGif over arbitrary bytes, walking every composed frame. Invariants:
// every frame is exactly one screen of RGBA; a failure says why in one line;
// success leaves something to show; the bounds on screen and composed bytes
// hold. Small limits keep each run fast while reaching the bounds' code.

#include "client/view/gif/gif_decoder.h"

#include <cstdlib>
#include <numeric>

namespace {

void Check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kesto::gif::DecodeLimits limits;
    limits.maxScreenPixels = 1 << 20;
    limits.maxComposedBytes = 1 << 24;
    const kesto::gif::DecodeResult result = kesto::gif::DecodeGif({data, size}, limits);
    const kesto::gif::Animation& animation = result.animation;
    Check(result.ok() ? result.usable() : result.error.find('\n') == std::string::npos);
    const std::size_t screenBytes =
        std::size_t(animation.width) * std::size_t(animation.height) * 4;
    Check(std::int64_t(animation.width) * animation.height <= limits.maxScreenPixels);
    Check(std::int64_t(screenBytes * animation.frames.size()) <= limits.maxComposedBytes);
    unsigned sum = 0;
    for (const kesto::gif::Frame& frame : animation.frames) {
        Check(frame.rgba.size() == screenBytes);
        Check(frame.delayMs >= 0 && frame.disposal >= 0 && frame.disposal <= 3);
        // Touch every byte so a frame never holds memory nobody wrote.
        sum = std::accumulate(frame.rgba.begin(), frame.rgba.end(), sum);
    }
    volatile unsigned keep = sum;
    (void)keep;
    return 0;
}
