#include "client/chat/chat_text.h"

#include <array>

namespace kesto::chat {

namespace {

// Four made-up person names and a made-up organisation come first; the
// order matters (an earlier entry can break a later one apart).
const std::array<std::u32string_view, 15> kFilterList = {
    U"魏长风",   U"贾有道", U"甄不凡", U"钱满仓", U"黑石帮", U"他妈的", U"她妈的", U"它妈的",
    U"婊子养的", U"婊子",   U"淫",     U"色情",   U"黄色",   U"shit",   U"fuck",
};

} // namespace

std::u32string FilterChatText(std::u32string text) {
    for (std::u32string_view word : kFilterList) {
        text = ReplaceAll(std::move(text), word, U"");
    }
    return text;
}

int CharacterWidth(char32_t c) {
    return c < 0x80 ? 1 : 2;
}

std::vector<std::u32string> WrapLines(std::u32string_view text, int width) {
    const std::size_t nul = text.find(U'\0');
    if (nul != std::u32string_view::npos) {
        text = text.substr(0, nul);
    }
    // Characters are counted from 1 as the rule is written: line breaks are
    // decided before a character's width is added, so the first line ends
    // one character later than the others.
    const std::size_t n = text.size();
    std::vector<std::u32string> lines;
    std::size_t start = 1;
    int w = 0;
    for (std::size_t i = 1; i <= n; ++i) {
        if (i == n || w >= width) {
            if (lines.empty()) {
                lines.emplace_back(text.substr(0, i));
                start = i + 1;
            } else {
                const std::size_t last = i == n ? n : i - 1;
                std::u32string line = U" ";
                if (last >= start) {
                    line += text.substr(start - 1, last - start + 1);
                }
                lines.push_back(std::move(line));
                start = i;
            }
            w = 0;
        }
        w += CharacterWidth(text[i - 1]);
    }
    return lines;
}

std::u32string ReplaceAll(std::u32string text, std::u32string_view what, std::u32string_view with) {
    if (what.empty()) {
        return text;
    }
    std::u32string out;
    out.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t at = text.find(what); at != std::u32string::npos; at = text.find(what, from)) {
        out.append(text, from, at - from);
        out.append(with);
        from = at + what.size();
    }
    out.append(text, from, std::u32string::npos);
    return out;
}

std::u32string FirstCharacters(std::u32string_view text, std::size_t n) {
    return std::u32string(text.substr(0, n));
}

} // namespace kesto::chat
