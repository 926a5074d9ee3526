// Draws every picture of the picture table and writes the catalogue folder:
// <id>.gif, <name>.gif and the resource list kesto_pictures.qrc.
#pragma once

#include "tools/kesto-art/art_picture.h"

#include <QSize>
#include <QString>
#include <string_view>

namespace kesto::art {

// False when no family draws the id or name.
bool DrawNumbered(int id, QSize size, ArtPicture* out);
bool DrawNamed(std::string_view name, QSize size, ArtPicture* out);

// Writes the whole catalogue; returns the number of failures (reported on
// standard error).
int WriteCatalogue(const QString& folder);

} // namespace kesto::art
