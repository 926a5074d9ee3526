#include "core/protocol/gbk.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace kesto::protocol {
namespace {

// One iconv descriptor per call: cheap enough for the short texts of the
// protocol and the settings files, and free of shared state.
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

} // namespace

std::string GbkToUtf8(std::span<const std::uint8_t> bytes) {
    Converter conv("UTF-8", "GB18030");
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

std::string Utf8ToGbk(std::string_view utf8) {
    Converter conv("GBK", "UTF-8");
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
