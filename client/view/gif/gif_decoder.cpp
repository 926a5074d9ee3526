// The GIF decoder in two stages: first the descriptors (screen, colour tables,
// extensions, where each frame's compressed data lies), then the frames,
// decoded and composed onto the logical screen one after another.
//
// Every read of the file goes through ByteReader, which checks the bounds;
// damaged files end in a deliberate outcome, written down where it is decided.

#include "client/view/gif/gif_decoder.h"

#include "client/view/gif/lzw_decoder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace kesto::gif {

namespace {

using detail::LzwEnd;

constexpr std::size_t kSignatureSize = 6;
constexpr std::size_t kScreenDescriptorSize = 7;
constexpr std::size_t kImageDescriptorSize = 9;
constexpr std::uint8_t kExtensionIntroducer = 0x21;
constexpr std::uint8_t kImageSeparator = 0x2C;
constexpr std::uint8_t kTrailer = 0x3B;
constexpr std::uint8_t kGraphicControlLabel = 0xF9;
constexpr std::uint8_t kApplicationLabel = 0xFF;
constexpr std::uint8_t kColourTableFlag = 0x80;
constexpr std::uint8_t kInterlaceFlag = 0x40;
constexpr std::uint8_t kColourTableSizeBits = 0x07;
constexpr std::uint8_t kTransparencyFlag = 0x01;
constexpr int kDisposalShift = 2;
constexpr std::uint8_t kDisposalBits = 0x07;
constexpr std::size_t kGraphicControlSize = 4;
constexpr std::size_t kApplicationIdSize = 11;
constexpr char kLoopApplicationId[] = "NETSCAPE2.0";
constexpr std::size_t kLoopSubBlockSize = 3;
constexpr std::uint8_t kLoopSubBlockId = 1;
constexpr int kMillisecondsPerDelayUnit = 10;
constexpr std::size_t kBytesPerPixel = 4;
constexpr int kPaletteEntries = 256;

enum Disposal { kDisposeNone = 0, kDisposeLeave = 1, kDisposeBackground = 2, kDisposePrevious = 3 };

// Reads the file front to back; every read says whether the bytes were there.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Offset() const { return at_; }
    bool AtEnd() const { return at_ >= bytes_.size(); }

