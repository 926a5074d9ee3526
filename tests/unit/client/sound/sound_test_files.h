#pragma once
// Small WAV files and a scratch program folder for the sound tests.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kesto::sound::test {

// A 16-bit PCM WAV file of the given samples (interleaved when stereo).
std::vector<std::uint8_t> MakeWav(const std::vector<std::int16_t>& samples, int rate, int channels);

// One value held for the given number of frames on every channel: a signal
// whose mixed level is easy to read back.
std::vector<std::int16_t> ConstantSamples(int frames, int channels, std::int16_t value);

void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

// A fresh folder laid out like an installed program: bin/ (the program
// folder) and common/{music,pk,vexar}/ beside it; removed again at the end.
class ScratchInstall {
public:
    ScratchInstall();
    ~ScratchInstall();
    ScratchInstall(const ScratchInstall&) = delete;
    ScratchInstall& operator=(const ScratchInstall&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    std::string ProgramFolder() const { return (root_ / "bin").string(); }

    // Writes a mono 22050 Hz file of a constant level, the given number of
    // seconds long, below the root; returns its path.
    std::string AddSound(const std::string& relativePath, double seconds);

private:
    std::filesystem::path root_;
};

} // namespace kesto::sound::test
