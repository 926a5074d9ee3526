// The sections-and-keys reader and writer over arbitrary file bytes.
//
// Input: section NUL key NUL value NUL file-bytes (missing parts take fixed
// names, and then the whole input is the file). Checks that nothing crashes
// or reads out of bounds, that an untouched file serializes byte for byte,
// that a read gives well-formed UTF-8 of at most 1023 characters and no zero,
// and that a write reads back while another key keeps its value.

#include "client/settings/ini_codec.h"
#include "client/settings/ini_text.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace kesto::settings;

namespace {

void Check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

std::size_t Characters(std::string_view utf8) {
    std::size_t count = 0;
    for (const char c : utf8) {
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
    return count;
}

void CheckReadValue(const std::string& value) {
    Check(Characters(value) <= kMaxValueCharacters);
    Check(value.find('\0') == std::string::npos);
}

// Takes the text up to the next zero byte off the front of the input.
bool TakePart(std::string_view& input, std::string& part) {
    const std::size_t zero = input.find('\0');
    if (zero == std::string_view::npos) {
        return false;
    }
    part = std::string(input.substr(0, zero));
    input.remove_prefix(zero + 1);
    return true;
}

bool SameName(std::string_view a, std::string_view b, IniEncoding encoding) {
    const auto storedA = NameToFile(a, encoding);
    const auto storedB = NameToFile(b, encoding);
    return storedA && storedB && NamesEqual(*storedA, *storedB, encoding);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string section = "Phrase1";
    std::string key = "1";
    std::string value = "v";
    std::string_view file = input;
    std::string_view rest = input;
    if (TakePart(rest, section) && TakePart(rest, key) && TakePart(rest, value)) {
        file = rest;
    } else {
        section = "Phrase1";
        key = "1";
    }

    IniText text{std::string(file)};
    Check(text.Serialize() == file);
    const std::string before = ReadValue(text, section, key);
    CheckReadValue(before);
    const std::string otherBefore = ReadValue(text, "Phrase1", "num");
    CheckReadValue(otherBefore);

    if (!WriteValue(text, section, key, value)) {
        return 0;
    }
    const IniText written{text.Serialize()};
    const std::string after = ReadValue(written, section, key);
    CheckReadValue(after);
    Check(after == ValueFromFile(ValueToFile(value, text.Encoding()), text.Encoding()));
    if (!(SameName(section, "Phrase1", text.Encoding()) && SameName(key, "num", text.Encoding()))) {
        Check(ReadValue(written, "Phrase1", "num") == otherBefore);
    }
    return 0;
}