    bool ReadByte(std::uint8_t& value) {
        if (at_ >= bytes_.size()) {
            return false;
        }
        value = bytes_[at_++];
        return true;
    }
    bool ReadSpan(std::size_t count, std::span<const std::uint8_t>& into) {
        if (count > bytes_.size() - at_) {
            return false;
        }
        into = bytes_.subspan(at_, count);
        at_ += count;
        return true;
    }
    bool Skip(std::size_t count) {
        std::span<const std::uint8_t> ignored;
        return ReadSpan(count, ignored);
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

int Little16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return int(bytes[at]) | (int(bytes[at + 1]) << 8);
}

// Stage one's record of a frame: its descriptor, the controls that apply to
// it and where its compressed data lies in the file.
struct FrameRecord {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool interlaced = false;
    std::span<const std::uint8_t> palette; // RGB triples: the local table, else the global one
    int disposal = kDisposeNone;
    int delayMs = 0;
    int transparentIndex = -1;
    int minCodeSize = 0;
    std::size_t dataBegin = 0; // offset of the first sub-block's length byte
    std::size_t dataEnd = 0;   // offset just past the last whole sub-block read
    bool dataComplete = false; // the block terminator was there
};

struct Descriptors {
    int width = 0;
    int height = 0;
    std::optional<int> loopCount;
    std::vector<FrameRecord> frames;
    std::string error; // why reading stopped early; empty when it reached the end
};

// What the next image descriptor inherits from the graphic control extension
// before it; it applies to that one frame only.
struct PendingControl {
    int disposal = kDisposeNone;
    int delayMs = 0;
    int transparentIndex = -1;
};

std::string FrameError(std::size_t frameIndex, const std::string& why) {
    return "frame " + std::to_string(frameIndex + 1) + ": " + why;
}

bool SignatureMatches(std::span<const std::uint8_t> signature) {
    // The case of the signature does not matter: "gif89a" reads as "GIF89a".
    static constexpr char kVersions[][kSignatureSize + 1] = {"GIF87A", "GIF89A"};
    for (const auto& version : kVersions) {
        bool same = true;
        for (std::size_t i = 0; i < kSignatureSize; ++i) {
            const char c = char(signature[i]);
            const char upper = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
            same = same && upper == version[i];
        }
        if (same) {
            return true;
        }
    }
    return false;
}

bool ReadColourTable(ByteReader& reader, std::uint8_t packed,
                     std::span<const std::uint8_t>& table) {
    if ((packed & kColourTableFlag) == 0) {
        table = {};
        return true;
    }
    const std::size_t entries = std::size_t{2} << (packed & kColourTableSizeBits);
    return reader.ReadSpan(entries * 3, table);
}

// Skips data sub-blocks up to and including the zero-length terminator.
bool SkipSubBlocks(ByteReader& reader) {
    for (;;) {
        std::uint8_t length = 0;
        if (!reader.ReadByte(length)) {
            return false;
        }
        if (length == 0) {
            return true;
        }
        if (!reader.Skip(length)) {
            return false;
        }
    }
}

bool ReadGraphicControl(ByteReader& reader, PendingControl& control) {
    std::uint8_t length = 0;
    if (!reader.ReadByte(length)) {
        return false;
    }
    std::span<const std::uint8_t> body;
    if (!reader.ReadSpan(length, body)) {
        return false;
    }
    // A control block shorter than its four bytes says nothing usable; the
    // frame keeps the defaults.
    if (length >= kGraphicControlSize) {
        const std::uint8_t packed = body[0];
        const int disposal = (packed >> kDisposalShift) & kDisposalBits;
        // Values 4..7 are undefined; they mean "no disposal".
        control.disposal = disposal > kDisposePrevious ? kDisposeNone : disposal;
        control.delayMs = Little16(body, 1) * kMillisecondsPerDelayUnit;
        control.transparentIndex = (packed & kTransparencyFlag) != 0 ? int(body[3]) : -1;
    }
    return length == 0 || SkipSubBlocks(reader);
}

bool ReadApplication(ByteReader& reader, std::optional<int>& loopCount) {
    std::uint8_t length = 0;
    if (!reader.ReadByte(length)) {
        return false;
    }
    std::span<const std::uint8_t> identifier;
    if (!reader.ReadSpan(length, identifier)) {
        return false;
    }
    if (length == 0) {
        return true;
    }
    bool isLoopBlock = length == kApplicationIdSize;
    for (std::size_t i = 0; isLoopBlock && i < kApplicationIdSize; ++i) {
        const char c = char(identifier[i]);
        const char upper = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
        isLoopBlock = upper == kLoopApplicationId[i];
    }
    for (;;) {
        std::uint8_t size = 0;
        if (!reader.ReadByte(size)) {
            return false;
        }
        if (size == 0) {
            return true;
        }
        std::span<const std::uint8_t> block;
        if (!reader.ReadSpan(size, block)) {
            return false;
        }
        if (isLoopBlock && size == kLoopSubBlockSize && block[0] == kLoopSubBlockId) {
            loopCount = Little16(block, 1);
        }
    }
}

// Stage one: the screen, the tables, the controls and where every frame's
// data lies. Nothing is decoded or allocated per pixel here.
Descriptors ReadDescriptors(std::span<const std::uint8_t> bytes, const DecodeLimits& limits) {
    Descriptors result;
    ByteReader reader(bytes);
    std::span<const std::uint8_t> signature;
    if (!reader.ReadSpan(kSignatureSize, signature) || !SignatureMatches(signature)) {
        result.error = "not a GIF file (no GIF87a or GIF89a signature)";
        return result;
    }
    std::span<const std::uint8_t> screen;
    if (!reader.ReadSpan(kScreenDescriptorSize, screen)) {
        result.error = "file ends inside the logical screen descriptor";
        return result;
    }
    const int screenWidth = Little16(screen, 0);
    const int screenHeight = Little16(screen, 2);
    const std::string screenSize = std::to_string(screenWidth) + "x" + std::to_string(screenHeight);
    // A screen without area has nothing to show. One above the bound is
    // refused before anything is allocated: ten bytes can claim 16 GiB.
    if (screenWidth == 0 || screenHeight == 0) {
        result.error = "logical screen of " + screenSize + " has no area";
        return result;
    }
    if (std::int64_t{screenWidth} * screenHeight > limits.maxScreenPixels) {
        result.error = "logical screen of " + screenSize + " is larger than " +
                       std::to_string(limits.maxScreenPixels) + " pixels";
        return result;
    }
    result.width = screenWidth;
    result.height = screenHeight;
    std::span<const std::uint8_t> globalPalette;
    if (!ReadColourTable(reader, screen[4], globalPalette)) {
        result.error = "file ends inside the global colour table";
        return result;
    }

    PendingControl control;
    for (;;) {
        std::uint8_t introducer = 0;
        if (!reader.ReadByte(introducer)) {
            // No trailer: a file that stops after a whole frame is complete
            // enough; browsers show it as if the trailer were there.
            return result;
        }
        if (introducer == 0x00) {
            // Stray padding between blocks: skipped.
            continue;
        }
        if (introducer == kExtensionIntroducer) {
            std::uint8_t label = 0;
            bool whole = reader.ReadByte(label);
            if (whole && label == kGraphicControlLabel) {
                whole = ReadGraphicControl(reader, control);
            } else if (whole && label == kApplicationLabel) {
                whole = ReadApplication(reader, result.loopCount);
            } else if (whole) {
                // Comments, plain text and unknown extensions: not shown.
                whole = SkipSubBlocks(reader);
            }
            if (!whole) {
                result.error = "file ends inside an extension block";
                return result;
            }
            continue;
        }
        if (introducer != kImageSeparator) {
            // The trailer, or a byte no block starts with: both end the
            // file; what came before is kept as it is.
            return result;
        }

        const std::size_t frameIndex = result.frames.size();
        std::span<const std::uint8_t> descriptor;
        if (!reader.ReadSpan(kImageDescriptorSize, descriptor)) {
            result.error = FrameError(frameIndex, "file ends inside the image descriptor");
            return result;
        }
        FrameRecord frame;
        frame.left = Little16(descriptor, 0);
        frame.top = Little16(descriptor, 2);
        frame.width = Little16(descriptor, 4);
        frame.height = Little16(descriptor, 6);
        const std::uint8_t packed = descriptor[8];
        frame.interlaced = (packed & kInterlaceFlag) != 0;
        std::span<const std::uint8_t> localPalette;
        if (!ReadColourTable(reader, packed, localPalette)) {
            result.error = FrameError(frameIndex, "file ends inside the local colour table");
            return result;
        }
        frame.palette = (packed & kColourTableFlag) != 0 ? localPalette : globalPalette;
        // Restore-to-previous on the first frame would restore a screen that
        // never was: it is read as "no disposal".
        frame.disposal = (frameIndex == 0 && control.disposal == kDisposePrevious)
                             ? kDisposeNone
                             : control.disposal;
        frame.delayMs = control.delayMs;
        frame.transparentIndex = control.transparentIndex;
        control = PendingControl{};

        std::uint8_t minCodeSize = 0;
        if (!reader.ReadByte(minCodeSize)) {
            result.error = FrameError(frameIndex, "file ends before the image data");
            return result;
        }
        // Sizes outside 2..8 cannot come from a valid encoder (the tables
        // have at most 256 colours); such a frame cannot be decoded, and
        // neither can anything after it be trusted: decoding stops here,
        // keeping the frames before.
        if (minCodeSize < detail::kMinLzwCodeSize || minCodeSize > detail::kMaxLzwCodeSize) {
            result.error =
                FrameError(frameIndex, "LZW minimum code size " + std::to_string(minCodeSize) +
                                           " is outside 2..8");
            return result;
        }
        frame.minCodeSize = minCodeSize;
        frame.dataBegin = reader.Offset();
        frame.dataComplete = SkipSubBlocks(reader);
        if (!frame.dataComplete) {
            // Cut inside the image data: the frame keeps the whole sub-blocks
            // that are there and is shown as far as they go, as a browser
            // shows a picture still loading.
            frame.dataEnd = frame.dataBegin;
            ByteReader partial(bytes);
            partial.Skip(frame.dataBegin);
            std::uint8_t length = 0;
            while (partial.ReadByte(length) && length != 0 && partial.Skip(length)) {
                frame.dataEnd = partial.Offset();
            }
            result.frames.push_back(frame);
            result.error = FrameError(frameIndex, "file ends inside the image data");
            return result;
        }
        frame.dataEnd = reader.Offset();
        result.frames.push_back(frame);
    }
}

// The pixels of one frame's rectangle that fall on the screen; frames that
// reach past the screen's edge are clipped to it.
struct Clip {
    int left = 0;
    int top = 0;
    int right = 0; // exclusive
    int bottom = 0;
    bool Empty() const { return right <= left || bottom <= top; }
};

Clip ClipToScreen(const FrameRecord& frame, int screenWidth, int screenHeight) {
    Clip clip;
    clip.left = std::min(frame.left, screenWidth);
    clip.top = std::min(frame.top, screenHeight);
    clip.right = std::min(frame.left + frame.width, screenWidth);
    clip.bottom = std::min(frame.top + frame.height, screenHeight);
    return clip;
}

// The frame's colours as RGBA words, 256 of them so every index has one.
// An index the table does not have (a table shorter than the code size
// allows, or no table at all) draws nothing, like the transparent index: the
// pixel keeps what lay under it rather than showing a colour the file never
// named.
struct Palette {
    std::array<std::uint32_t, kPaletteEntries> words{}; // 0: leave the pixel as it is
    bool leavesPixels = false; // some index the data can hold draws nothing
};

std::uint32_t RgbaWord(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    const std::uint8_t bytes[kBytesPerPixel] = {r, g, b, 0xFF};
    std::uint32_t word = 0;
    std::memcpy(&word, bytes, kBytesPerPixel);
    return word;
}

Palette MakePalette(const FrameRecord& frame) {
    Palette palette;
    const std::size_t entries = std::min<std::size_t>(frame.palette.size() / 3, kPaletteEntries);
    for (std::size_t i = 0; i < entries; ++i) {
        palette.words[i] =
            RgbaWord(frame.palette[i * 3], frame.palette[i * 3 + 1], frame.palette[i * 3 + 2]);
    }
    if (frame.transparentIndex >= 0) {
        palette.words[std::size_t(frame.transparentIndex)] = 0;
    }
    const int reachable = 1 << frame.minCodeSize;
    for (int i = 0; i < reachable; ++i) {
        palette.leavesPixels = palette.leavesPixels || palette.words[std::size_t(i)] == 0;
    }
    return palette;
}

// Where stream row `row` of an interlaced frame lands: the four passes
// carry rows 0,8,16..; 4,12..; 2,6,10..; 1,3,5...
int InterlacedRow(int row, int height) {
    const int pass1 = (height + 7) / 8;
    if (row < pass1) {
        return row * 8;
    }
    row -= pass1;
    const int pass2 = (height + 3) / 8;
    if (row < pass2) {
        return 4 + row * 8;
    }
    row -= pass2;
    const int pass3 = (height + 1) / 4;
    if (row < pass3) {
        return 2 + row * 4;
    }
    row -= pass3;
    return 1 + row * 2;
}

void DrawOpaqueRun(std::uint8_t* dst, const std::uint8_t* indices, int count,
                   const std::uint32_t* words) {
    for (int x = 0; x < count; ++x) {
        std::memcpy(dst + std::size_t(x) * kBytesPerPixel, &words[indices[x]], kBytesPerPixel);
    }
}

// A word of 0 keeps the pixel under it: a mask instead of a branch per pixel.
void DrawRunWithHoles(std::uint8_t* dst, const std::uint8_t* indices, int count,
                      const std::uint32_t* words) {
    for (int x = 0; x < count; ++x) {
        std::uint8_t* pixel = dst + std::size_t(x) * kBytesPerPixel;
        const std::uint32_t colour = words[indices[x]];
        std::uint32_t under = 0;
        std::memcpy(&under, pixel, kBytesPerPixel);
        const std::uint32_t keep = 0u - std::uint32_t(colour == 0);
        const std::uint32_t result = colour | (under & keep);
        std::memcpy(pixel, &result, kBytesPerPixel);
    }
}

void ClearRect(std::vector<std::uint8_t>& canvas, int screenWidth, const Clip& clip) {
    if (clip.Empty()) {
        return;
    }
    const std::size_t rowBytes = std::size_t(clip.right - clip.left) * kBytesPerPixel;
    for (int y = clip.top; y < clip.bottom; ++y) {
        std::memset(canvas.data() + (std::size_t(y) * screenWidth + clip.left) * kBytesPerPixel, 0,
                    rowBytes);
    }
}

void CopyRect(const std::vector<std::uint8_t>& from, std::vector<std::uint8_t>& to, int screenWidth,
              const Clip& clip) {
    if (clip.Empty()) {
        return;
    }
    const std::size_t rowBytes = std::size_t(clip.right - clip.left) * kBytesPerPixel;
    for (int y = clip.top; y < clip.bottom; ++y) {
        const std::size_t at = (std::size_t(y) * screenWidth + clip.left) * kBytesPerPixel;
        std::memcpy(to.data() + at, from.data() + at, rowBytes);
    }
}

// Stage two: decodes the frames one by one and composes each onto the screen
// left by the one before.
class FrameComposer {
public:
    FrameComposer(const Descriptors& descriptors, const DecodeLimits& limits)
        : limits_(limits), width_(descriptors.width), height_(descriptors.height),
          screenBytes_(std::size_t(width_) * std::size_t(height_) * kBytesPerPixel) {}

