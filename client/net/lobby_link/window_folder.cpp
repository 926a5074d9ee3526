/*
 * Finds the per-user folder where window sockets live and the socket path for a caption.
 * PrepareWindowFolder derives the folder from the environment and effective user, creates it when
 * absent and judges it from lstat facts; WindowSocketPath appends the hashed caption and checks
 * the Unix address limit. Problems travel as text in PathResult, empty meaning usable, and
 * ReportProblem prints each distinct text once.
 */
#include "client/net/lobby_link/window_folder.h"

#include <QCryptographicHash>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace kesto::lobby_link {
namespace {

constexpr std::size_t kHashDigits = 32;

FolderFacts ReadFolderFacts(const std::string& path) {
    struct stat st {};
    // lstat does not follow a symbolic link, so a link standing at the folder's path is judged by
    // itself and fails as not a directory.
    if (::lstat(path.c_str(), &st) != 0) {
        return FolderFacts{};
    }
    return FolderFacts{true, S_ISDIR(st.st_mode), st.st_uid, st.st_mode};
}

bool IsExistingFolder(const char* path) {
    struct stat st {};
    // Unlike the judgement this uses stat, which follows links; a null or empty variable counts as
    // no folder.
    return path != nullptr && *path != '\0' && ::stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

std::string WindowFolderPath(std::string_view xdgRuntimeDir, bool xdgNamesFolder,
                             std::uint32_t uid) {
    if (!xdgRuntimeDir.empty() && xdgNamesFolder) {
        std::string folder(xdgRuntimeDir);
        // A trailing slash is not doubled: "/run/user/1000/" and "/run/user/1000" both give
        // "/run/user/1000/kesto-windows".
        if (folder.back() != '/') {
            folder += '/';
        }
        return folder + "kesto-windows";
    }
    return "/tmp/kesto-windows-" + std::to_string(uid);
}

std::string SocketFileName(std::string_view captionUtf8) {
    const QByteArray digest =
        QCryptographicHash::hash(QByteArrayView(captionUtf8.data(), captionUtf8.size()),
                                 QCryptographicHash::Sha256)
            .toHex();
    // The name is 37 characters whatever the caption's length.
    return digest.left(kHashDigits).toStdString() + ".sock";
}

FolderVerdict JudgeFolder(const FolderFacts& facts, uid_t currentUser) {
    if (!facts.exists) {
        return FolderVerdict::Missing;
    }
    if (!facts.isDirectory) {
        return FolderVerdict::NotADirectory;
    }
    if (facts.owner != currentUser) {
        return FolderVerdict::WrongOwner;
    }
    // Entering a folder is what reaching a socket inside it needs, so the
    // search bits of group and others are the ones that matter.
    if ((facts.mode & (S_IXGRP | S_IXOTH)) != 0) {
        // Mode 0750 yields this verdict; mode 0700 does not.
        return FolderVerdict::OpenToOthers;
    }
    return FolderVerdict::Usable;
}

std::string DescribeVerdict(FolderVerdict verdict, const std::string& folder) {
    switch (verdict) {
    case FolderVerdict::Usable:
        return {};
    case FolderVerdict::Missing:
        return "window folder " + folder + " does not exist and cannot be created";
    case FolderVerdict::NotADirectory:
        return "window folder " + folder + " is not a directory; windows cannot be found there";
    case FolderVerdict::WrongOwner:
        return "window folder " + folder +
               " is not owned by the current user; windows cannot be found there";
    case FolderVerdict::OpenToOthers:
        return "window folder " + folder +
               " may be entered by group or others (it must be mode 0700); windows cannot be "
               "found there";
    }
    // Reached only for a value outside the enumeration.
    return "window folder " + folder + " cannot be used";
}

PathResult PrepareWindowFolder() {
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    const std::string folder =
        WindowFolderPath(xdg != nullptr ? xdg : "", IsExistingFolder(xdg), ::geteuid());
    // An existing folder is not an error: EEXIST leads on to the same judgement a new folder gets.
    if (::mkdir(folder.c_str(), 0700) == 0) {
        // The umask may only take bits away; make the mode exactly what the
        // folder must have.
        ::chmod(folder.c_str(), 0700);
    } else if (errno != EEXIST) {
        return {folder, "cannot create window folder " + folder + ": " + std::strerror(errno)};
    }
    const FolderVerdict verdict = JudgeFolder(ReadFolderFacts(folder), ::geteuid());
    return {folder, DescribeVerdict(verdict, folder)};
}

PathResult WindowSocketPath(std::string_view captionUtf8) {
    PathResult folder = PrepareWindowFolder();
    if (!folder.Ok()) {
        return folder;
    }
    std::string path = folder.path + "/" + SocketFileName(captionUtf8);
    // sun_path must also hold the terminating NUL, hence >=; on Linux it is 108 bytes, so at most
    // 107 characters fit.
    if (path.size() >= sizeof(sockaddr_un{}.sun_path)) {
        return {path, "window socket path " + path + " is too long for a Unix socket"};
    }
    return {path, {}};
}

void ReportProblem(const std::string& problem) {
    static std::mutex mutex;
    static std::set<std::string> reported;
    std::lock_guard lock(mutex);
    // insert reports true only for a text not seen before; the set keeps every distinct problem
    // for the life of the process.
    if (reported.insert(problem).second) {
        std::fprintf(stderr, "kesto lobby link: %s\n", problem.c_str());
    }
}

} // namespace kesto::lobby_link
