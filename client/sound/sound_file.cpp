#include "client/sound/sound_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

namespace kesto::sound {

namespace {

constexpr std::string_view kRiffTag = "RIFF";
constexpr std::string_view kWaveTag = "WAVE";
constexpr std::size_t kWaveTagOffset = 8; // after "RIFF" and the 32-bit chunk size
constexpr std::size_t kWavHeaderBytes = kWaveTagOffset + kWaveTag.size();

bool TagAt(const std::vector<std::uint8_t>& bytes, std::size_t offset, std::string_view tag) {
    return std::equal(tag.begin(), tag.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                      [](char t, std::uint8_t b) { return static_cast<std::uint8_t>(t) == b; });
}

} // namespace

bool HasWavHeader(const std::vector<std::uint8_t>& bytes) {
    return bytes.size() >= kWavHeaderBytes && TagAt(bytes, 0, kRiffTag) &&
           TagAt(bytes, kWaveTagOffset, kWaveTag);
}

std::optional<std::vector<std::uint8_t>> ReadWavFile(const std::string& path) {
    // A NUL inside the text would make the file system see a shorter,
    // different path.
    if (path.empty() || path.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kMaxSoundFileBytes) {
        return std::nullopt;
    }

    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that shrank since its size was taken is not read past its end.
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    if (!HasWavHeader(bytes)) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace kesto::sound