    // Decodes and composes every frame into `animation`; returns why it
    // stopped early, or an empty string.
    std::string Run(std::span<const std::uint8_t> bytes, const std::vector<FrameRecord>& frames,
                    Animation& animation) {
        animation.frames.reserve(frames.size());
        for (std::size_t i = 0; i < frames.size(); ++i) {
            // Every frame is a whole screen; a file of many frames on a large
            // screen stops at the bound, keeping what fits.
            if (std::int64_t(animation.frames.size() + 1) * std::int64_t(screenBytes_) >
                limits_.maxComposedBytes) {
                return FrameError(i, "the composed frames would pass " +
                                         std::to_string(limits_.maxComposedBytes) + " bytes");
            }
            Frame frame = StartFrame(animation, frames, i);
            const DrawOutcome outcome = DrawFrame(bytes, frames[i], frame.rgba);
            if (outcome.keepFrame) {
                animation.frames.push_back(std::move(frame));
            }
            if (!outcome.error.empty()) {
                return FrameError(i, outcome.error);
            }
        }
        return {};
    }

private:
    // The new frame starts as the previous one after its disposal.
    Frame StartFrame(const Animation& animation, const std::vector<FrameRecord>& frames,
                     std::size_t index) {
        Frame frame;
        const FrameRecord& record = frames[index];
        frame.delayMs = record.delayMs;
        frame.disposal = record.disposal;
        frame.left = record.left;
        frame.top = record.top;
        frame.frameWidth = record.width;
        frame.frameHeight = record.height;
        if (index == 0) {
            // The screen starts fully transparent: the background colour of
            // the screen descriptor is not painted, as browsers do not.
            frame.rgba.assign(screenBytes_, 0);
        } else {
            const std::vector<std::uint8_t>& previous = animation.frames.back().rgba;
            frame.rgba.assign(previous.begin(), previous.end());
            const FrameRecord& before = frames[index - 1];
            const Clip beforeClip = ClipToScreen(before, width_, height_);
            switch (before.disposal) {
            case kDisposeBackground:
                // Restore to background: the rectangle becomes transparent,
                // showing what lies behind the picture, as browsers do,
                // instead of the background colour.
                ClearRect(frame.rgba, width_, beforeClip);
                break;
            case kDisposePrevious:
                // Restore to previous: the rectangle gets back what it held
                // before that frame was drawn (saved then).
                CopyRect(saved_, frame.rgba, width_, beforeClip);
                break;
            default:
                // No disposal / leave in place: the next frame draws over it.
                break;
            }
        }
        if (record.disposal == kDisposePrevious) {
            // Only the rectangle changes, so only it needs keeping; the
            // buffer is a whole screen so the rows line up.
            if (saved_.size() != screenBytes_) {
                saved_.assign(screenBytes_, 0);
            }
            CopyRect(frame.rgba, saved_, width_, ClipToScreen(record, width_, height_));
        }
        return frame;
    }

