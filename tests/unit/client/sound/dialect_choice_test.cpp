// The dialect the login carries, decided from the program folder's files:
// every file problem ends in the standard dialect with its message, and an
// account name never leads a file out of the program folder.
#include "client/settings/class_ini_file.h"
#include "client/sound/dialect_choice.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>

namespace kesto::sound {
namespace {

namespace fs = std::filesystem;

// An in-memory program folder: files by name, each a map of section/key to
// value, with switches for a folder that refuses new files.
class FakeFiles final : public DialectFiles {
public:
    using Keys = std::map<std::string, std::string>; // "section/key" -> value

    // Existence is only presence in the map, so a file made by CreateEmpty counts although it
    // holds no keys.
    bool Exists(const std::string& name) override { return files.contains(name); }
    void Remove(const std::string& name) override { files.erase(name); }
    // Fails while readOnly, which is how a case makes the test.ini probe fail. Otherwise it makes
    // the file, or empties one already there.
    bool CreateEmpty(const std::string& name) override {
        if (readOnly) {
            return false;
        }
        files[name] = {};
        return true;
    }
    // Fails while readOnly or when the source is absent. Otherwise the whole key map is copied,
    // replacing any target.
    bool Copy(const std::string& from, const std::string& to) override {
        if (readOnly || !files.contains(from)) {
            return false;
        }
        files[to] = files[from];
        return true;
    }
    // A missing file or key gives "", as the real files give for a missing file. Keys are matched
    // exactly, with no case folding.
    std::string Read(const std::string& name, std::string_view section,
                     std::string_view key) override {
        const auto file = files.find(name);
        if (file == files.end()) {
            return {};
        }
        const auto value = file->second.find(std::string(section) + "/" + std::string(key));
        return value == file->second.end() ? std::string() : value->second;
    }
    // Writes ignore readOnly and create the file when needed, so readOnly only blocks files made
    // through CreateEmpty and Copy.
    bool Write(const std::string& name, std::string_view section, std::string_view key,
               std::string_view value) override {
        files[name][std::string(section) + "/" + std::string(key)] = std::string(value);
        return true;
    }

