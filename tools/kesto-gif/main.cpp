// kesto-gif: the client's own GIF decoder from the command line.
//
//   kesto-gif info FILE              <width> <height> <frames> <loops> <delay1>,<delay2>,...
//   kesto-gif rgba FILE OUT          every composed frame as raw RGBA, one after another
//   kesto-gif time FILE [--repeat N] decodes N times (20), prints ns_per_pixel=<x>
//
// A file that does not decode completely: exit 1, one line on standard error.
// Bad usage: exit 2 with the usage text.

#include "client/view/gif/gif_decoder.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kExitCannotDecode = 1;
constexpr int kExitUsage = 2;
constexpr int kDefaultRepeat = 20;
// What "loops" prints for a file without a loop block: it plays once.
constexpr int kLoopsWithoutLoopBlock = 1;

int Usage() {
    std::cerr << "usage: kesto-gif info FILE       prints <width> <height> <frames> <loops> "
                 "<delay1>,<delay2>,... (delays in ms as stored; loops as the file says, 0 = "
                 "without end, 1 when the file has no loop block)\n"
                 "       kesto-gif rgba FILE OUT    writes every composed frame as raw RGBA "
                 "(row-major, screen size), frames one after another\n"
                 "       kesto-gif time FILE [--repeat N]  decodes N times (default 20), prints "
                 "ns_per_pixel=<x> per composed pixel\n";
    return kExitUsage;
}

std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes;
}

int CannotDecode(const std::string& path, const std::string& why) {
    std::cerr << "kesto-gif: " << path << ": " << why << "\n";
    return kExitCannotDecode;
}

// Reads and decodes FILE; on failure says why and gives nullopt.
std::optional<kesto::gif::DecodeResult> Decode(const std::string& path,
                                               std::vector<std::uint8_t>& bytes) {
    auto read = ReadFile(path);
    if (!read) {
        CannotDecode(path, "cannot read the file");
        return std::nullopt;
    }
    bytes = std::move(*read);
    kesto::gif::DecodeResult result = kesto::gif::DecodeGif(bytes);
    if (!result.ok()) {
        CannotDecode(path, result.error);
        return std::nullopt;
    }
    return result;
}

int Info(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    const auto result = Decode(path, bytes);
    if (!result) {
        return kExitCannotDecode;
    }
    const kesto::gif::Animation& animation = result->animation;
    std::string delays;
    for (const kesto::gif::Frame& frame : animation.frames) {
        delays += (delays.empty() ? "" : ",") + std::to_string(frame.delayMs);
    }
    std::cout << animation.width << ' ' << animation.height << ' ' << animation.frames.size() << ' '
              << animation.loopCount.value_or(kLoopsWithoutLoopBlock) << ' ' << delays << '\n';
    return 0;
}

int Rgba(const std::string& path, const std::string& outPath) {
    std::vector<std::uint8_t> bytes;
    const auto result = Decode(path, bytes);
    if (!result) {
        return kExitCannotDecode;
    }
    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
    for (const kesto::gif::Frame& frame : result->animation.frames) {
        out.write(reinterpret_cast<const char*>(frame.rgba.data()),
                  std::streamsize(frame.rgba.size()));
    }
    out.close();
    if (!out) {
        std::cerr << "kesto-gif: " << outPath << ": cannot write the file\n";
        return kExitCannotDecode;
    }
    return 0;
}

std::optional<int> PositiveNumber(const std::string& text) {
    if (text.empty() || text.size() > 9 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    const int value = std::stoi(text);
    return value > 0 ? std::optional<int>(value) : std::nullopt;
}

int Time(const std::string& path, int repeat) {
    std::vector<std::uint8_t> bytes;
    const auto first = Decode(path, bytes);
    if (!first) {
        return kExitCannotDecode;
    }
    const kesto::gif::Animation& animation = first->animation;
    const double pixelsPerDecode =
        double(animation.width) * double(animation.height) * double(animation.frames.size());
    const auto start = std::chrono::steady_clock::now();
    std::size_t sink = 0;
    for (int i = 0; i < repeat; ++i) {
        sink += kesto::gif::DecodeGif(bytes).animation.frames.size();
    }
    const std::chrono::duration<double, std::nano> elapsed =
        std::chrono::steady_clock::now() - start;
    std::printf("ns_per_pixel=%.4f\n", elapsed.count() / (pixelsPerDecode * repeat));
    return sink == animation.frames.size() * std::size_t(repeat) ? 0 : kExitCannotDecode;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "info") {
        return Info(args[1]);
    }
    if (args.size() == 3 && args[0] == "rgba") {
        return Rgba(args[1], args[2]);
    }
    if (args.size() == 2 && args[0] == "time") {
        return Time(args[1], kDefaultRepeat);
    }
    if (args.size() == 4 && args[0] == "time" && args[2] == "--repeat") {
        if (const auto repeat = PositiveNumber(args[3])) {
            return Time(args[1], *repeat);
        }
    }
    return Usage();
}
