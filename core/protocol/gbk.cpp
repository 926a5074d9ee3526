#include "core/protocol/gbk.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <optional>
#include <stdexcept>

namespace kesto::protocol {
namespace {

// An iconv descriptor for whole texts.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
        }
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts as much as it can; returns the number of input bytes used and
    // appends the output. Stops at the first unconvertible sequence.
    std::size_t Convert(const char* in, std::size_t inLen, std::string& out) {
        char* inPtr = const_cast<char*>(in);
        std::size_t inLeft = inLen;
        char buffer[512];
        while (inLeft > 0) {
            char* outPtr = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t rc = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
            out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
            if (rc == static_cast<std::size_t>(-1)) {
                if (errno == E2BIG) {
                    continue;
                }
                break; // EILSEQ or EINVAL: the caller decides what to substitute
            }
        }
        return inLen - inLeft;
    }

    void Reset() { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }

private:
    iconv_t cd_;
};

// One converter per direction and thread, opened at its first text beyond
// ASCII and kept: opening a converter costs far more than converting a short
// text, and a settings file or a login converts many. Each conversion starts
// from the initial state.
Converter& ThreadConverter(const char* to, const char* from, std::optional<Converter>& kept) {
    if (!kept) {
        kept.emplace(to, from);
    }
    kept->Reset();
    return *kept;
}

Converter& ThreadDecoder() {
    thread_local std::optional<Converter> decoder;
    return ThreadConverter("UTF-8", "GB18030", decoder);
}

Converter& ThreadEncoder() {
    thread_local std::optional<Converter> encoder;
    return ThreadConverter("GBK", "UTF-8", encoder);
}

// ASCII is the same bytes in UTF-8, GBK and GB18030.
bool AllAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

std::string GbkToUtf8(std::span<const std::uint8_t> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (AllAscii(text)) {
        return std::string(text);
    }
    Converter& conv = ThreadDecoder();
    std::string out;
    std::size_t at = 0;
    while (at < bytes.size()) {
        at +=
            conv.Convert(reinterpret_cast<const char*>(bytes.data()) + at, bytes.size() - at, out);
        if (at < bytes.size()) {
            out += "\xEF\xBF\xBD"; // U+FFFD for the byte that would not convert
            ++at;
            conv.Reset();
        }
    }
    return out;
}

std::string GbkToUtf8(std::string_view bytes) {
    return GbkToUtf8(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::string Utf8ToGbk(std::string_view input) {
    // GBK writes the euro sign as the lone byte 0x80, which every GBK reader
    // takes for the lead byte of a pair and so joins with the next character.
    // It is the only character with such a code: write it as '?' instead.
    std::string replaced;
    std::string_view utf8 = input;
    if (input.find("\xE2\x82\xAC") != std::string_view::npos) {
        replaced = input;
        for (std::size_t at = replaced.find("\xE2\x82\xAC"); at != std::string::npos;
             at = replaced.find("\xE2\x82\xAC", at + 1)) {
            replaced.replace(at, 3, "?");
        }
        utf8 = replaced;
    }
    if (AllAscii(utf8)) {
        return std::string(utf8);
    }
    Converter& conv = ThreadEncoder();
    std::string out;
    std::size_t at = 0;
    while (at < utf8.size()) {
        at += conv.Convert(utf8.data() + at, utf8.size() - at, out);
        if (at < utf8.size()) {
            out += '?';
            // Skip the whole UTF-8 sequence of the character that failed.
            const auto lead = static_cast<unsigned char>(utf8[at]);
            std::size_t len = lead < 0x80    ? 1
                              : lead >= 0xF0 ? 4
                              : lead >= 0xE0 ? 3
                              : lead >= 0xC0 ? 2
                                             : 1;
            ++at;
            for (std::size_t i = 1; i < len && at < utf8.size() &&
                                    (static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80;
                 ++i) {
                ++at;
            }
            conv.Reset();
        }
    }
    return out;
}

} // namespace kesto::protocol

namespace kesto::protocol {
namespace {

iconv_t Open(const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    return cd;
}

// Converts all of `in` or nothing: a character is one unit, so a partial
// conversion (one byte of a pair taken alone) counts as a failure.
bool ConvertWhole(iconv_t cd, const char* in, std::size_t inLen, std::string& out) {
    char* inPtr = const_cast<char*>(in);
    std::size_t inLeft = inLen;
    char buffer[16];
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    const bool whole = rc != static_cast<std::size_t>(-1) && inLeft == 0;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (whole) {
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
    }
    return whole;
}

} // namespace

GbkCharacterCodec::GbkCharacterCodec() = default;

GbkCharacterCodec::~GbkCharacterCodec() {
    if (decoder_ != nullptr) {
        iconv_close(static_cast<iconv_t>(decoder_));
    }
    if (encoder_ != nullptr) {
        iconv_close(static_cast<iconv_t>(encoder_));
    }
}

bool GbkCharacterCodec::DecodeCharacter(std::span<const std::uint8_t> character, std::string& out) {
    if (character.size() == 1 && character[0] < 0x80) {
        out += static_cast<char>(character[0]);
        return true;
    }
    if (!character.empty()) {
        if (decoder_ == nullptr) {
            decoder_ = Open("UTF-8", "GB18030");
        }
        if (ConvertWhole(static_cast<iconv_t>(decoder_),
                         reinterpret_cast<const char*>(character.data()), character.size(), out)) {
            return true;
        }
    }
    out += "\xEF\xBF\xBD";
    return false;
}

bool GbkCharacterCodec::EncodeCharacter(std::string_view utf8Character, std::string& out) {
    if (utf8Character.size() == 1 && static_cast<unsigned char>(utf8Character[0]) < 0x80) {
        out += utf8Character[0];
        return true;
    }
    if (utf8Character.empty()) {
        return false;
    }
    if (encoder_ == nullptr) {
        encoder_ = Open("GBK", "UTF-8");
    }
    return ConvertWhole(static_cast<iconv_t>(encoder_), utf8Character.data(), utf8Character.size(),
                        out);
}

std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t len = lead < 0x80                   ? 1
                            : lead >= 0xC2 && lead < 0xE0 ? 2
                            : lead >= 0xE0 && lead < 0xF0 ? 3
                            : lead >= 0xF0 && lead < 0xF5 ? 4
                                                          : 0;
    if (len <= 1 || at + len > text.size()) {
        return 1;
    }
    for (std::size_t i = 1; i < len; ++i) {
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) {
            return 1;
        }
    }
    return len;
}

} // namespace kesto::protocol