    // Public, so a case can fill the folder before the call and inspect it after.
    std::map<std::string, Keys> files;
    bool readOnly = false;
};

// Builds a dialect list. dialect1 holds the names d1 to dn and dialect2 the ids in order, both
// counted by ids.size(), and default/num holds the chosen entry. For example, List(2, {"10",
// "11"}) has default/num "2" and dialect2/2 "11", which the first case expects as dialect 11 with
// chosen entry 2.
FakeFiles::Keys List(int chosen, std::vector<std::string> ids) {
    FakeFiles::Keys keys{{"dialect1/num", std::to_string(ids.size())},
                         {"dialect2/num", std::to_string(ids.size())},
                         {"default/num", std::to_string(chosen)}};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        keys["dialect1/" + std::to_string(i + 1)] = "d" + std::to_string(i + 1);
        keys["dialect2/" + std::to_string(i + 1)] = ids[i];
    }
    return keys;
}

TEST(DialectAtLogin, EveryFileProblemEndsInTheStandardDialectWithItsMessage) {
    struct Case {
        const char* what;
        std::map<std::string, FakeFiles::Keys> files;
        bool readOnly;
        std::string account;
        std::string remembered;
        DialectOutcome outcome;
        std::uint32_t dialect;
        std::string_view message;
        std::string userFile;
        int chosen;
    };
    // Each of these is a list damaged in one way, named by the case that uses it.
    auto damaged = List(5, {"10", "11", "12", "13"});
    auto chosenText = List(2, {"10", "11"});
    chosenText["default/num"] = "two";
    auto idText = List(2, {"10", "x11"});
    auto noCount = List(1, {"10"});
    noCount.erase("dialect2/num");
    auto hugeId = List(1, {"12345"});
    // Every fallback expects dialect 10 and chosen entry 0. A first login copies the list yet
    // reports 10 and entry 0 although the list chooses entry 2, so the copy is not read in that
    // same login. With an empty account the remembered file name is used, and if that file is
    // absent the result is NoUserFile with no message.
    const Case cases[] = {
        {"own file names entry 2",
         {{"zhang_dialect.ini", List(2, {"10", "11"})}},
         false,
         "zhang",
         "",
         DialectOutcome::FromUserFile,
         11,
         "",
         "zhang_dialect.ini",
         2},
        {"first login copies the list",
         {{"dialect.ini", List(2, {"10", "11"})}},
         false,
         "zhang",
         "",
         DialectOutcome::ListCopied,
         10,
         "",
         "zhang_dialect.ini",
         0},
        {"no list to copy",
         {},
         false,
         "zhang",
         "",
         DialectOutcome::ListMissing,
         10,
         kDialectListMissingText,
         "",
         0},
        {"test.ini cannot be made",
         {{"dialect.ini", List(2, {"10", "11"})}},
         true,
         "zhang",
         "",
         DialectOutcome::NoPermission,
         10,
         kNoFilePermissionText,
         "",
         0},
        {"default 5 of 4 ids",
         {{"zhang_dialect.ini", damaged}},
         false,
         "zhang",
         "",
         DialectOutcome::UserFileDamaged,
         10,
         kDialectFileDamagedText,
         "zhang_dialect.ini",
         0},
        {"default not a number",
         {{"zhang_dialect.ini", chosenText}},
         false,
         "zhang",
         "",
         DialectOutcome::UserFileDamaged,
         10,
         kDialectFileDamagedText,
         "zhang_dialect.ini",
         0},
        {"id not a number",
         {{"zhang_dialect.ini", idText}},
         false,
         "zhang",
         "",
         DialectOutcome::UserFileDamaged,
         10,
         kDialectFileDamagedText,
         "zhang_dialect.ini",
         0},
        {"id count missing",
         {{"zhang_dialect.ini", noCount}},
         false,
         "zhang",
         "",
         DialectOutcome::UserFileDamaged,
         10,
         kDialectFileDamagedText,
         "zhang_dialect.ini",
         0},
        {"id beyond four digits",
         {{"zhang_dialect.ini", hugeId}},
         false,
         "zhang",
         "",
         DialectOutcome::UserFileDamaged,
         10,
         kDialectFileDamagedText,
         "zhang_dialect.ini",
         0},
        {"empty account, remembered file",
         {{"zhang_dialect.ini", List(2, {"10", "11"})}},
         false,
         "",
         "zhang_dialect.ini",
         DialectOutcome::FromUserFile,
         11,
         "",
         "zhang_dialect.ini",
         2},
        {"empty account, remembered file gone",
         {},
         false,
         "",
         "zhang_dialect.ini",
         DialectOutcome::NoUserFile,
         10,
         "",
         "",
         0},
        {"empty account, nothing remembered",
         {{"dialect.ini", List(1, {"10"})}},
         false,
         "",
         "",
         DialectOutcome::NoUserFile,
         10,
         "",
         "",
         0},
        {"unsafe account",
         {{"dialect.ini", List(1, {"10"})}},
         false,
         "../x",
         "",
         DialectOutcome::UnsafeAccountName,
         10,
         "",
         "",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh fake per case, filled from the table, so copies or probes of one case cannot
        // reach the next.
        FakeFiles files;
        files.files = c.files;
        files.readOnly = c.readOnly;
        const DialectAtLogin result = ChooseDialectAtLogin(files, c.account, c.remembered);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.dialect, c.dialect);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(result.userFile, c.userFile);
        EXPECT_EQ(result.chosenEntry, c.chosen);
        // Whatever the outcome, the probe file must not remain, including the readOnly case where
        // it was never made.
        EXPECT_FALSE(files.Exists("test.ini")) << "the creation test leaves nothing behind";
    }
}

TEST(DialectAtLogin, FirstLoginCopiesTheListByteForByteIntoTheFolder) {
    // A random suffix gives each run its own folder under the system temporary directory.
    const fs::path folder =
        fs::temp_directory_path() / ("kesto-dialect-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder);
    // Has a byte-order mark, CRLF line ends and a comment line, so a copy that rewrote the file in
    // its own way would not match.
    const std::string list =
        "\xef\xbb\xbf[dialect1]\r\nnum=1\r\n1=普通话\r\n[dialect2]\r\nnum=1\r\n"
        "1=10\r\n[default]\r\nnum=1\r\n; kept\r\n";
    std::ofstream(folder / "dialect.ini", std::ios::binary) << list;
    // A probe file left from before must also be gone after the login.
    std::ofstream(folder / "test.ini", std::ios::binary) << "left over";
    // One folder serves both for reading the list and for writing the player's copy.
    FolderDialectFiles files(folder);

    const DialectAtLogin first = ChooseDialectAtLogin(files, "zhang", "");
    EXPECT_EQ(first.outcome, DialectOutcome::ListCopied);
    EXPECT_EQ(first.dialect, kStandardDialect);
    std::ifstream copy(folder / "zhang_dialect.ini", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), list);
    EXPECT_FALSE(fs::exists(folder / "test.ini"));

    // The next login reads the copy.
    ASSERT_TRUE(files.Write("zhang_dialect.ini", "default", "num", "1"));
    // The Write goes through the same files interface. With entry 1 chosen, the next login finds
    // the player's copy and reads from it.
    EXPECT_EQ(ChooseDialectAtLogin(files, "zhang", "").outcome, DialectOutcome::FromUserFile);
    fs::remove_all(folder);
}

// An install: the list is shipped in a folder the client cannot write, the
// player's copy lands in the player's own folder, and an own dialect.ini
// there is read in place of the shipped one.
TEST(DialectAtLogin, AnInstallReadsTheShippedListAndWritesOnlyThePlayersFolder) {
    const fs::path root =
        fs::temp_directory_path() / ("kesto-installed-" + std::to_string(std::random_device{}()));
    const fs::path shipped = root / "lib";
    const fs::path own = root / "config";
    fs::create_directories(shipped);
    fs::create_directories(own);
    const std::string list = "[dialect1]\nnum=2\n1=a\n2=b\n[dialect2]\nnum=2\n1=10\n2=0021\n"
                             "[default]\nnum=2\n";
    std::ofstream(shipped / "dialect.ini", std::ios::binary) << list;
    // Two folders: the list is read from shipped, and the player's files go to own.
    FolderDialectFiles files(shipped, own);

    EXPECT_EQ(ChooseDialectAtLogin(files, "zhang", "").outcome, DialectOutcome::ListCopied);
    std::ifstream copy(own / "zhang_dialect.ini", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), list);
    // The second login reads the copy: default 2 picks the id "0021", which reads as 21, so
    // leading zeros are accepted within four digits.
    EXPECT_EQ(ChooseDialectAtLogin(files, "zhang", "").dialect, 21u);
    // Only dialect.ini may remain in the shipped folder; neither the probe file nor the copy may
    // be made there.
    std::set<fs::path> inShipped;
    for (const auto& entry : fs::directory_iterator(shipped)) {
        inShipped.insert(entry.path().filename());
    }
    EXPECT_EQ(inShipped, (std::set<fs::path>{"dialect.ini"}));

