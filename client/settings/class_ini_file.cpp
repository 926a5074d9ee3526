/*
 * Each classIniFile call builds a fresh IniBatch, which reads the whole file into an IniText.
 * Reads and writes go through ini_codec on that text, and Commit replaces the file only when the
 * text changed and the file was readable.
 */
#include "client/settings/class_ini_file.h"

#include "client/settings/ini_codec.h"
#include "client/settings/settings_file_io.h"

namespace kesto::settings {

IniBatch::IniBatch(const std::filesystem::path& path) : path_(path) {
    FileBytes file = ReadWholeFile(path_);
    // A file that exists but cannot be read is never replaced: writing over
    // it would lose whatever it holds.
    readable_ = file.status != ReadStatus::Failed;
    text_ = std::make_unique<IniText>(std::move(file.bytes));
}

std::string IniBatch::Get(std::string_view section, std::string_view key) const {
    return ReadValue(*text_, section, key);
}

bool IniBatch::Set(std::string_view section, std::string_view key, std::string_view value) {
    return WriteValue(*text_, section, key, value);
}

IniWriteStatus IniBatch::Commit() {
    // An unreadable file is refused even when the batch holds changes.
    if (!readable_) {
        return IniWriteStatus::Unreadable;
    }
    // An unchanged text reports Written without touching the disk.
    if (text_->Changed() && !ReplaceFileAtomically(path_, text_->Serialize())) {
        return IniWriteStatus::WriteFailed;
    }
    return IniWriteStatus::Written;
}

std::string classIniFile::GetIniKey(std::string_view strSection, std::string_view strKey) const {
    return IniBatch(path_).Get(strSection, strKey);
}

IniWriteStatus classIniFile::WriteIniKey(std::string_view strSection, std::string_view strKey,
                                         std::string_view strValue) {
    IniBatch batch(path_);
    // A refused name returns before Commit, so the file is left untouched.
    if (!batch.Set(strSection, strKey, strValue)) {
        return IniWriteStatus::InvalidName;
    }
    return batch.Commit();
}

} // namespace kesto::settings
