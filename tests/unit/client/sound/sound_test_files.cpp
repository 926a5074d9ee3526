/*
 * Builds the files and install layout the sound tests use. MakeWav encodes 16-bit PCM samples as a
 * WAV image with a 44-byte header, and WriteBytes puts bytes on disk. ScratchInstall makes a
 * temporary folder holding bin beside common/music, common/pk and common/vexar, so folders reached
 * from bin through ../common land inside it. AddSound combines all three to drop a constant-level
 * mono tone at a relative path and return its full path.
 */
#include "tests/unit/client/sound/sound_test_files.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace kesto::sound::test {

namespace {

// Copies the four letters of a chunk tag, leaving out the string literal's NUL.
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    out.insert(out.end(), tag, tag + 4);
}

// Writes the lowest bytes of value, least significant first; bits above the byte count are
// dropped.
void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

constexpr int kBytesPerSample = 2;
constexpr int kTestRate = 22050;
constexpr std::int16_t kTestLevel = 8000;

} // namespace

std::vector<std::uint8_t> MakeWav(const std::vector<std::int16_t>& samples, int rate,
                                  int channels) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);
    std::vector<std::uint8_t> out;
    PutTag(out, "RIFF");
    // The RIFF size counts everything after this field: the 4-byte WAVE tag, the 24-byte fmt chunk
    // and the 8-byte data header make 36, plus the samples. One second of mono at 22050 Hz gives
    // 36 + 44100.
    PutLittleEndian(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2); // PCM
    PutLittleEndian(out, static_cast<std::uint32_t>(channels), 2);
    PutLittleEndian(out, static_cast<std::uint32_t>(rate), 4);
    PutLittleEndian(out, static_cast<std::uint32_t>(rate * channels * kBytesPerSample), 4);
    PutLittleEndian(out, static_cast<std::uint32_t>(channels * kBytesPerSample), 2);
    PutLittleEndian(out, 8 * kBytesPerSample, 2);
    PutTag(out, "data");
    PutLittleEndian(out, dataBytes, 4);
    for (std::int16_t sample : samples) {
        // The cast keeps the two's-complement bit pattern, so -1 is written as ff ff.
        PutLittleEndian(out, static_cast<std::uint16_t>(sample), 2);
    }
    return out;
}

std::vector<std::int16_t> ConstantSamples(int frames, int channels, std::int16_t value) {
    // Frames are interleaved, so each frame holds one equal sample per channel; frames * channels
    // is computed in int.
    return std::vector<std::int16_t>(static_cast<std::size_t>(frames * channels), value);
}

void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    // Missing parent folders are made first, and an existing file is overwritten. A failed write
    // throws rather than leaving a test to read a short file.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

ScratchInstall::ScratchInstall() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kesto-sound-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place and creates the folder, which is why the pattern is
    // kept in a writable string.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a scratch folder");
    }
    root_ = pattern;
    for (const char* folder : {"bin", "common/music", "common/pk", "common/vexar"}) {
        std::filesystem::create_directories(root_ / folder);
    }
}

// Errors are ignored so that a failed cleanup never throws from the destructor.
ScratchInstall::~ScratchInstall() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

std::string ScratchInstall::AddSound(const std::string& relativePath, double seconds) {
    const auto path = root_ / relativePath;
    // The frame count is seconds × 22050, truncated toward zero. So 0.1 s gives 2205 samples and a
    // 4454-byte file at level 8000, about a quarter of full scale.
    WriteBytes(path, MakeWav(ConstantSamples(static_cast<int>(seconds * kTestRate), 1, kTestLevel),
                             kTestRate, 1));
    return path.string();
}

} // namespace kesto::sound::test