    // Once own holds its own dialect.ini, ReadDialectList reads that one instead of the shipped
    // list.
    std::ofstream(own / "dialect.ini", std::ios::binary) << "[dialect1]\nnum=1\n1=own\n";
    EXPECT_EQ(ReadDialectList(files, "dialect.ini").names, (std::vector<std::string>{"own"}));
    fs::remove_all(root);
}

TEST(DialectAtLogin, HostileAccountNamesMakeNoFileAnywhere) {
    const fs::path root =
        fs::temp_directory_path() / ("kesto-hostile-" + std::to_string(std::random_device{}()));
    const fs::path folder = root / "bin";
    fs::create_directories(folder);
    std::ofstream(folder / "dialect.ini") << "[dialect2]\nnum=1\n1=10\n[default]\nnum=1\n";
    // The refused names include separators, .. and a leading dot, names of 33 and 4000 characters,
    // Chinese text in UTF-8 or GBK, a zero byte, a blank and a newline.
    const std::string names[] = {"../x",
                                 "/abs",
                                 "a\\b",
                                 "a/b",
                                 std::string(33, 'a'),
                                 std::string(4000, 'b'),
                                 "张三",
                                 "\xd5\xc5\xc8\xfd", // the same in GBK
                                 ".hidden",
                                 "..",
                                 std::string("a\0b", 3),
                                 "a b",
                                 "a\nb"};
    for (const std::string& name : names) {
        // Only the first 40 characters label the trace, which keeps the 4000-character case
        // readable.
        SCOPED_TRACE(name.substr(0, 40));
        FolderDialectFiles files(folder);
        const DialectAtLogin result = ChooseDialectAtLogin(files, name, "");
        EXPECT_EQ(result.outcome, DialectOutcome::UnsafeAccountName);
        EXPECT_EQ(result.dialect, kStandardDialect);
        EXPECT_TRUE(result.userFile.empty());
        EXPECT_FALSE(PerUserDialectFileName(name).has_value());
    }
    std::set<fs::path> made;
    // A walk of the whole root, the parent of bin included, shows that no file was made for any
    // name, not even the probe file.
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        made.insert(fs::relative(entry.path(), root));
    }
    EXPECT_EQ(made, (std::set<fs::path>{"bin", "bin/dialect.ini"}));
    fs::remove_all(root);

    // These accepted names cover letters, digits, '_', '.', '-' and a length of 32 characters;
    // each gives the name plus _dialect.ini.
    for (const std::string& name :
         {std::string("zhang"), std::string("Li_4"), std::string("a.b-c"), std::string(32, 'z')}) {
        EXPECT_EQ(PerUserDialectFileName(name), name + "_dialect.ini");
    }
}

