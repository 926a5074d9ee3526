// Files that cannot be read or written: reads give "", writes say so and the
// old file stays exactly as it was. The tests run as root, who may write
// anywhere, so the failures come from the shape of the paths and from a file
// size limit rather than from permissions.

#include "client/settings/class_ini_file.h"
#include "tests/unit/client/settings/temp_folder.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace kesto::settings {
namespace {

using test::EntryCount;
using test::GetBytes;
using test::PutBytes;
using test::TempFolder;

TEST(IniFailure, PathUnderAFileReadsEmptyAndCannotBeWritten) {
    TempFolder folder;
    PutBytes(folder / "plain", "[a]\nk=1\n");
    classIniFile ini(folder / "plain" / "chat.ini");
    EXPECT_EQ(ini.GetIniKey("a", "k"), "");
    EXPECT_EQ(ini.WriteIniKey("a", "k", "2"), IniWriteStatus::WriteFailed);
    EXPECT_EQ(GetBytes(folder / "plain"), "[a]\nk=1\n");
}

TEST(IniFailure, MissingFolderCannotBeWritten) {
    TempFolder folder;
    classIniFile ini(folder / "no-such-folder" / "chat.ini");
    EXPECT_EQ(ini.WriteIniKey("a", "k", "2"), IniWriteStatus::WriteFailed);
    EXPECT_FALSE(std::filesystem::exists(folder / "no-such-folder"));
}

TEST(IniFailure, AFolderInPlaceOfTheFileIsLeftAlone) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "info.vr");
    PutBytes(folder / "info.vr" / "keep", "x");
    classIniFile ini(folder / "info.vr");
    EXPECT_EQ(ini.GetIniKey("a", "k"), "");
    EXPECT_EQ(ini.WriteIniKey("a", "k", "2"), IniWriteStatus::Unreadable);
    EXPECT_EQ(GetBytes(folder / "info.vr" / "keep"), "x");
    EXPECT_EQ(EntryCount(folder.Path()), 1u);
}

// Lowers the largest file this process may write, the way a full disk stops
// a write halfway; a write past the limit fails with EFBIG instead of
// raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST(IniFailure, AWriteThatRunsOutOfSpaceLeavesTheOldFile) {
    TempFolder folder;
    const auto path = folder / "info.vr";
    const std::string before = "; history\n[juNum:1]\nname( 0 )=old\n";
    PutBytes(path, before);

    IniBatch batch = classIniFile(path).Batch();
    for (int line = 0; line < 200; ++line) {
        ASSERT_TRUE(batch.Set("juNum:2", "count( 0 )( " + std::to_string(line) + " )", "x"));
    }
    IniWriteStatus status;
    {
        const FileSizeLimit limit(before.size() + 100);
        status = batch.Commit();
    }
    EXPECT_EQ(status, IniWriteStatus::WriteFailed);
    EXPECT_EQ(GetBytes(path), before);
    EXPECT_EQ(EntryCount(folder.Path()), 1u) << "the temporary file is removed";
}

TEST(IniFailure, AReplacedFileKeepsItsPermissions) {
    TempFolder folder;
    const auto path = folder / "zhang_dialect.ini";
    PutBytes(path, "[default]\nnum=1\n");
    ::chmod(path.c_str(), 0600);
    ASSERT_EQ(classIniFile(path).WriteIniKey("default", "num", "3"), IniWriteStatus::Written);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

} // namespace
} // namespace kesto::settings
