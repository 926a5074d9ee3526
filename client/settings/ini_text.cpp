#include "client/settings/ini_text.h"

#include "core/protocol/gbk.h"

#include <cstdint>

namespace kesto::settings {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool IsGbkTrailByte(unsigned char b) {
    return b >= 0x40 && b <= 0xFE && b != 0x7F;
}

// Length of the character at text[at]: 2 for a GBK lead byte followed by a
// trail byte, 1 for everything else (ASCII, a lead byte with no trail, and
// every byte of UTF-8 text, where no byte below 0x80 is part of a sequence).
std::size_t CharLength(std::string_view text, std::size_t at, IniEncoding encoding) {
    if (encoding == IniEncoding::Gbk && at + 1 < text.size() &&
        protocol::IsGbkLeadByte(static_cast<std::uint8_t>(text[at])) &&
        IsGbkTrailByte(static_cast<unsigned char>(text[at + 1]))) {
        return 2;
    }
    return 1;
}

// Position of the first character c that stands on its own, not as the
// second byte of a two-byte character.
std::size_t FindCharacter(std::string_view text, char c, IniEncoding encoding) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = CharLength(text, at, encoding);
        if (length == 1 && text[at] == c) {
            return at;
        }
        at += length;
    }
    return std::string_view::npos;
}

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string FoldName(std::string_view name, IniEncoding encoding) {
    std::string folded(name);
    for (std::size_t at = 0; at < folded.size();) {
        const std::size_t length = CharLength(name, at, encoding);
        if (length == 1) {
            folded[at] = LowerAscii(folded[at]);
        }
        at += length;
    }
    return folded;
}

// The name of a section header line, or nullopt when the line is no header.
// A header without its closing bracket still opens a section, so its keys do
// not silently join the section before it.
std::optional<std::string_view> HeaderName(std::string_view line, IniEncoding encoding) {
    std::size_t first = 0;
    while (first < line.size() && (line[first] == ' ' || line[first] == '\t')) {
        ++first;
    }
    if (first == line.size() || line[first] != '[') {
        return std::nullopt; // most lines are keys: decided on their first character
    }
    const std::string_view text = TrimBlanks(line.substr(first));
    std::string_view inside = text.substr(1);
    const std::size_t close = FindCharacter(inside, ']', encoding);
    if (close != std::string_view::npos) {
        inside = inside.substr(0, close);
    }
    return TrimBlanks(inside);
}

bool IsCommentStart(char c) {
    return c == ';' || c == '#';
}

bool HoldsLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

std::string_view TrimBlanks(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    std::size_t first = 0;
    std::size_t end = text.size();
    while (first < end && isBlank(text[first])) {
        ++first;
    }
    while (end > first && isBlank(text[end - 1])) {
        --end;
    }
    return text.substr(first, end - first);
}

bool IsStorableSectionName(std::string_view name, IniEncoding encoding) {
    return !name.empty() && !HoldsLineBreak(name) &&
           FindCharacter(name, ']', encoding) == std::string_view::npos;
}

bool IsStorableKeyName(std::string_view name, IniEncoding encoding) {
    return !name.empty() && !HoldsLineBreak(name) && name.front() != '[' &&
           !IsCommentStart(name.front()) &&
           FindCharacter(name, '=', encoding) == std::string_view::npos;
}

bool NamesEqual(std::string_view a, std::string_view b, IniEncoding encoding) {
    if (a.size() != b.size()) {
        return false;
    }
    // Equal up to here means both split into characters the same way.
    for (std::size_t at = 0; at < a.size();) {
        const std::size_t length = CharLength(a, at, encoding);
        if (length == 2) {
            if (a[at] != b[at] || a[at + 1] != b[at + 1]) {
                return false;
            }
        } else if (LowerAscii(a[at]) != LowerAscii(b[at])) {
            return false;
        }
        at += length;
    }
    return true;
}

