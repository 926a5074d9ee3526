// A contact sheet: every GIF of a folder on one PNG, labelled, with the
// frames of animated pictures laid out in a row, for looking at the art.
#pragma once

#include <QString>

namespace kesto::art {

// False with a reason on standard error when the sheet cannot be written.
// zoom (1..8) enlarges every picture pixel for close looks.
bool WriteContactSheet(const QString& sheetPath, const QString& folder, const QString& filter,
                       int zoom = 1);

} // namespace kesto::art
