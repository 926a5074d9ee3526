// DecodeGif over arbitrary bytes, walking every composed frame. Invariants:
// every frame is exactly one screen of RGBA; a failure says why in one line;
// success leaves something to show; the bounds on screen and composed bytes
// hold.
//
// The limits are far below the product's: a screen of at most 4096 pixels
// (64 x 64) and 64 KiB of composed frames (four such screens). Every path of
// the decoder (clipping, interlacing, the disposals, both bounds) shows on a
// screen that small, while a screen of a million pixels made every run
// allocate, clear and walk megabytes and kept the target near a thousand runs
// a second.

#include "client/view/gif/gif_decoder.h"

#include <cstdlib>
#include <numeric>

namespace {

constexpr std::int64_t kMaxScreenPixels = 64 * 64;
constexpr std::int64_t kMaxComposedBytes = 4 * kMaxScreenPixels * 4;

void Check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const kesto::gif::DecodeLimits limits{.maxScreenPixels = kMaxScreenPixels,
                                                 .maxComposedBytes = kMaxComposedBytes};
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
