/*
 * Tests ReadWavFile on a good sound from the scratch install, which must come back whole. It also
 * tries paths that are not WAV files, each of which must come back empty: a missing file, an empty
 * path, a folder, wrong or short headers, an oversized file and a path with a NUL inside.
 */
#include "client/sound/sound_file.h"
#include "tests/unit/client/sound/sound_test_files.h"

#include <gtest/gtest.h>

namespace kesto::sound {
namespace {

using test::ScratchInstall;
using test::WriteBytes;

TEST(ReadWavFile, ReadsAWholeWavFile) {
    ScratchInstall scratch;
    const std::string path = scratch.AddSound("common/pk/a.wav", 0.1);
    const auto bytes = ReadWavFile(path);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->size(), std::filesystem::file_size(path));
}

TEST(ReadWavFile, RefusesWhatIsNoWavFile) {
    ScratchInstall scratch;
    const auto root = scratch.Root();
    WriteBytes(root / "empty.wav", {});
    // Eleven bytes: the RIFF tag and size but only three letters of WAVE, one short of the 12-byte
    // header.
    WriteBytes(root / "short.wav", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V'});
    WriteBytes(root / "ogg.wav", {'O', 'g', 'g', 'S', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 0, 0});
    // A real RIFF header whose form type is AVI rather than WAVE.
    WriteBytes(root / "riff-avi.wav", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' ', 0});
    std::filesystem::create_directories(root / "folder.wav");
    // A valid 44-byte header with no samples, then grown to one byte past kMaxSoundFileBytes, so
    // its size is what sets it apart from a good file.
    WriteBytes(root / "huge.wav", test::MakeWav({}, 22050, 1));
    std::filesystem::resize_file(root / "huge.wav", kMaxSoundFileBytes + 1);

    // The text before the NUL names a good file: the NUL must not cut it short.
    const std::string withNul = scratch.AddSound("good.wav", 0.1) + std::string(1, '\0') + "x";
    for (const std::string& path :
         {(root / "missing.wav").string(), (root / "empty.wav").string(),
          (root / "short.wav").string(), (root / "ogg.wav").string(),
          (root / "riff-avi.wav").string(), (root / "folder.wav").string(),
          (root / "huge.wav").string(), withNul, std::string()}) {
        EXPECT_FALSE(ReadWavFile(path).has_value()) << path;
    }
}

} // namespace
} // namespace kesto::sound
