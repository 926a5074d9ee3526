// Draws every picture of the picture table and writes the catalogue folder:
// <id>.gif, <name>.gif and the resource list kesto_pictures.qrc.
#pragma once

#include "client/view/art/art_picture.h"

#include <QSize>
#include <QString>
#include <string_view>

namespace kesto::art {

// False when no family draws the id or name. Drawn at the size given and
// the density of the current DensityScope.
bool DrawNumbered(int id, QSize size, ArtPicture* out);
bool DrawNamed(std::string_view name, QSize size, ArtPicture* out);

// A picture of the table drawn for a screen of the given density (device
// pixels per design pixel, kLowestDensity..kHighestDensity): its design size
// from the picture table, DeviceSize(design, density) device pixels, every
// frame carrying the density as its device pixel ratio. False for an id or
// name the table does not hold and for a density out of range.
bool DrawNumberedAt(int id, double density, ArtPicture* out);
bool DrawNamedAt(std::string_view name, double density, ArtPicture* out);

// Writes the whole catalogue drawn at a density (1 for the catalogue built
// into the client); returns the number of failures (reported on standard
// error).
int WriteCatalogue(const QString& folder, double density = 1.0);

} // namespace kesto::art
