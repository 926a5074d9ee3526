// Reading keys from files as they are found in the program folder: written
// by other editors and other systems, in GBK, with the odd byte-order mark.

#include "client/settings/class_ini_file.h"
#include "tests/unit/client/settings/temp_folder.h"

#include <gtest/gtest.h>

namespace kesto::settings {
namespace {

using test::PutBytes;
using test::TempFolder;

// GBK characters whose second byte is an ASCII character that means
// something in the file format or to a careless reader.
const std::string kGbkCheng = "\xD5\x5C";            // 誠, second byte '\'
// Used in a section name, where a plain ']' byte would end the header early; the case expects the
// whole two-byte character back as the section name.
const std::string kGbkJie = "\xD5\x5D";              // 誡, second byte ']'
// Begins a key name, and its '[' trail byte must not turn the key line into a section header.
const std::string kGbkZhong = "\xC4\x5B";            // 腫, second byte '['
// Its section is looked up as a character that differs only in the trail byte, 'A' against 'a'.
// The expected "" shows that case folding skips trail bytes.
const std::string kGbkXi = "\xE5\x61";               // 錫, second byte 'a'
// Expected back as UTF-8 text, so GetIniKey converts GBK values to UTF-8.
const std::string kGbkKuaiDian = "\xBF\xEC\xB5\xE3"; // 快点

// One file body and one lookup. The what text labels a failure through SCOPED_TRACE, and expected
// is the UTF-8 string GetIniKey must return.
struct ReadCase {
    const char* what;
    std::string file;
    std::string section;
    std::string key;
    std::string expected;
};

// Concatenates piece times times, giving "" for zero. It builds long multi-byte values such as
// 1500 two-byte characters (3000 bytes) whose expected cut is 1023 characters, so the limit counts
// characters rather than bytes.
std::string Repeat(const std::string& piece, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

TEST(IniRead, FindsValuesInRealFiles) {
    // In the trimmed-cut case the value is 1020 'x', ten blanks and 'y', 1031 characters in all.
    // The cut keeps 1020 'x' and three blanks, and the second trim drops the blanks. The zero-byte
    // case passes length 10 so the zero byte stays inside the file text.
    const ReadCase cases[] = {
        {"LF line ends", "[Phrase1]\nnum=2\n1=hello\n", "Phrase1", "1", "hello"},
        {"CRLF line ends leave no CR in the value", "[Phrase1]\r\nnum=2\r\n1=hi\r\n", "Phrase1",
         "num", "2"},
        {"UTF-8 byte-order mark: the first section is found and the text is UTF-8",
         "\xEF\xBB\xBF[Phrase1]\r\n1=快点\r\n", "Phrase1", "1", "快点"},
        {"no newline after the last line", "[a]\nk=1\nlast=end", "a", "last", "end"},
        {"comment lines are no keys", "; k=no\n[a]\n;k=no\n# k=no\nk=yes\n", "a", "k", "yes"},
        {"section and key names ignore case", "[PHRASE1]\nNUM=3\n", "phrase1", "Num", "3"},
        {"blanks around the value are trimmed", "[a]\nk =  \t spaced  value \t \n", "a", "k",
         "spaced  value"},
        {"an '=' inside the value is part of it", "[a]\nk=x=y\n", "a", "k", "x=y"},
        {"header with blanks around and inside the brackets", "  [ Phrase1 ]  \nnum=1\n", "Phrase1",
         "num", "1"},
        {"a line without '=' is no key", "[a]\nk\nk=2\n", "a", "k", "2"},
        {"empty value", "[a]\nk=\nj=1\n", "a", "k", ""},
        {"absent key", "[a]\nk=1\n", "a", "x", ""},
        {"absent section", "[a]\nk=1\n", "b", "k", ""},
        {"keys before the first section belong to none", "k=1\n[a]\nj=2\n", "a", "k", ""},
        {"the first of two sections of one name is the one read", "[a]\nk=1\n[A]\nk=2\nj=3\n", "a",
         "k", "1"},
        {"the first of two equal keys is the one read", "[a]\nk=1\nK=2\n", "a", "k", "1"},
        {"a header without ']' still opens its own section", "[a]\nk=1\n[b\nk=2\n", "b", "k", "2"},
        {"GBK value", "[Phrase1]\n1=" + kGbkKuaiDian + "\n", "Phrase1", "1", "快点"},
        {"GBK second byte ']' inside a section name", "[" + kGbkJie + "1]\nk=v\n", "誡1", "k", "v"},
        {"GBK second byte '[' opening a key", "[a]\n" + kGbkZhong + "=v\n", "a", "腫", "v"},
        {"GBK second byte '\\' ending a value is no line continuation",
         "[a]\nk=" + kGbkCheng + "\nj=2\n", "a", "k", "誠"},
        {"GBK second byte that looks like 'a' is not a letter to fold", "[" + kGbkXi + "]\nk=1\n",
         "錋", "k", ""}, // 錋 is E5 41: 'A' as second byte
        {"bytes that are no GBK read as replacement characters", "[a]\nk=x\xFFy\n", "a", "k",
         "x\xEF\xBF\xBDy"},
        {"1500 characters are cut to 1023", "[a]\nk=" + std::string(1500, 'x') + "\n", "a", "k",
         std::string(1023, 'x')},
        {"1500 Chinese characters are cut to 1023 characters",
         "[a]\nk=" + Repeat("\xD6\xD0", 1500) + "\n", "a", "k", Repeat("中", 1023)},
        {"the cut is trimmed again",
         "[a]\nk=" + std::string(1020, 'x') + std::string(10, ' ') + "y\n", "a", "k",
         std::string(1020, 'x')},
        {"zero bytes are dropped from the value", std::string("[a]\nk=x\0y\n", 10), "a", "k", "xy"},
    };
    TempFolder folder;
    const auto path = folder / "chat.ini";
    // Named afterwards through the one-argument INIFileName, the setter form of the getter used in
    // MissingFileReadsEmpty.
    classIniFile ini;
    ini.INIFileName(path);
    // Every case rewrites the same file under one object, so each GetIniKey call has to see the
    // bytes now on disk.
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        // PutBytes truncates, so no bytes of the previous case remain.
        PutBytes(path, c.file);
        EXPECT_EQ(ini.GetIniKey(c.section, c.key), c.expected);
    }
}

TEST(IniRead, MissingFileReadsEmpty) {
    TempFolder folder;
    // A const object, so GetIniKey and the INIFileName getter must both be const members.
    const classIniFile ini(folder / "missing.ini");
    EXPECT_EQ(ini.GetIniKey("Phrase1", "num"), "");
    EXPECT_EQ(ini.INIFileName(), folder / "missing.ini");
    // Reading a missing file must not create it.
    EXPECT_FALSE(std::filesystem::exists(folder / "missing.ini"));
}

} // namespace
} // namespace kesto::settings
