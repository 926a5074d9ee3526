// Writes an ArtPicture as a GIF89a file with giflib: one global palette,
// one full-size image per frame, delays, and a loop block for pictures that
// loop without end.
#pragma once

#include "client/view/art/art_picture.h"

#include <QByteArray>
#include <QString>

namespace kesto::art {

// The GIF of a picture in memory (replacing *bytes); false with a reason in
// *error when it cannot be encoded.
bool EncodeGif(const ArtPicture& picture, QByteArray* bytes, QString* error);

// EncodeGif written to a file; false with a reason in *error when the
// picture cannot be encoded or the file cannot be written.
bool WriteGif(const ArtPicture& picture, const QString& path, QString* error);

} // namespace kesto::art
