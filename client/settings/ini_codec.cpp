/*
 * Converts section names, key names and values between the program's UTF-8 and the bytes of the
 * file's encoding, GBK or UTF-8. Names must survive an exact round trip, so that a stored name is
 * found again on reading. Values are flattened to one line when written, and are decoded, cut and
 * trimmed when read. Pure ASCII passes through unchanged in both encodings.
 */
#include "client/settings/ini_codec.h"

#include "core/protocol/gbk.h"

#include <algorithm>

namespace kesto::settings {
namespace {

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Length of the well-formed UTF-8 sequence at text[at], or 0 when there is
// none there.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // The caller keeps at < text.size(); bytes below 0x80 stand alone.
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // The allowed range of the second byte depends on the lead byte. E0 80 80 fails as
        // overlong, ED A0 80 fails as a surrogate, and F4 90 80 80 fails as lying above U+10FFFF.
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        // Lead bytes 0xC0, 0xC1, 0xF5 and above, and stray continuation bytes all start no
        // sequence.
        return 0;
    }
    // A sequence cut short by the end of the text counts as malformed.
    if (at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8SequenceAt(text, at);
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

// UTF-8 text with every byte that starts no well-formed sequence replaced by
// U+FFFD, as the GBK decoder does for bytes it cannot read.
std::string RepairUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8SequenceAt(text, at);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++at;
        } else {
            out.append(text.substr(at, length));
            at += length;
        }
    }
    return out;
}

std::string Decode(std::string_view bytes, IniEncoding encoding) {
    if (IsAscii(bytes)) {
        return std::string(bytes);
    }
    // In UTF-8 mode malformed bytes are repaired rather than rejected, so a read never fails.
    return encoding == IniEncoding::Gbk ? protocol::GbkToUtf8(bytes) : RepairUtf8(bytes);
}

std::string Encode(std::string_view utf8, IniEncoding encoding) {
    if (IsAscii(utf8)) {
        return std::string(utf8);
    }
    return encoding == IniEncoding::Gbk ? protocol::Utf8ToGbk(utf8) : RepairUtf8(utf8);
}

// Cuts well-formed UTF-8 text after its first `limit` characters.
void CutToCharacters(std::string& text, std::size_t limit) {
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Only lead bytes count as characters. With a limit of 2, "a中b" is cut to "a中" at the lead
        // byte of "b".
        const bool startsCharacter = (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
        if (startsCharacter && ++characters > limit) {
            text.resize(at);
            return;
        }
    }
}

} // namespace

std::optional<std::string> NameToFile(std::string_view utf8, IniEncoding encoding) {
    const std::string_view name = TrimBlanks(utf8);
    // Malformed UTF-8 is rejected before encoding.
    if (!IsValidUtf8(name)) {
        return std::nullopt;
    }
    std::string stored = Encode(name, encoding);
    // A name whose encoded bytes do not decode back to the same text cannot be matched on reading,
    // so it is refused.
    if (Decode(stored, encoding) != name) {
        return std::nullopt;
    }
    return stored;
}

std::string ValueToFile(std::string_view utf8, IniEncoding encoding) {
    std::string stored = Encode(utf8, encoding);
    // Line breaks become spaces and NULs are dropped, so a value always stays on its own line of
    // the file.
    std::replace_if(
        stored.begin(), stored.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    std::erase(stored, '\0');
    return stored;
}

std::string ValueFromFile(std::string_view bytes, IniEncoding encoding) {
    std::string value = Decode(TrimBlanks(bytes), encoding);
    // The cut can expose trailing blanks, so the value is trimmed once more.
    CutToCharacters(value, kMaxValueCharacters);
    value = std::string(TrimBlanks(value));
    std::erase(value, '\0');
    return value;
}

std::string ReadValue(const IniText& text, std::string_view section, std::string_view key) {
    const auto storedSection = NameToFile(section, text.Encoding());
    const auto storedKey = NameToFile(key, text.Encoding());
    // A name that cannot be stored cannot be present in the file, so the read gives "".
    if (!storedSection || !storedKey) {
        return {};
    }
    const auto value = text.Find(*storedSection, *storedKey);
    return value ? ValueFromFile(*value, text.Encoding()) : std::string();
}

bool WriteValue(IniText& text, std::string_view section, std::string_view key,
                std::string_view value) {
    const auto storedSection = NameToFile(section, text.Encoding());
    const auto storedKey = NameToFile(key, text.Encoding());
    // A name must also pass the storable checks for its place, beyond the round trip that reading
    // needs; otherwise nothing is set.
    if (!storedSection || !storedKey || !IsStorableSectionName(*storedSection, text.Encoding()) ||
        !IsStorableKeyName(*storedKey, text.Encoding())) {
        return false;
    }
    text.Set(*storedSection, *storedKey, ValueToFile(value, text.Encoding()));
    return true;
}

} // namespace kesto::settings
