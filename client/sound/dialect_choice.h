#pragma once
// Which voice pack (dialect) the local player speaks with, decided from the
// files of the program folder, and the rules of the dialect chooser's pages.
// No Qt: the folder is reached through DialectFiles, so every file problem
// can be played through in a test.
//
// The files, all sections-and-keys files (see client/settings/player_folders.h
// for the folders they live in):
//   dialect.ini            [dialect1] num = count, 1..num = display names
//                          [dialect2] num = count, 1..num = dialect ids
//                          [default]  num = 1-based entry of the chosen one
//   <account>_dialect.ini  the player's own copy of dialect.ini; only
//                          [default] num is ever written to it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kesto::sound {

// Id 10 is the standard dialect: its voices lie in the effects folder.
inline constexpr std::uint32_t kStandardDialect = 10;
inline constexpr std::string_view kDialectListFile = "dialect.ini";
inline constexpr std::string_view kPerUserDialectSuffix = "_dialect.ini";
// Made and removed again at login to learn whether files can be created.
inline constexpr std::string_view kCreateTestFile = "test.ini";
// The longest account name that names a per-user file.
inline constexpr std::size_t kMaxFileAccountName = 32;

inline constexpr int kMaxDialectsShown = 18;
inline constexpr int kDialectsPerPage = 9;

// The three lines a file problem at login leaves in the message strip.
inline constexpr std::string_view kDialectListMissingText = "文件丢失，无法读取用户信息。";
inline constexpr std::string_view kNoFilePermissionText = "电脑用户没有权限建立文件保存信息！";
inline constexpr std::string_view kDialectFileDamagedText = "文件出错，方言使用普通话";

// An account name that may be used in a file name: 1..32 ASCII
// letters, digits, '_', '-' or '.', not starting with '.'. Anything else
// (a path, a Chinese name, a control character) gets no per-user file.
bool IsFileSafeAccountName(std::string_view account);

// "<account>_dialect.ini", or nothing for an account that is not file-safe.
std::optional<std::string> PerUserDialectFileName(std::string_view account);

// A whole decimal number without sign as a settings value holds it; nothing
// for anything else or beyond nine digits.
std::optional<int> SettingsNumber(std::string_view value);

// The files of the program folder by plain file name.
class DialectFiles {
public:
    virtual ~DialectFiles() = default;
    virtual bool Exists(const std::string& name) = 0;
    virtual void Remove(const std::string& name) = 0;
    // Creates an empty file; false when it cannot be created.
    virtual bool CreateEmpty(const std::string& name) = 0;
    // A byte-for-byte copy; false when it could not be made.
    virtual bool Copy(const std::string& from, const std::string& to) = 0;
    // The value of a key; "" when anything is missing or unreadable.
    virtual std::string Read(const std::string& name, std::string_view section,
                             std::string_view key) = 0;
    virtual bool Write(const std::string& name, std::string_view section, std::string_view key,
                       std::string_view value) = 0;
};

// DialectFiles on real folders: the player's files in `ownFolder`, the
// shipped dialect.ini in `shippedFolder` unless the player keeps an own copy.
// In a build tree both are the program folder. A name that is not one plain
// file name reaches no file: it does not exist and cannot be written.
class FolderDialectFiles final : public DialectFiles {
public:
    explicit FolderDialectFiles(std::filesystem::path folder)
        : shipped_(folder), own_(std::move(folder)) {}
    FolderDialectFiles(std::filesystem::path shippedFolder, std::filesystem::path ownFolder)
        : shipped_(std::move(shippedFolder)), own_(std::move(ownFolder)) {}

    bool Exists(const std::string& name) override;
    void Remove(const std::string& name) override;
    bool CreateEmpty(const std::string& name) override;
    bool Copy(const std::string& from, const std::string& to) override;
    std::string Read(const std::string& name, std::string_view section,
                     std::string_view key) override;
    bool Write(const std::string& name, std::string_view section, std::string_view key,
               std::string_view value) override;

private:
    std::optional<std::filesystem::path> PathOf(const std::string& name) const;

    std::filesystem::path shipped_;
    std::filesystem::path own_;
};

enum class DialectOutcome {
    FromUserFile,      // the per-user file names the dialect
    NoUserFile,        // no account name and no remembered file: standard
    UnsafeAccountName, // the account name cannot name a file: standard
    ListCopied,        // dialect.ini copied to a new per-user file: standard
    ListMissing,       // no dialect.ini to copy: standard, with a message
    NoPermission,      // files cannot be created here: standard, with a message
    UserFileDamaged,   // the per-user file does not name an entry: standard, with a message
};

struct DialectAtLogin {
    DialectOutcome outcome = DialectOutcome::NoUserFile;
    std::uint32_t dialect = kStandardDialect;
    // The per-user file to remember from now on; "" for none.
    std::string userFile;
    // 1-based entry the per-user file chose (FromUserFile), 0 otherwise.
    int chosenEntry = 0;
    // "" or one of the three texts above, for the upper message strip.
    std::string_view message;
};

// The dialect the login carries. `remembered` is the per-user file an
// earlier login remembered ("" for none); it is used when the account name
// is empty.
DialectAtLogin ChooseDialectAtLogin(DialectFiles& files, std::string_view account,
                                    std::string_view remembered);

// One dialect list as the chooser shows it.
struct DialectList {
    std::vector<std::string> names;                // at most kMaxDialectsShown
    std::vector<std::optional<std::uint32_t>> ids; // by entry; nothing when unusable
    int chosen = 0;                                // 1-based; 0 when none is valid
};

// Reads a list file. Counts beyond 18 are cut, missing or damaged counts
// read as 0, an id that is not a number of at most four digits as nothing.
DialectList ReadDialectList(DialectFiles& files, const std::string& name);

// The id of entry i (0-based), when it has a usable one.
std::optional<std::uint32_t> DialectIdOfEntry(const DialectList& list, int entry);

// Pages of nine labels: page 1 holds labels 0..8, page 2 labels 9..count-1.
struct LabelRange {
    int first = 0;
    int last = -1; // inclusive; last < first when the page is empty
    friend bool operator==(const LabelRange&, const LabelRange&) = default;
};
LabelRange PageLabels(int page, int count);
// The page the chooser opens on: 2 when the chosen entry lies on it, else 1.
int OpeningPage(int count, int chosen);
// The page buttons act only while there is a second page.
bool PagingActive(int count);

// Where the tip window stands beside label i, in pixels from the chooser's
// top left: 1700 twips right, 350 + 450 x (i mod 9) twips down, 15 twips to
// a pixel at scale 1.
struct PixelOffset {
    int x = 0;
    int y = 0;
    friend bool operator==(const PixelOffset&, const PixelOffset&) = default;
};
PixelOffset TipOffset(int label, double scale);

// The voice pack folder of a dialect id as a record keeps it ("0010"): the
// effects folder for the standard dialect, <dialect root>/<id>/ otherwise;
// "" for an id that is not four digits.
std::string DialectPackFolder(std::string_view effectsFolder, std::string_view dialectRoot,
                              std::string_view dialectId);

inline constexpr int kPhraseVoiceSlots = 4;
inline constexpr int kPhraseLists = 2;
inline constexpr int kMaxPhraseNumber = 99;

// The file of stock phrase `number` (1..99) of list 1 or 2 in the voice of
// slot 1..4 and gender (any nonzero byte is a man's voice, written 1):
// "v" + slot + "0" + gender + "0" + list + two-digit number + ".wav", e.g.
// v1010105.wav. "" when a number is out of range.
std::string PhraseVoiceFile(int slot, int gender, int list, int number);

} // namespace kesto::sound
