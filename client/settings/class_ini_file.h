#pragma once
// classIniFile: reads and writes keys of one sections-and-keys settings file
// (GBK on disk, UTF-8 in the program). Nothing is kept between calls: every
// GetIniKey and WriteIniKey reads the file itself, so two objects on one file
// always agree. Where many keys are read or written together (the hand
// history writes about a hundred per hand into a file that grows), an
// IniBatch reads the file once and writes it once.

#include "client/settings/ini_text.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace kesto::settings {

enum class IniWriteStatus {
    Written,     // the file holds the new values (or already held them)
    InvalidName, // WriteIniKey: the section or key name cannot be stored; nothing written
    Unreadable,  // the file exists but cannot be read; it was left alone
    WriteFailed, // the new file could not be written; the old one is intact
};

// A set of reads and writes on one file: the file is read when the batch is
// made, reads see the batch's own writes, and Commit writes the file once.
class IniBatch {
public:
    explicit IniBatch(const std::filesystem::path& path);

    // The value as GetIniKey would return it after the writes so far.
    std::string Get(std::string_view section, std::string_view key) const;

    // Records a write; false when the section or key name cannot be stored.
    bool Set(std::string_view section, std::string_view key, std::string_view value);

    // Writes the file when a Set changed it; does nothing otherwise. Names a
    // Set refused are not part of the batch.
    IniWriteStatus Commit();

private:
    std::filesystem::path path_;
    bool readable_ = true;
    std::unique_ptr<IniText> text_;
};

class classIniFile {
public:
    classIniFile() = default;
    explicit classIniFile(std::filesystem::path path) : path_(std::move(path)) {}

    void INIFileName(std::filesystem::path path) { path_ = std::move(path); }
    const std::filesystem::path& INIFileName() const { return path_; }

    // The value, trimmed and at most 1023 characters; "" when the file, the
    // section or the key is missing or the file cannot be read.
    std::string GetIniKey(std::string_view strSection, std::string_view strKey) const;

    // Creates the file, the section and the key as needed.
    IniWriteStatus WriteIniKey(std::string_view strSection, std::string_view strKey,
                               std::string_view strValue);

    IniBatch Batch() const { return IniBatch(path_); }

private:
    std::filesystem::path path_;
};

} // namespace kesto::settings
