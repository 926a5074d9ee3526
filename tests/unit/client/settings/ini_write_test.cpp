// Writing single keys: the file's own lines stay byte for byte as they were,
// and what is added follows the file's ways.

#include "client/settings/class_ini_file.h"
#include "tests/unit/client/settings/temp_folder.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace kesto::settings {
namespace {

using test::GetBytes;
using test::PutBytes;
using test::TempFolder;

// Arguments of one WriteIniKey call, given as UTF-8 text.
struct Write {
    std::string section;
    std::string key;
    std::string value;
};

// Writes are applied in order through one object, and after is the exact byte content expected of
// the file. A nullopt before means the file is removed, so the first write has to create it.
struct WriteCase {
    const char* what;
    std::optional<std::string> before; // nullopt: no file yet
    std::vector<Write> writes;
    std::string after;
};

TEST(IniWrite, ChangesOnlyWhatIsWritten) {
    // A key line keeps everything up to '=' as the file spelled it, blanks included, so "Num = 1"
    // becomes "Num =2". In a value each CR and each LF becomes one blank, so CR LF turns into two.
    // A file with a byte-order mark gets UTF-8 text and one without gets GBK. Writing the value
    // already present leaves even a missing last newline as it was.
    const WriteCase cases[] = {
        {"a missing file is created with its section and key",
         std::nullopt,
         {{"Phrase1", "num", "2"}},
         "[Phrase1]\nnum=2\n"},
        {"replacing a value keeps comments, unknown lines and order",
         "; phrases\n[Phrase1]\nnum=1\nodd line\n1=hi\n\n[Other]\nx=1\n",
         {{"Phrase1", "num", "2"}},
         "; phrases\n[Phrase1]\nnum=2\nodd line\n1=hi\n\n[Other]\nx=1\n"},
        {"a new key follows the section's last key, before what leads into the next",
         "[a]\nk=1\n\n; about b\n[b]\nk=2\n",
         {{"a", "j", "3"}},
         "[a]\nk=1\nj=3\n\n; about b\n[b]\nk=2\n"},
        {"a new key in a section with no keys follows its header",
         "[a]\n; nothing yet\n[b]\n",
         {{"a", "k", "1"}},
         "[a]\nk=1\n; nothing yet\n[b]\n"},
        {"a CRLF file gets CRLF lines",
         "[a]\r\nk=1\r\n",
         {{"b", "x", "2"}},
         "[a]\r\nk=1\r\n[b]\r\nx=2\r\n"},
        {"a last line without newline gets one before the new key",
         "[a]\nk=1",
         {{"a", "j", "2"}},
         "[a]\nk=1\nj=2\n"},
        {"a last line without newline gets one before a new section",
         "[a]\nk=1",
         {{"b", "x", "1"}},
         "[a]\nk=1\n[b]\nx=1\n"},
        {"the last line keeps lacking its newline when only another line changes",
         "[a]\nk=1\nj=2",
         {{"a", "k", "5"}},
         "[a]\nk=5\nj=2"},
        {"a byte-order mark stays and the value is written in UTF-8",
         "\xEF\xBB\xBF[a]\nk=1\n",
         {{"a", "k", "快点"}},
         "\xEF\xBB\xBF[a]\nk=快点\n"},
        {"text is written in GBK",
         std::nullopt,
         {{"方言", "1", "誠誡"}},
         "[\xB7\xBD\xD1\xD4]\n1=\xD5\x5C\xD5\x5D\n"},
        {"a GBK section whose second byte is ']' is found again, not added twice",
         "[\xD5\x5D]\nk=1\n",
         {{"誡", "k", "2"}},
         "[\xD5\x5D]\nk=2\n"},
        {"names match without case and keep the file's spelling",
         "[Phrase1]\nNum = 1\n",
         {{"PHRASE1", "num", "2"}},
         "[Phrase1]\nNum =2\n"},
        {"the first of two equal keys is replaced",
         "[a]\nk=1\nk=2\n",
         {{"a", "K", "3"}},
         "[a]\nk=3\nk=2\n"},
        {"line breaks in a value cannot add lines",
         std::nullopt,
         {{"a", "k", "x\r\n[b]\nk=evil"}},
         "[a]\nk=x  [b] k=evil\n"},
        {"names are trimmed like the names in the file",
         "[a]\nk=1\n",
         {{" a ", " k\t", "2"}},
         "[a]\nk=2\n"},
        {"writing the value already there changes nothing",
         "[a]\nk=1",
         {{"a", "k", "1"}},
         "[a]\nk=1"},
    };
    TempFolder folder;
    const auto path = folder / "info.vr";
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing a path that is not there returns false without throwing, so this also serves
        // the first case.
        std::filesystem::remove(path);
        if (c.before) {
            PutBytes(path, *c.before);
        }
        // A fresh object per case; in the nullopt cases it is named before the file exists.
        classIniFile ini(path);
        for (const Write& w : c.writes) {
            // Every write in the table must report Written, including the unchanged-value case.
            EXPECT_EQ(ini.WriteIniKey(w.section, w.key, w.value), IniWriteStatus::Written);
        }
        EXPECT_EQ(GetBytes(path), c.after);
        // The folder should hold only the target file, so any temporary file the write uses must
        // be gone, whether the file was replaced or left unchanged.
        EXPECT_EQ(test::EntryCount(folder.Path()), 1u) << "no temporary file is left behind";
    }
}