    struct DrawOutcome {
        std::string error; // why decoding must stop after this frame; empty: go on
        bool keepFrame = true;
    };

    // Decodes the frame's indices and draws them onto `canvas`.
    DrawOutcome DrawFrame(std::span<const std::uint8_t> bytes, const FrameRecord& record,
                          std::vector<std::uint8_t>& canvas) {
        const Clip clip = ClipToScreen(record, width_, height_);
        if (clip.Empty()) {
            // Nothing of it reaches the screen: not decoded at all.
            return {};
        }
        // Only the rows that can reach the screen are decoded: all of them
        // for an interlaced frame, whose passes end with the odd rows.
        const int rowsNeeded = record.interlaced ? record.height : clip.bottom - record.top;
        const std::size_t limit = std::size_t(record.width) * std::size_t(rowsNeeded);
        // The rectangle may claim far more than the screen (65535 x 65535):
        // a frame that would need more indices than the largest screen has
        // pixels is refused rather than allocated.
        if (std::int64_t(limit) > limits_.maxScreenPixels) {
            return {"a frame of " + std::to_string(record.width) + "x" +
                        std::to_string(record.height) + " is larger than " +
                        std::to_string(limits_.maxScreenPixels) + " pixels",
                    false};
        }
        JoinSubBlocks(bytes, record);
        const std::size_t indexBytes = limit + detail::kLzwOutputSlack;
        if (indexBytes > indexCapacity_) {
            // Left uninitialised: the decoder writes every index it reports.
            indices_ = std::make_unique_for_overwrite<std::uint8_t[]>(indexBytes);
            indexCapacity_ = indexBytes;
        }
        const detail::LzwResult lzw =
            detail::DecodeLzw(record.minCodeSize, data_.data(),
                              data_.size() - detail::kLzwInputPadding, indices_.get(), limit);
        Compose(record, clip, lzw.indices, canvas);
        if (lzw.end == LzwEnd::BadCode) {
            // A code that cannot be: what was decoded before it is shown, the
            // rest of the frame stays as it was, and nothing after it is
            // trusted.
            return {"LZW code past the next free table entry", true};
        }
        // Data that ends before the end code, or before the rectangle is
        // full, leaves the rest of the rectangle as it was: many encoders
        // write it that way and browsers show such frames.
        return {};
    }

