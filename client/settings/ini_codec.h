#pragma once
// The boundary between the program's UTF-8 text and the bytes of a settings
// file (GBK, or UTF-8 in a file that opens with a UTF-8 byte-order mark), with
// the rules a value follows on its way in and out.

#include "client/settings/ini_text.h"

#include <optional>
#include <string>
#include <string_view>

namespace kesto::settings {

// The longest value a read returns, in characters.
inline constexpr std::size_t kMaxValueCharacters = 1023;

// A section or key name in the file's encoding, trimmed; nullopt when the
// encoding cannot hold it exactly (a name that changed on the way would
// silently name another key).
std::optional<std::string> NameToFile(std::string_view utf8, IniEncoding encoding);

// A value in the file's encoding. A character GBK cannot hold becomes '?'.
// Line breaks become spaces and zero bytes are dropped: a value is one line
// and can never add keys or sections of its own.
std::string ValueToFile(std::string_view utf8, IniEncoding encoding);

// A stored value as the program sees it: decoded, cut to its first 1023
// characters, trimmed of blanks and stripped of zero characters.
std::string ValueFromFile(std::string_view bytes, IniEncoding encoding);

// The value of a key as a read returns it; "" when anything is missing.
std::string ReadValue(const IniText& text, std::string_view section, std::string_view key);

// Sets a key from program text. False, and nothing changed, when a name
// cannot be stored.
bool WriteValue(IniText& text, std::string_view section, std::string_view key,
                std::string_view value);

} // namespace kesto::settings
