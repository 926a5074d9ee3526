#pragma once
// Text from outside (a name, a chat line, a notice) is shown as one line
// wherever it stands, so it can never pass for a second line of the
// system's. No Qt here: the widgets' text converts to these strings.

#include <string>

namespace kesto::view {

// Every character that starts a new line somewhere.
bool BreaksLine(char32_t c);

// The text with every line-breaking character turned into a space.
std::u32string OneLine(std::u32string text);
std::u16string OneLine(std::u16string text);

} // namespace kesto::view