// A round trip through one object on a file that does not exist yet. The names contain ':',
// parentheses and blanks, and the values contain ASCII brackets and a backslash beside GBK
// characters.
TEST(IniWrite, WrittenValuesReadBack) {
    TempFolder folder;
    classIniFile ini(folder / "info.vr");
    const Write writes[] = {
        {"juNum:5", "count( 1 )( 2 )", "  庄家  +120  "},
        {"juNum:5", "name( 0 )", "誠]誡[腫\\"},
        {"Phrase1", "1", std::string(1500, 'y')},
    };
    for (const Write& w : writes) {
        ASSERT_EQ(ini.WriteIniKey(w.section, w.key, w.value), IniWriteStatus::Written);
    }
    // Outer blanks are trimmed on reading; inner ones are kept.
    EXPECT_EQ(ini.GetIniKey("juNum:5", "count( 1 )( 2 )"), "庄家  +120");
    // Upper-case names still find the lower-case section and key.
    EXPECT_EQ(ini.GetIniKey("JUNUM:5", "NAME( 0 )"), "誠]誡[腫\\");
    // Whatever the file holds, reading returns at most 1023 characters.
    EXPECT_EQ(ini.GetIniKey("Phrase1", "1"), std::string(1023, 'y'));
    EXPECT_EQ(ini.GetIniKey("juNum:5", "count( 1 )( 3 )"), "");
}

// Each name the file format could not give back unchanged is refused with InvalidName, and the
// file must stay byte for byte as before. Only names vary here; every value is plain.
TEST(IniWrite, NamesThatCannotBeStoredAreRefused) {
    const Write refused[] = {
        {"a]b", "k", "v"},              // would read back as section "a"
        {"a", "k=j", "v"},              // would read back as key "k"
        {"a", ";k", "v"},               // would read back as a comment
        {"a", "[k", "v"},               // would read back as a section header
        {"a\nb", "k", "v"},             // would split the header
        {"a", "k\rj", "v"},             // would split the line
        {"", "k", "v"},                 // no section
        {"a", "  ", "v"},               // no key once trimmed
        {"a", "\xF0\x9F\x98\x80", "v"}, // GBK has no code for it: would become "?"
        {"a", "k\xFF", "v"},            // not UTF-8
    };
    TempFolder folder;
    const auto path = folder / "chat.ini";
    const std::string before = "[a]\nk=1\n";
    PutBytes(path, before);
    classIniFile ini(path);
    // One object serves every refusal, and the file is compared after each one, so no refused call
    // may touch it.
    for (const Write& w : refused) {
        SCOPED_TRACE(w.section + " / " + w.key);
        EXPECT_EQ(ini.WriteIniKey(w.section, w.key, w.value), IniWriteStatus::InvalidName);
        EXPECT_EQ(GetBytes(path), before);
    }
}

} // namespace
} // namespace kesto::settings