    // The sub-blocks joined into one buffer, with the reader's padding.
    void JoinSubBlocks(std::span<const std::uint8_t> bytes, const FrameRecord& record) {
        data_.clear();
        // The sub-blocks hold less than their span in the file: one
        // allocation, no regrowth.
        data_.reserve(record.dataEnd - record.dataBegin + detail::kLzwInputPadding);
        std::size_t at = record.dataBegin;
        while (at < record.dataEnd) {
            const std::size_t length = bytes[at];
            if (length == 0 || length > record.dataEnd - at - 1) {
                break;
            }
            data_.insert(data_.end(), bytes.begin() + std::ptrdiff_t(at + 1),
                         bytes.begin() + std::ptrdiff_t(at + 1 + length));
            at += 1 + length;
        }
        data_.insert(data_.end(), detail::kLzwInputPadding, 0);
    }

    void Compose(const FrameRecord& record, const Clip& clip, std::size_t decoded,
                 std::vector<std::uint8_t>& canvas) {
        const Palette palette = MakePalette(record);
        const auto draw = palette.leavesPixels ? DrawRunWithHoles : DrawOpaqueRun;
        const int firstColumn = clip.left - record.left;
        const int columns = clip.right - clip.left;
        const std::size_t frameWidth = std::size_t(record.width);
        const int rows = int(std::min<std::size_t>(std::size_t(record.height),
                                                   (decoded + frameWidth - 1) / frameWidth));
        for (int row = 0; row < rows; ++row) {
            const int y =
                record.top + (record.interlaced ? InterlacedRow(row, record.height) : row);
            if (y >= clip.bottom) {
                if (record.interlaced) {
                    continue;
                }
                break;
            }
            const std::size_t rowStart = std::size_t(row) * frameWidth;
            const std::size_t rowDecoded = std::min(frameWidth, decoded - rowStart);
            const int count =
                std::min(columns, int(std::min<std::size_t>(rowDecoded, frameWidth)) - firstColumn);
            if (count <= 0) {
                continue;
            }
            std::uint8_t* dst =
                canvas.data() +
                (std::size_t(y) * std::size_t(width_) + std::size_t(clip.left)) * kBytesPerPixel;
            draw(dst, indices_.get() + rowStart + std::size_t(firstColumn), count,
                 palette.words.data());
        }
    }

