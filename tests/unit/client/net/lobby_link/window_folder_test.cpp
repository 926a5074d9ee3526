/*
 * Checks where window sockets live and when their folder may be used. The pure helpers are tested
 * with fixed inputs, and PrepareWindowFolder, the listener and the sender are then run against a
 * real folder in the fixture's temporary runtime dir. A folder others may enter, one another user
 * owns, a symbolic link, or a socket path too long to bind is refused by every entry point and
 * reported, not crashed on.
 */
#include "client/net/lobby_link/window_folder.h"
#include "client/net/lobby_link/window_listener.h"
#include "client/net/lobby_link/window_sender.h"
#include "tests/unit/client/net/lobby_link/runtime_dir_fixture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kesto::lobby_link {
namespace {

// Each name is the first 32 hex digits of the caption's SHA-256 digest plus ".sock", so any
// caption, non-ASCII included, gives a fixed-length name.
TEST(WindowPaths, SocketNameIsTheCaptionsHashPrefix) {
    // Reference digests from sha256sum.
    EXPECT_EQ(SocketFileName("Kesto"), "c14330211613fe7025ff6eb77d26460e.sock");
    EXPECT_EQ(SocketFileName("Vorla山庄"), "e05e9fb6a0e97790666b5c3b71103ad1.sock");
    EXPECT_EQ(SocketFileName(""), "e3b0c44298fc1c149afbf4c8996fb924.sock");
}

// The runtime dir is used only when it is a folder, and a trailing slash gives no doubled slash;
// otherwise the folder falls back to /tmp with the uid appended, e.g. uid 0 gives
// /tmp/kesto-windows-0.
TEST(WindowPaths, FolderFollowsTheRuntimeDirOnlyWhenItIsAFolder) {
    struct Case {
        const char* xdg;
        bool isFolder;
        std::uint32_t uid;
        const char* expected;
    };
    const Case cases[] = {
        {"/run/user/1000", true, 1000, "/run/user/1000/kesto-windows"},
        {"/run/user/1000/", true, 1000, "/run/user/1000/kesto-windows"},
        {"/run/user/1000", false, 1000, "/tmp/kesto-windows-1000"},
        {"", false, 0, "/tmp/kesto-windows-0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowFolderPath(c.xdg, c.isFolder, c.uid), c.expected) << c.xdg;
    }
}

// Checks run in order: missing, not a directory, wrong owner, then mode. So a symbolic link with
// 0777 is judged NotADirectory and root's 0700 folder WrongOwner, and any execute bit for group or
// others gives OpenToOthers.
TEST(WindowPaths, FolderMustBeOwnAndClosedToOthers) {
    const uid_t me = 1000;
    struct Case {
        FolderFacts facts;
        FolderVerdict expected;
    };
    const Case cases[] = {
        {{false, false, me, 0}, FolderVerdict::Missing},
        {{true, false, me, S_IFLNK | 0777}, FolderVerdict::NotADirectory},
        {{true, true, 0, S_IFDIR | 0700}, FolderVerdict::WrongOwner},
        {{true, true, me, S_IFDIR | 0755}, FolderVerdict::OpenToOthers},
        {{true, true, me, S_IFDIR | 0710}, FolderVerdict::OpenToOthers},
        {{true, true, me, S_IFDIR | 0701}, FolderVerdict::OpenToOthers},
        {{true, true, me, S_IFDIR | 0700}, FolderVerdict::Usable},
        // Group may list the names but not enter, so nobody else reaches a socket.
        {{true, true, me, S_IFDIR | 0740}, FolderVerdict::Usable},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JudgeFolder(c.facts, me), c.expected) << std::oct << c.facts.mode;
    }
}

using WindowFolderTest = RuntimeDirTest;

TEST_F(WindowFolderTest, IsCreatedPrivateWhateverTheUmask) {
    // With the umask at zero nothing is stripped, so the exact 0700 checked below must come from
    // the folder code itself.
    const mode_t oldMask = ::umask(0);
    const PathResult folder = PrepareWindowFolder();
    ::umask(oldMask);
    ASSERT_TRUE(folder.Ok()) << folder.problem;
    EXPECT_EQ(folder.path, WindowFolder());
    struct stat st {};
    ASSERT_EQ(::lstat(folder.path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_EQ(st.st_uid, ::geteuid());
}

TEST_F(WindowFolderTest, FolderOthersMayEnterIsNotUsed) {
    ASSERT_EQ(::mkdir(WindowFolder().c_str(), 0700), 0);
    // The mode is set by chmod because mkdir's mode passes through the umask.
    ASSERT_EQ(::chmod(WindowFolder().c_str(), 0755), 0);

    WindowListener listener;
    EXPECT_FALSE(listener.Listen("Kesto"));
    EXPECT_NE(listener.Problem().indexOf("0700"), -1) << listener.Problem().toStdString();
    EXPECT_FALSE(FindWindowByCaption("Kesto"));
    EXPECT_FALSE(PostWindowMessage("Kesto", 22));
    EXPECT_FALSE(SendWindowMessage("Kesto", 274, 61728).windowFound);

    // Once closed again the same folder serves.
    ASSERT_EQ(::chmod(WindowFolder().c_str(), 0700), 0);
    // The listener whose Listen failed is reused, so a refusal leaves it able to try again.
    EXPECT_TRUE(listener.Listen("Kesto"));
}

TEST_F(WindowFolderTest, FolderOfAnotherOwnerIsNotUsed) {
    ASSERT_EQ(::mkdir(WindowFolder().c_str(), 0700), 0);
    // Only root can hand the folder to another uid; otherwise chown fails and the test is skipped.
    if (::chown(WindowFolder().c_str(), ::geteuid() + 4242, static_cast<gid_t>(-1)) != 0) {
        GTEST_SKIP() << "handing a folder to another user needs root";
    }
    WindowListener listener;
    EXPECT_FALSE(listener.Listen("Kesto"));
    EXPECT_NE(listener.Problem().indexOf("not owned"), -1) << listener.Problem().toStdString();
}

TEST_F(WindowFolderTest, SymbolicLinkIsNotUsedAsTheFolder) {
    const std::string real = RuntimeDir() + "/elsewhere";
    ASSERT_EQ(::mkdir(real.c_str(), 0700), 0);
    // The link points at a private folder of our own, yet it is refused, and PrepareWindowFolder
    // fails instead of replacing it.
    ASSERT_EQ(::symlink(real.c_str(), WindowFolder().c_str()), 0);
    WindowListener listener;
    EXPECT_FALSE(listener.Listen("Kesto"));
    EXPECT_FALSE(PrepareWindowFolder().Ok());
}

TEST_F(WindowFolderTest, OverlongSocketPathIsAProblemNotACrash) {
    std::string deep = RuntimeDir();
    // Past 120 characters, adding "/kesto-windows/" and the 37-character file name exceeds the 108
    // bytes of sun_path on Linux.
    while (deep.size() < 120) {
        deep += "/deeper";
        ASSERT_EQ(::mkdir(deep.c_str(), 0700), 0);
    }
    ::setenv("XDG_RUNTIME_DIR", deep.c_str(), 1);
    const PathResult path = WindowSocketPath("Kesto");
    EXPECT_FALSE(path.Ok());
    EXPECT_FALSE(FindWindowByCaption("Kesto"));
    WindowListener listener;
    EXPECT_FALSE(listener.Listen("Kesto"));
}

} // namespace
} // namespace kesto::lobby_link
