// The table window's remembered place: written and read back per player,
// refused for bad files and names, and given back only where it still fits.

#include "client/app/window_place.h"

#include <fstream>
#include <gtest/gtest.h>

namespace kesto::app {
namespace {

// Each test gets its own folder under the system temp directory, named by the run's random seed
// and the test's name, so tests and repeated runs never share files.
class WindowPlaceFiles : public ::testing::Test {
protected:
    void SetUp() override {
        folder =
            std::filesystem::temp_directory_path() /
            ("kesto-window-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    // Removes the folder along with every file the test wrote into it.
    void TearDown() override { std::filesystem::remove_all(folder); }
    void WriteText(const std::filesystem::path& file, const char* text) {
        // The temporary stream truncates the file and writes the text exactly, with no newline
        // added.
        std::ofstream(file) << text;
    }
    std::filesystem::path folder;
};

TEST_F(WindowPlaceFiles, APlaceWrittenIsReadBackForTheSamePlayerOnly) {
    const auto alice = WindowPlaceFile(folder, "alice");
    ASSERT_TRUE(alice.has_value());
    // Reading before any write gives nothing.
    EXPECT_FALSE(ReadWindowPlace(*alice).has_value()) << "nothing remembered yet";
    const WindowPlace place{1405, 1080, true};
    EXPECT_EQ(WriteWindowPlace(*alice, place), settings::IniWriteStatus::Written);
    EXPECT_EQ(ReadWindowPlace(*alice), place);
    // Another player's file in the same folder stays unread and empty.
    EXPECT_FALSE(ReadWindowPlace(*WindowPlaceFile(folder, "bob")).has_value());
}

TEST_F(WindowPlaceFiles, NamesThatCannotBeFilesAndFilesWithoutAWholeSizeGiveNothing) {
    // Empty, path-climbing, non-ASCII, dot-leading and slash-bearing account names all get no
    // file.
    for (const char* account : {"", "../alice", "张三", ".hidden", "a/b"}) {
        EXPECT_FALSE(WindowPlaceFile(folder, account).has_value()) << account;
    }
    // An empty folder gives no file either.
    EXPECT_FALSE(WindowPlaceFile({}, "alice").has_value());
    const auto file = *WindowPlaceFile(folder, "alice");
    // None of these texts holds a whole usable size: a missing height, a negative, zero,
    // non-numeric or oversized width, or binary junk.
    for (const char* text :
         {"[window]\nwidth=800\n", "[window]\nwidth=-5\nheight=600\n",
          "[window]\nwidth=0\nheight=600\n", "[window]\nwidth=12ab\nheight=600\n",
          "[window]\nwidth=99999999999\nheight=600\n", "\x01\x02garbage"}) {
        WriteText(file, text);
        EXPECT_FALSE(ReadWindowPlace(file).has_value()) << text;
    }
}

TEST(WindowPlaceRestore, ARememberedSizeComesBackOnlyWhereItFits) {
    const view::ScreenArea laptop{1366, 728};
    const WindowPlace fits{992, 700, false};
    const WindowPlace tooLarge{1405, 1080, true};
    EXPECT_EQ(PlaceToRestore(fits, laptop), fits);
    // 1405 x 1080 does not fit the 1366 x 728 screen, so nothing is restored.
    EXPECT_FALSE(PlaceToRestore(tooLarge, laptop).has_value()) << "a smaller screen than before";
    EXPECT_EQ(PlaceToRestore(tooLarge, {1920, 1080}), tooLarge);
    EXPECT_FALSE(PlaceToRestore(std::nullopt, laptop).has_value());
    // A table left small on an 800 x 600 screen is not brought to a laptop
    // that shows the large pictures, nor the other way.
    EXPECT_FALSE(PlaceToRestore(WindowPlace{770, 600, false}, laptop).has_value());
    // 897 is wider than the 800-wide screen.
    EXPECT_FALSE(PlaceToRestore(WindowPlace{897, 696, false}, {800, 700}).has_value());
}

} // namespace
} // namespace kesto::app
