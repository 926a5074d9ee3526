// Many keys with one read and one write: how the hand history stores a hand.

#include "client/settings/class_ini_file.h"
#include "tests/unit/client/settings/temp_folder.h"

#include <gtest/gtest.h>

namespace kesto::settings {
namespace {

using test::GetBytes;
using test::PutBytes;
using test::TempFolder;

// Section names are "juNum:" followed by the hand number, e.g. "juNum:2".
std::string Section(int hand) {
    return "juNum:" + std::to_string(hand);
}

// The spaces inside the parentheses are part of the key: LineKey(7, 9) is "count( 7 )( 9 )".
std::string LineKey(int list, int line) {
    return "count( " + std::to_string(list) + " )( " + std::to_string(line) + " )";
}

// One hand's keys as the history writes them: names, portraits, eight lists
// of `lines` lines and four colours.
void RecordHand(IniBatch& batch, int hand, int lines, const std::string& tag) {
    // Per hand this writes 8 name and portrait keys, 8 counts, 8 × lines line keys and 4 colours,
    // so 10 lines give 100 keys.
    const std::string section = Section(hand);
    for (int i = 0; i < 4; ++i) {
        // A failed ASSERT in a void helper only leaves the helper; the calling test carries on.
        ASSERT_TRUE(batch.Set(section, "name( " + std::to_string(i) + " )", "玩家" + tag));
        ASSERT_TRUE(batch.Set(section, "PicIndex( " + std::to_string(i) + " )", "12"));
    }
    for (int list = 0; list < 8; ++list) {
        ASSERT_TRUE(
            batch.Set(section, "count( " + std::to_string(list) + " )", std::to_string(lines)));
        for (int line = 0; line < lines; ++line) {
            ASSERT_TRUE(batch.Set(section, LineKey(list, line), tag + " 输 -120"));
        }
    }
    for (int k = 0; k < 4; ++k) {
        ASSERT_TRUE(batch.Set(section, "count( " + std::to_string(k) + " ) ForeColor", "255"));
    }
}

TEST(IniBatch, WritesAHandOnceAndReadsItBack) {
    TempFolder folder;
    const auto path = folder / "info.vr";
    // Hand 1 is already on disk with CRLF line ends.
    PutBytes(path, "[juNum:1]\r\nname( 0 )=old\r\n");

    IniBatch batch = classIniFile(path).Batch();
    RecordHand(batch, 2, 10, "B");
    // Nothing reaches the disk before the commit, but the batch sees its writes.
    EXPECT_EQ(GetBytes(path), "[juNum:1]\r\nname( 0 )=old\r\n");
    EXPECT_EQ(batch.Get("juNum:2", LineKey(7, 9)), "B 输 -120");
    ASSERT_EQ(batch.Commit(), IniWriteStatus::Written);

    const classIniFile ini(path);
    EXPECT_EQ(ini.GetIniKey("juNum:1", "name( 0 )"), "old");
    EXPECT_EQ(ini.GetIniKey("juNum:2", "name( 3 )"), "玩家B");
    EXPECT_EQ(ini.GetIniKey("juNum:2", "count( 7 )"), "10");
    EXPECT_EQ(ini.GetIniKey("juNum:2", LineKey(7, 9)), "B 输 -120");
    EXPECT_EQ(ini.GetIniKey("juNum:2", "count( 3 ) ForeColor"), "255");
    // The existing bytes, CRLF included, stay as they were, and the new section follows them.
    EXPECT_TRUE(GetBytes(path).starts_with("[juNum:1]\r\nname( 0 )=old\r\n[juNum:2]\r\n"));
}

TEST(IniBatch, ANewVisitOverwritesHandOneAndKeepsLaterHands) {
    TempFolder folder;
    const auto path = folder / "info.vr";
    {
        IniBatch batch = classIniFile(path).Batch();
        RecordHand(batch, 1, 2, "old");
        RecordHand(batch, 2, 2, "old");
        ASSERT_EQ(batch.Commit(), IniWriteStatus::Written);
    }
    IniBatch batch = classIniFile(path).Batch();
    RecordHand(batch, 1, 3, "new"); // one line more per list than before
    ASSERT_EQ(batch.Commit(), IniWriteStatus::Written);

    const classIniFile ini(path);
    EXPECT_EQ(ini.GetIniKey(Section(1), "count( 0 )"), "3");
    EXPECT_EQ(ini.GetIniKey(Section(1), LineKey(5, 2)), "new 输 -120");
    EXPECT_EQ(ini.GetIniKey(Section(1), LineKey(5, 0)), "new 输 -120");
    EXPECT_EQ(ini.GetIniKey(Section(2), LineKey(5, 1)), "old 输 -120");
    // The added line sits inside its own section, ahead of hand 2.
    const std::string bytes = GetBytes(path);
    EXPECT_LT(bytes.find(LineKey(5, 2)), bytes.find("[juNum:2]"));
}

TEST(IniBatch, ABatchWithoutChangesWritesNothing) {
    TempFolder folder;
    const auto path = folder / "info.vr";
    IniBatch batch = classIniFile(path).Batch();
    // Reading a missing key gives an empty string.
    EXPECT_EQ(batch.Get("juNum:1", "count( 0 )"), "");
    EXPECT_EQ(batch.Commit(), IniWriteStatus::Written);
    // With no Set calls, Commit still reports Written but creates no file.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(IniBatch, ARefusedNameLeavesTheRestOfTheBatch) {
    TempFolder folder;
    const auto path = folder / "info.vr";
    IniBatch batch = classIniFile(path).Batch();
    EXPECT_TRUE(batch.Set("a", "k", "1"));
    // A key containing '=' is refused with false, and the key set before it still commits.
    EXPECT_FALSE(batch.Set("a", "bad=key", "2"));
    EXPECT_EQ(batch.Commit(), IniWriteStatus::Written);
    // A newly created file uses bare \n line ends.
    EXPECT_EQ(GetBytes(path), "[a]\nk=1\n");
}

} // namespace
} // namespace kesto::settings
