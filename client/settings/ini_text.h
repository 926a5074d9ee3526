#pragma once
// The bytes of one sections-and-keys file, split into lines once and edited in
// place. Every line nobody edits is written back byte for byte, so comments,
// unknown keys, the order of the file and its line ends survive a write.
//
// Names and values here are bytes in the file's own encoding: GBK, or UTF-8
// when the file opens with a UTF-8 byte-order mark. A GBK character's second
// byte can be '[', ']' or '\\', so every scan steps over two-byte characters.

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kesto::settings {

enum class IniEncoding { Gbk, Utf8 };

// The blanks a name or a value is trimmed of. A stray CR counts too, so a
// line with a lone CR before its end still reads the same.
std::string_view TrimBlanks(std::string_view text);

// Section and key names as they may be stored: not empty, no line break, no
// character that would end the name early when the file is read back (']'
// for a section, '=' for a key) and no key that would read as a comment or a
// section header. Names are expected trimmed.
bool IsStorableSectionName(std::string_view name, IniEncoding encoding);
bool IsStorableKeyName(std::string_view name, IniEncoding encoding);

// True when a and b are the same name ignoring the case of ASCII letters. The
// bytes of a two-byte GBK character are compared exactly: its second byte
// may look like a letter.
bool NamesEqual(std::string_view a, std::string_view b, IniEncoding encoding);

class IniText {
public:
    explicit IniText(std::string bytes);
    // Lines point into the text's own buffers, so it stays where it is made.
    IniText(const IniText&) = delete;
    IniText& operator=(const IniText&) = delete;

    IniEncoding Encoding() const { return encoding_; }

    // The value of the first matching key of the first matching section,
    // blanks trimmed; nullopt when either is missing.
    std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;

    // Sets the first matching key of the first matching section, adding the
    // key after the section's last key, or a new section at the end of the
    // file. The names must be storable and the value a single line.
    void Set(std::string_view section, std::string_view key, std::string_view value);

    // True once a Set changed a byte of the file.
    bool Changed() const { return changed_; }

    std::string Serialize() const;

private:
    struct Line {
        std::string_view text; // without its line end
        std::string_view eol;  // "\n", "\r\n", or "" for a last line without one
    };
    struct Section {
        std::vector<Line> lines; // lines[0] is the header, except in the preamble
    };
    struct KeyLine {
        std::size_t index;      // into Section::lines
        std::size_t valueStart; // offset of the value in the line's text
    };

    std::optional<std::size_t> FindSection(std::string_view name) const;
    std::optional<KeyLine> FindKey(const Section& section, std::string_view key) const;
    std::string_view Keep(std::string text);

    std::string bytes_;
    std::string_view bom_;
    std::string_view defaultEol_ = "\n";
    IniEncoding encoding_ = IniEncoding::Gbk;
    std::vector<Section> sections_; // sections_[0]: the lines before the first header
    std::unordered_map<std::string, std::size_t> firstSectionByName_;
    std::deque<std::string> ownedLines_; // text of edited and added lines; never moves
    bool changed_ = false;
};

} // namespace kesto::settings
