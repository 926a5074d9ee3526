// Where the player's files go: the program folder of a build tree, the
// player's XDG folders for an install (a read-only folder, or one carrying
// the install marker, which root could write into all the same).

#include "client/settings/player_folders.h"
#include "tests/unit/client/settings/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace kesto::settings {
namespace {

namespace fs = std::filesystem;
using test::PutBytes;
using test::TempFolder;

// ProgramFolderState holds writable, then installedMarker. Only a writable folder without the
// marker keeps files in the program folder. The marker sends files to the homes even when root can
// write there.
TEST(PlayerFolders, ABuildTreeKeepsEverythingInItsProgramFolderAnInstallUsesTheHomes) {
    struct Case {
        const char* what;
        ProgramFolderState state;
        bool inProgramFolder;
    };
    const Case cases[] = {
        {"build tree", {true, false}, true},
        {"read-only install", {false, true}, false},
        {"installed, started by root", {true, true}, false},
        {"read-only, no marker", {false, false}, false},
    };
    // The trailing slash is kept, because settings and history must equal this path exactly.
    const fs::path program = "/opt/k/bin/";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The homes are passed in, so the test reads no environment; an install appends kesto to
        // each.
        const PlayerFolders folders = PlayerFoldersFor(program, c.state, "/h/.config", "/h/.data");
        EXPECT_EQ(folders.inProgramFolder, c.inProgramFolder);
        if (c.inProgramFolder) {
            EXPECT_EQ(folders.settings, program);
            EXPECT_EQ(folders.history, program);
        } else {
            EXPECT_EQ(folders.settings, fs::path("/h/.config/kesto"));
            EXPECT_EQ(folders.history, fs::path("/h/.data/kesto"));
        }
    }
}

// A folder from mkdtemp is writable, and the marker is seen once a file of that name exists in it.
TEST(PlayerFolders, TheStateOfARealFolderSeesTheMarker) {
    TempFolder program;
    EXPECT_TRUE(ProgramFolderStateOf(program.Path()).writable);
    EXPECT_FALSE(ProgramFolderStateOf(program.Path()).installedMarker);
    PutBytes(program / std::string(kInstalledMarker), "installed\n");
    EXPECT_TRUE(ProgramFolderStateOf(program.Path()).installedMarker);
}

// The missing parent config is made along with kesto, and the last folder gets mode 0700.
TEST(PlayerFolders, AFolderIsMadeOnceAndPrivateWithItsParents) {
    TempFolder home;
    const fs::path folder = home / "config/kesto";
    ASSERT_TRUE(EnsurePlayerFolder(folder));
    struct stat made {};
    ASSERT_EQ(::stat(folder.c_str(), &made), 0);
    EXPECT_EQ(made.st_mode & 0777, 0700u);
    PutBytes(folder / "kept.ini", "x");
    // A second call on the existing folder succeeds and keeps its contents.
    EXPECT_TRUE(EnsurePlayerFolder(folder)) << "an existing folder is fine";
    EXPECT_TRUE(fs::exists(folder / "kept.ini"));

    PutBytes(home / "file", "x");
    EXPECT_FALSE(EnsurePlayerFolder(home / "file")) << "a file in the way";
}

// The player's copy in the settings folder wins when present. Otherwise the program folder's file
// is named even though it does not exist. With both folders the same the program path results, and
// a name with .. gives an empty path.
TEST(PlayerFolders, AShippedFileIsThePlayersOwnCopyWhenThereIsOne) {
    TempFolder program;
    TempFolder settings;
    EXPECT_EQ(ShippedFile(program.Path(), settings.Path(), "chat.ini"), program / "chat.ini");
    PutBytes(settings / "chat.ini", "[Phrase1]\n");
    EXPECT_EQ(ShippedFile(program.Path(), settings.Path(), "chat.ini"), settings / "chat.ini");
    EXPECT_EQ(ShippedFile(program.Path(), program.Path(), "chat.ini"), program / "chat.ini");
    EXPECT_TRUE(ShippedFile(program.Path(), settings.Path(), "../chat.ini").empty());
}

} // namespace
} // namespace kesto::settings
