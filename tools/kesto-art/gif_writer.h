// Writes an ArtPicture as a GIF89a file with giflib: one global palette,
// one full-size image per frame, delays, and a loop block for pictures that
// loop without end.
#pragma once

#include "tools/kesto-art/art_picture.h"

#include <QString>

namespace kesto::art {

// False with a reason in *error when the file cannot be written.
bool WriteGif(const ArtPicture& picture, const QString& path, QString* error);

} // namespace kesto::art