IniText::IniText(std::string bytes) : bytes_(std::move(bytes)) {
    std::string_view all(bytes_);
    if (all.starts_with(kUtf8Bom)) {
        bom_ = all.substr(0, kUtf8Bom.size());
        all.remove_prefix(kUtf8Bom.size());
        encoding_ = IniEncoding::Utf8;
    }
    sections_.emplace_back(); // the preamble
    bool eolSeen = false;
    std::size_t at = 0;
    while (at < all.size()) {
        Line line;
        const std::size_t newline = all.find('\n', at);
        if (newline == std::string_view::npos) {
            line.text = all.substr(at);
            at = all.size();
        } else {
            std::size_t end = newline;
            if (end > at && all[end - 1] == '\r') {
                --end;
            }
            line.text = all.substr(at, end - at);
            line.eol = all.substr(end, newline + 1 - end);
            at = newline + 1;
            if (!eolSeen) {
                // Lines this program adds end the way the file's lines do.
                defaultEol_ = line.eol;
                eolSeen = true;
            }
        }
        if (const auto name = HeaderName(line.text, encoding_)) {
            firstSectionByName_.try_emplace(FoldName(*name, encoding_), sections_.size());
            sections_.emplace_back();
        }
        sections_.back().lines.push_back(line);
    }
}

std::optional<std::size_t> IniText::FindSection(std::string_view name) const {
    const auto found = firstSectionByName_.find(FoldName(name, encoding_));
    if (found == firstSectionByName_.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::optional<IniText::KeyLine> IniText::FindKey(const Section& section,
                                                 std::string_view key) const {
    for (std::size_t index = 1; index < section.lines.size(); ++index) {
        const std::string_view text = section.lines[index].text;
        const std::string_view trimmed = TrimBlanks(text);
        if (trimmed.empty() || IsCommentStart(trimmed.front())) {
            continue;
        }
        const std::size_t equals = FindCharacter(text, '=', encoding_);
        if (equals == std::string_view::npos) {
            continue;
        }
        if (NamesEqual(TrimBlanks(text.substr(0, equals)), key, encoding_)) {
            return KeyLine{index, equals + 1};
        }
    }
    return std::nullopt;
}

std::optional<std::string_view> IniText::Find(std::string_view section,
                                              std::string_view key) const {
    const auto sectionIndex = FindSection(section);
    if (!sectionIndex) {
        return std::nullopt;
    }
    const Section& found = sections_[*sectionIndex];
    const auto keyLine = FindKey(found, key);
    if (!keyLine) {
        return std::nullopt;
    }
    return TrimBlanks(found.lines[keyLine->index].text.substr(keyLine->valueStart));
}

std::string_view IniText::Keep(std::string text) {
    return ownedLines_.emplace_back(std::move(text));
}

void IniText::Set(std::string_view section, std::string_view key, std::string_view value) {
    const auto sectionIndex = FindSection(section);
    if (!sectionIndex) {
        Section added;
        added.lines.push_back({Keep("[" + std::string(section) + "]"), defaultEol_});
        added.lines.push_back({Keep(std::string(key) + "=" + std::string(value)), defaultEol_});
        firstSectionByName_.try_emplace(FoldName(section, encoding_), sections_.size());
        sections_.push_back(std::move(added));
        changed_ = true;
        return;
    }
    Section& found = sections_[*sectionIndex];
    if (const auto keyLine = FindKey(found, key)) {
        // Keep the key as the file spells it, and everything up to the '='.
        Line& line = found.lines[keyLine->index];
        const std::string_view head = line.text.substr(0, keyLine->valueStart);
        if (line.text.substr(keyLine->valueStart) == value) {
            return;
        }
        line.text = Keep(std::string(head) + std::string(value));
        changed_ = true;
        return;
    }
    // A new key goes after the section's last key, so comments and blank
    // lines that lead into the next section stay in front of it.
    std::size_t after = 0;
    for (std::size_t index = 1; index < found.lines.size(); ++index) {
        const std::string_view trimmed = TrimBlanks(found.lines[index].text);
        if (!trimmed.empty() && !IsCommentStart(trimmed.front()) &&
            FindCharacter(found.lines[index].text, '=', encoding_) != std::string_view::npos) {
            after = index;
        }
    }
    const Line added{Keep(std::string(key) + "=" + std::string(value)), defaultEol_};
    found.lines.insert(found.lines.begin() + static_cast<std::ptrdiff_t>(after) + 1, added);
    changed_ = true;
}

std::string IniText::Serialize() const {
    std::size_t size = bytes_.size();
    for (const std::string& owned : ownedLines_) {
        size += owned.size() + 2;
    }
    std::string out;
    out.reserve(size);
    out += bom_;
    bool needsEol = false;
    for (const Section& section : sections_) {
        for (const Line& line : section.lines) {
            // Only the file's last line may lack a line end; once something
            // follows it, it gets one.
            if (needsEol) {
                out += defaultEol_;
            }
            out += line.text;
            out += line.eol;
            needsEol = line.eol.empty();
        }
    }
    return out;
}

} // namespace kesto::settings
