/*
 * Decides at login which dialect a player's per-user file selects, or on a first login copies the
 * shipped list to start that file. It also reads a list for display, lays its entries out on two
 * pages and builds the folder and file names for dialect sounds. Every call that touches a file
 * goes through DialectFiles, and FolderDialectFiles answers those calls against real folders.
 * Every number read from a file passes SettingsNumber, so damaged text reads as missing instead of
 * as a wrong value.
 */
#include "client/sound/dialect_choice.h"

#include "client/settings/class_ini_file.h"
#include "client/settings/player_folders.h"
#include "client/settings/settings_path.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <system_error>

namespace kesto::sound {

namespace {

// Nine digits go up to 999,999,999, which fits a 32-bit int, so SettingsNumber's sum cannot
// overflow.
constexpr std::size_t kMaxNumberDigits = 9;
// A dialect id names a four-digit folder.
constexpr std::uint32_t kDialectIdLimit = 10000;
// At scale 1, 15 twips make one pixel, so the first tip sits at 1700/15 ≈ 113 by 350/15 ≈ 23
// pixels.
constexpr double kTwipsPerPixel = 15.0;
constexpr int kTipLeftTwips = 1700;
constexpr int kTipTopTwips = 350;
constexpr int kTipRowTwips = 450;

// dialect1 holds the entry names and dialect2 their ids, each with its count under num;
// default/num holds the chosen entry number.
constexpr std::string_view kNamesSection = "dialect1";
constexpr std::string_view kIdsSection = "dialect2";
constexpr std::string_view kDefaultSection = "default";
constexpr std::string_view kCountKey = "num";

// ASCII letters, digits, '_', '-' and '.' only, so a name holds no separator or blank.
bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

// A missing or non-numeric count reads as 0, and the clamp bounds how many keys ReadDialectList
// reads.
int CountIn(DialectFiles& files, const std::string& name, std::string_view section) {
    const std::optional<int> count = SettingsNumber(files.Read(name, section, kCountKey));
    return std::clamp(count.value_or(0), 0, kMaxDialectsShown);
}

// SettingsNumber never yields a negative number, so the cast only compares. "0105" gives 105 and
// "10000" gives nullopt.
std::optional<std::uint32_t> DialectIdValue(std::string_view value) {
    const std::optional<int> id = SettingsNumber(value);
    if (!id || static_cast<std::uint32_t>(*id) >= kDialectIdLimit) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(*id);
}

DialectAtLogin Standard(DialectOutcome outcome, std::string userFile = {},
                        std::string_view message = {}) {
    DialectAtLogin result;
    result.outcome = outcome;
    result.userFile = std::move(userFile);
    result.message = message;
    return result;
}

// Step 3: the per-user file exists and names an entry of its own id list.
DialectAtLogin FromUserFile(DialectFiles& files, const std::string& userFile) {
    // Example: default/num=2, dialect2/num=3 and dialect2/2=0105 give dialect 105 with chosenEntry
    // 2.
    const std::optional<int> chosen =
        SettingsNumber(files.Read(userFile, kDefaultSection, kCountKey));
    const std::optional<int> count = SettingsNumber(files.Read(userFile, kIdsSection, kCountKey));
    // A missing or unreadable count is damage as much as a chosen entry
    // beyond the list: either way the file names no dialect.
    const std::optional<std::uint32_t> id =
        chosen && count && *chosen >= 1 && *chosen <= *count
            ? DialectIdValue(files.Read(userFile, kIdsSection, std::to_string(*chosen)))
            : std::nullopt;
    // The damaged file is still named in the result, together with the damage message.
    if (!id) {
        return Standard(DialectOutcome::UserFileDamaged, userFile, kDialectFileDamagedText);
    }
    DialectAtLogin result;
    result.outcome = DialectOutcome::FromUserFile;
    result.dialect = *id;
    result.userFile = userFile;
    result.chosenEntry = *chosen;
    return result;
}

} // namespace

bool IsFileSafeAccountName(std::string_view account) {
    // A leading '.' is refused, so neither "." nor ".." can begin a file name.
    return !account.empty() && account.size() <= kMaxFileAccountName && account.front() != '.' &&
           std::all_of(account.begin(), account.end(), IsNameCharacter);
}

std::optional<std::string> PerUserDialectFileName(std::string_view account) {
    if (!IsFileSafeAccountName(account)) {
        return std::nullopt;
    }
    return std::string(account) + std::string(kPerUserDialectSuffix);
}

// Only plain decimal digits: no sign, no blanks. "007" gives 7, while "" and a ten-digit string
// give nullopt.
std::optional<int> SettingsNumber(std::string_view value) {
    if (value.empty() || value.size() > kMaxNumberDigits ||
        !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    int number = 0;
    for (const char c : value) {
        number = number * 10 + (c - '0');
    }
    return number;
}

// Only the list file may come from the program folder; per-user and test files resolve only in the
// player's folder. An unusable name gives nullopt, so every method below fails quietly.
std::optional<std::filesystem::path> FolderDialectFiles::PathOf(const std::string& name) const {
    if (name == kDialectListFile) {
        return settings::ShippedFile(shipped_, own_, name);
    }
    return settings::SettingsFilePath(own_, name);
}

bool FolderDialectFiles::Exists(const std::string& name) {
    const auto path = PathOf(name);
    std::error_code error;
    return path && std::filesystem::is_regular_file(*path, error);
}

void FolderDialectFiles::Remove(const std::string& name) {
    if (const auto path = PathOf(name)) {
        std::error_code error;
        // A failed removal is ignored here; callers see its effect through Exists.
        std::filesystem::remove(*path, error);
    }
}

bool FolderDialectFiles::CreateEmpty(const std::string& name) {
    const auto path = PathOf(name);
    if (!path) {
        return false;
    }
    // An existing file is cut to nothing.
    std::ofstream file(*path, std::ios::binary | std::ios::trunc);
    return file.good();
}

bool FolderDialectFiles::Copy(const std::string& from, const std::string& to) {
    const auto source = PathOf(from);
    const auto target = PathOf(to);
    if (!source || !target) {
        return false;
    }
    std::error_code error;
    // Because the source goes through PathOf, the player's own list is copied when one exists.
    return std::filesystem::copy_file(*source, *target,
                                      std::filesystem::copy_options::overwrite_existing, error);
}

std::string FolderDialectFiles::Read(const std::string& name, std::string_view section,
                                     std::string_view key) {
    const auto path = PathOf(name);
    // An unusable name reads as "", just as a missing key does, and SettingsNumber turns that into
    // nullopt.
    return path ? settings::classIniFile(*path).GetIniKey(section, key) : std::string();
}

bool FolderDialectFiles::Write(const std::string& name, std::string_view section,
                               std::string_view key, std::string_view value) {
    const auto path = PathOf(name);
    return path && settings::classIniFile(*path).WriteIniKey(section, key, value) ==
                       settings::IniWriteStatus::Written;
}

DialectAtLogin ChooseDialectAtLogin(DialectFiles& files, std::string_view account,
                                    std::string_view remembered) {
    // Without an account, the remembered file name is used as given; PathOf still refuses a name
    // that would leave the folder.
    if (account.empty()) {
        const std::string userFile(remembered);
        if (!userFile.empty() && files.Exists(userFile)) {
            return FromUserFile(files, userFile);
        }
        return Standard(DialectOutcome::NoUserFile);
    }
    const std::optional<std::string> userFile = PerUserDialectFileName(account);
    if (!userFile) {
        return Standard(DialectOutcome::UnsafeAccountName);
    }
    if (files.Exists(*userFile)) {
        return FromUserFile(files, *userFile);
    }

    // A first login of this account here: can files be made at all?
    const std::string testFile(kCreateTestFile);
    // A leftover test file is removed first, so Exists after CreateEmpty proves that a new file
    // was really made.
    if (files.Exists(testFile)) {
        files.Remove(testFile);
    }
    if (!files.CreateEmpty(testFile) || !files.Exists(testFile)) {
        return Standard(DialectOutcome::NoPermission, {}, kNoFilePermissionText);
    }
    files.Remove(testFile);
    const std::string listFile(kDialectListFile);
    if (!files.Exists(listFile)) {
        return Standard(DialectOutcome::ListMissing, {}, kDialectListMissingText);
    }
    // The copy is the player's own from now on; this session still speaks
    // the standard dialect.
    const bool copied = files.Copy(listFile, *userFile);
    // A failed copy still ends as ListCopied, but with no user file named.
    return Standard(DialectOutcome::ListCopied, copied ? *userFile : std::string());
}

// Names and ids are counted separately and may differ in length. An unreadable id stays in place
// as nullopt, so index i always belongs to entry i+1.
DialectList ReadDialectList(DialectFiles& files, const std::string& name) {
    DialectList list;
    const int names = CountIn(files, name, kNamesSection);
    for (int i = 1; i <= names; ++i) {
        list.names.push_back(files.Read(name, kNamesSection, std::to_string(i)));
    }
    const int ids = CountIn(files, name, kIdsSection);
    for (int i = 1; i <= ids; ++i) {
        list.ids.push_back(DialectIdValue(files.Read(name, kIdsSection, std::to_string(i))));
    }
    const std::optional<int> chosen = SettingsNumber(files.Read(name, kDefaultSection, kCountKey));
    // A chosen entry outside 1..names becomes 0.
    list.chosen = chosen && *chosen >= 1 && *chosen <= names ? *chosen : 0;
    return list;
}

// entry is zero-based, while chosen entries in the file are one-based: entry 0 is the id under key
// "1".
std::optional<std::uint32_t> DialectIdOfEntry(const DialectList& list, int entry) {
    if (entry < 0 || entry >= static_cast<int>(list.ids.size())) {
        return std::nullopt;
    }
    return list.ids[static_cast<std::size_t>(entry)];
}

LabelRange PageLabels(int page, int count) {
    count = std::clamp(count, 0, kMaxDialectsShown);
    // Any page other than 2 shows the first page. The range may be empty, as with count 0, which
    // gives {0, -1}.
    if (page == 2) {
        return {kDialectsPerPage, count - 1};
    }
    return {0, std::min(count, kDialectsPerPage) - 1};
}

int OpeningPage(int count, int chosen) {
    // The second page opens only when the chosen entry lies there and the list is short enough to
    // be shown whole.
    const bool onSecondPage = chosen > kDialectsPerPage && chosen <= kMaxDialectsShown &&
                              count <= kMaxDialectsShown && PagingActive(count);
    return onSecondPage ? 2 : 1;
}

bool PagingActive(int count) {
    return count > kDialectsPerPage;
}

PixelOffset TipOffset(int label, double scale) {
    const auto pixels = [scale](int twips) {
        return static_cast<int>(std::lround(twips * scale / kTwipsPerPixel));
    };
    // The double modulo keeps a negative label in range: label -1 lands on the last row.
    const int row = ((label % kDialectsPerPage) + kDialectsPerPage) % kDialectsPerPage;
    return {pixels(kTipLeftTwips), pixels(kTipTopTwips + kTipRowTwips * row)};
}

std::string DialectPackFolder(std::string_view effectsFolder, std::string_view dialectRoot,
                              std::string_view dialectId) {
    constexpr std::size_t kIdDigits = 4;
    // Exactly four digits: "0105" gives dialectRoot + "0105/", while "105" gives "".
    if (dialectId.size() != kIdDigits || !SettingsNumber(dialectId)) {
        return {};
    }
    if (static_cast<std::uint32_t>(*SettingsNumber(dialectId)) == kStandardDialect) {
        return std::string(effectsFolder);
    }
    // Plain concatenation, so dialectRoot must end with its own separator.
    return std::string(dialectRoot) + std::string(dialectId) + "/";
}

std::string PhraseVoiceFile(int slot, int gender, int list, int number) {
    if (slot < 1 || slot > kPhraseVoiceSlots || list < 1 || list > kPhraseLists || number < 1 ||
        number > kMaxPhraseNumber) {
        return {};
    }
    // Any nonzero gender picks voice 1.
    const int voice = gender != 0 ? 1 : 0;
    const char* pad = number < 10 ? "0" : "";
    // Example: slot 2, gender 1, list 3, number 7 gives "v2010307.wav"; number 12 with gender 0
    // gives "v2000312.wav".
    return "v" + std::to_string(slot) + "0" + std::to_string(voice) + "0" + std::to_string(list) +
           pad + std::to_string(number) + ".wav";
}

} // namespace kesto::sound