    DecodeLimits limits_;
    int width_;
    int height_;
    std::size_t screenBytes_;
    std::vector<std::uint8_t> data_;          // the current frame's compressed data, joined
    std::unique_ptr<std::uint8_t[]> indices_; // the current frame's decoded indices
    std::size_t indexCapacity_ = 0;
    std::vector<std::uint8_t> saved_; // what a restore-to-previous frame drew over
};

} // namespace

DecodeResult DecodeGif(std::span<const std::uint8_t> bytes) {
    return DecodeGif(bytes, DecodeLimits{});
}

DecodeResult DecodeGif(std::span<const std::uint8_t> bytes, const DecodeLimits& limits) {
    DecodeResult result;
    const Descriptors descriptors = ReadDescriptors(bytes, limits);
    result.animation.width = descriptors.width;
    result.animation.height = descriptors.height;
    result.animation.loopCount = descriptors.loopCount;
    if (!descriptors.frames.empty()) {
        FrameComposer composer(descriptors, limits);
        result.error = composer.Run(bytes, descriptors.frames, result.animation);
    }
    // A frame that failed to decode stops before the place where reading the
    // descriptors stopped, so its reason comes first.
    if (result.error.empty()) {
        result.error = descriptors.error;
    }
    if (result.error.empty() && result.animation.frames.empty()) {
        result.error = "no frames";
    }
    return result;
}

} // namespace kesto::gif