TEST(DialectList, PagesOfNineAndTheOpeningPage) {
    FakeFiles files;
    std::vector<std::string> ids;
    for (int i = 0; i < 12; ++i) {
        ids.push_back(std::to_string(10 + i));
    }
    // Twelve ids, 10 to 21, with entry 11 chosen.
    files.files["dialect.ini"] = List(11, ids);
    const DialectList list = ReadDialectList(files, "dialect.ini");
    ASSERT_EQ(list.names.size(), 12u);
    EXPECT_EQ(list.chosen, 11);
    // The entry index is 0-based: entry 10 is ids[10], that is 10 + 10 = 20, and 12 lies past the
    // last index, 11.
    EXPECT_EQ(DialectIdOfEntry(list, 10), 20u);
    EXPECT_EQ(DialectIdOfEntry(list, 12), std::nullopt);

    struct Case {
        int count;
        int chosen;
        int page;
    };
    // Pages hold nine entries, and chosen counts from 1: 9 opens page 1 and 10 opens page 2. A
    // chosen of 0 or one beyond the count, such as 11 of 9 or 19 of 12, opens page 1.
    const Case cases[] = {{12, 11, 2}, {12, 9, 1}, {12, 10, 2}, {18, 18, 2}, {9, 9, 1},
                          {9, 11, 1},  {12, 0, 1}, {12, 19, 1}, {1, 1, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(OpeningPage(c.count, c.chosen), c.page) << c.count << " " << c.chosen;
    }
    // Each page has an inclusive 0-based label range: page 2 of 12 covers 9 to 11, and page 2 of
    // 40 is a full page, 9 to 17.
    EXPECT_EQ(PageLabels(2, 12), (LabelRange{9, 11}));
    EXPECT_EQ(PageLabels(1, 12), (LabelRange{0, 8}));
    EXPECT_EQ(PageLabels(1, 4), (LabelRange{0, 3}));
    EXPECT_EQ(PageLabels(2, 40), (LabelRange{9, 17}));
    // Paging is needed only once there are more than nine entries.
    EXPECT_FALSE(PagingActive(9));
    EXPECT_TRUE(PagingActive(10));

    // A count beyond what the chooser shows is cut; a damaged one reads 0.
    files.files["big.ini"] = {{"dialect1/num", "40"}, {"dialect2/num", "-3"}};
    // A count of 40 names is cut to 18, two pages of nine. A count of -3 gives no ids, and with no
    // default key the chosen entry is 0.
    const DialectList big = ReadDialectList(files, "big.ini");
    EXPECT_EQ(big.names.size(), 18u);
    EXPECT_TRUE(big.ids.empty());
    EXPECT_EQ(big.chosen, 0);
}

TEST(DialectList, TipStandsBesideItsLabelInTwips) {
    // At scale 1, label 10 sits 30 pixels below label 0 at the same x. At scale 0.78125 the x of
    // 113 becomes 89.
    EXPECT_EQ(TipOffset(0, 1.0), (PixelOffset{113, 23}));
    EXPECT_EQ(TipOffset(10, 1.0), (PixelOffset{113, 53}));
    EXPECT_EQ(TipOffset(8, 0.78125), (PixelOffset{89, 206}));
}

TEST(PhraseVoices, FileNamesAndPackFolders) {
    // The name is v, then the first argument as one digit, then the second as 00 for zero and 01
    // otherwise, then the last two as two digits each. For example, 4, 1, 2, 12 gives v4010212.
    EXPECT_EQ(PhraseVoiceFile(1, 0, 1, 5), "v1000105.wav");
    EXPECT_EQ(PhraseVoiceFile(4, 1, 2, 12), "v4010212.wav");
    EXPECT_EQ(PhraseVoiceFile(2, 7, 1, 1), "v2010101.wav") << "any nonzero gender is a man";
    // A first argument of 0, a third of 3 or a fourth of 100 gives the empty name.
    EXPECT_EQ(PhraseVoiceFile(0, 0, 1, 1), "");
    EXPECT_EQ(PhraseVoiceFile(1, 0, 3, 1), "");
    EXPECT_EQ(PhraseVoiceFile(1, 0, 1, 100), "");
    // The id 0010 maps to the pack folder itself, and another four-digit id maps to a subfolder of
    // the program folder. Anything else, such as ../x or 11, gives "".
    EXPECT_EQ(DialectPackFolder("/p/pk/", "/p/", "0010"), "/p/pk/");
    EXPECT_EQ(DialectPackFolder("/p/pk/", "/p/", "0011"), "/p/0011/");
    EXPECT_EQ(DialectPackFolder("/p/pk/", "/p/", "../x"), "");
    EXPECT_EQ(DialectPackFolder("/p/pk/", "/p/", "11"), "");
}

} // namespace
} // namespace kesto::sound
