#pragma once
// Reading a sound file from disk before the mixer decodes it. The files lie
// beside the program where anyone may replace them, so they are read whole,
// within a size limit, and only a RIFF/WAVE file is handed on: anything else
// is silence rather than whatever some other decoder makes of it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kesto::sound {

// A minute and a half of CD-quality stereo; the longest sound, the
// background tune, is far shorter.
inline constexpr std::size_t kMaxSoundFileBytes = 16 * 1024 * 1024;

// The bytes of a WAV file, or nothing when the path names no readable
// regular file, the file is larger than the limit or does not start with a
// RIFF/WAVE header. Whether the rest decodes is the mixer's to check.
std::optional<std::vector<std::uint8_t>> ReadWavFile(const std::string& path);

// Whether the bytes start like a WAV file ("RIFF", a size, "WAVE").
bool HasWavHeader(const std::vector<std::uint8_t>& bytes);

} // namespace kesto::sound
