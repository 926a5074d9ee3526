#include "client/view/layout/one_line.h"

namespace kesto::view {
namespace {

template <typename Text> Text SpacesForLineBreaks(Text text) {
    for (auto& c : text) {
        if (BreaksLine(c)) {
            c = u' ';
        }
    }
    return text;
}

} // namespace

bool BreaksLine(char32_t c) {
    return c == U'\n' || c == U'\r' || c == U'\v' || c == U'\f' || c == 0x85 || c == 0x2028 ||
           c == 0x2029;
}

std::u32string OneLine(std::u32string text) {
    return SpacesForLineBreaks(std::move(text));
}

// Each UTF-16 unit is read alone: every line-breaking character is a single
// unit, and a surrogate is never one.
std::u16string OneLine(std::u16string text) {
    return SpacesForLineBreaks(std::move(text));
}

} // namespace kesto::view
