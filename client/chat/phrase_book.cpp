/*
 * Reads the two stock-phrase lists from an INI file into a PhraseBook and answers lookups by list
 * and 1-based number. ReadPhraseBook fills the vectors; Phrase only reads them.
 */
#include "client/chat/phrase_book.h"

#include "client/settings/class_ini_file.h"

#include <algorithm>
#include <charconv>

namespace kesto::chat {

namespace {

// Leading spaces are skipped. Text that starts with no digits, or that overflows an int, gives 0.
// The value is then clamped, so "  500" yields 200 and "-3" yields 0.
int CountOf(const std::string& text) {
    int value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    while (first != last && *first == ' ') {
        ++first;
    }
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end == first) {
        return 0;
    }
    return std::clamp(value, 0, kMaxPhrasesPerList);
}

} // namespace

std::optional<std::string> PhraseBook::Phrase(int list, int number) const {
    if (list < 1 || list > kPhraseListCount) {
        return std::nullopt;
    }
    const std::vector<std::string>& phrases = lists[static_cast<std::size_t>(list - 1)];
    if (number < 1 || number > static_cast<int>(phrases.size())) {
        return std::nullopt;
    }
    return phrases[static_cast<std::size_t>(number - 1)];
}

// A missing or non-regular file returns empty lists without opening the INI. A key absent from a
// section still takes its slot with whatever Get returns, so phrase numbers stay aligned with the
// file's keys.
PhraseBook ReadPhraseBook(const std::filesystem::path& file) {
    PhraseBook book;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return book;
    }
    const settings::IniBatch ini(file);
    for (int list = 1; list <= kPhraseListCount; ++list) {
        const std::string section = "Phrase" + std::to_string(list);
        const int count = CountOf(ini.Get(section, "num"));
        for (int k = 1; k <= count; ++k) {
            book.lists[static_cast<std::size_t>(list - 1)].push_back(
                ini.Get(section, std::to_string(k)));
        }
    }
    return book;
}

} // namespace kesto::chat
