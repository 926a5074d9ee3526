#pragma once
// Where windows listen: one private folder per user, and one socket file per
// caption inside it. The derivations and the folder judgement are pure; only
// PrepareWindowFolder and WindowSocketPath touch the file system.

#include <cstdint>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace kesto::lobby_link {

// $XDG_RUNTIME_DIR/kesto-windows when that variable names an existing folder,
// else /tmp/kesto-windows-<uid>. `xdgRuntimeDir` is empty when it is unset.
std::string WindowFolderPath(std::string_view xdgRuntimeDir, bool xdgNamesFolder,
                             std::uint32_t uid);

// The first 32 lowercase hex digits of SHA-256 of the caption's UTF-8 bytes,
// then ".sock".
std::string SocketFileName(std::string_view captionUtf8);

// What lstat() tells about the folder, reduced to what the judgement needs.
struct FolderFacts {
    bool exists = false;
    bool isDirectory = false; // a symbolic link is not a directory here
    uid_t owner = 0;
    mode_t mode = 0;
};

enum class FolderVerdict {
    Usable,
    Missing,
    NotADirectory,
    WrongOwner,
    OpenToOthers, // group or others may enter it
};

FolderVerdict JudgeFolder(const FolderFacts& facts, uid_t currentUser);
std::string DescribeVerdict(FolderVerdict verdict, const std::string& folder);

// The outcome of finding the folder or a socket path: the path, or the reason
// it cannot be used.
struct PathResult {
    std::string path;
    std::string problem;
    bool Ok() const { return problem.empty(); }
};

// The folder for the current process's environment and user, created with
// mode 0700 when missing, then checked.
PathResult PrepareWindowFolder();

// The socket path of a caption in the prepared folder. A path too long for a
// Unix socket address is a problem too.
PathResult WindowSocketPath(std::string_view captionUtf8);

// Writes the problem on standard error once; the same problem found again by
// every lookup (the client looks the lobby up five times a second while it
// connects) is not repeated.
void ReportProblem(const std::string& problem);

} // namespace kesto::lobby_link
