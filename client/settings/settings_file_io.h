#pragma once
// Whole-file reads and all-or-nothing replacement of a settings file.

#include <filesystem>
#include <string>
#include <string_view>

namespace kesto::settings {

enum class ReadStatus {
    Read,    // bytes holds the whole file
    Missing, // no file at the path, nor perhaps a folder for one
    Failed,  // the path exists but could not be read: a folder, no permission, an I/O error
};

struct FileBytes {
    ReadStatus status = ReadStatus::Missing;
    std::string bytes;
};

FileBytes ReadWholeFile(const std::filesystem::path& path);

// Replaces the file with the bytes, or leaves it as it was: the bytes go to a
// temporary file in the same folder, are flushed to the disk, and only then
// take the file's place by a rename. A replaced file keeps its permissions.
// After a power cut the file is the old one or the new one, each whole.
// False on any failure (no folder, no space, no permission); the temporary
// file is removed then.
bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes);

} // namespace kesto::settings
