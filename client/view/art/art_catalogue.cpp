/*
 * Turns picture ids and names from the picture table into drawn pictures and writes them out as a
 * catalogue of GIF files. Each request is passed to a fixed list of drawing families, and the
 * first family that accepts it supplies the picture. The density-aware entry points look up the
 * design size in the table, draw inside a DensityScope, check every frame's pixel size, then stamp
 * the density on each frame. WriteCatalogue runs the same drawing over every table entry, writes
 * one file per picture, and writes the resource list only after a run with no failures.
 */
#include "client/view/art/art_catalogue.h"

#include "client/view/pictures/picture_table.h"
#include "client/view/art/art_families.h"
#include "client/view/art/gif_writer.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <cmath>
#include <cstdio>

namespace kesto::art {

namespace {

using NumberedFamily = bool (*)(int, QSize, ArtPicture*);
using NamedFamily = bool (*)(std::string_view, QSize, ArtPicture*);

// Families are tried in this order, and the first that accepts an id draws it, so an id taken by
// an earlier family never reaches a later one.
constexpr NumberedFamily kNumberedFamilies[] = {
    DrawCardPicture,     DrawStackPicture,    DrawButtonPicture, DrawBubblePicture, DrawMarkPicture,
    DrawAnimatedPicture, DrawPortraitPicture, DrawPanelPicture,  DrawWildPicture,
};

constexpr NamedFamily kNamedFamilies[] = {DrawNamedBackground, DrawNamedBubble, DrawNamedDialog};

void Complain(const QString& what) {
    std::fprintf(stderr, "kesto-art: %s\n", qPrintable(what));
}

// Every frame must have the size the table promises at the density it was
// drawn at, or the layout that relies on it would be wrong without anyone
// noticing.
bool CheckSize(const ArtPicture& picture, QSize designSize, double density, const QString& what) {
    // Every frame must match the device size exactly. A picture with no frames also fails here,
    // but without a message.
    const QSize size = DeviceSize(designSize, density);
    for (const ArtFrame& frame : picture.frames) {
        if (frame.image.size() != size) {
            Complain(QStringLiteral("%1 drawn at %2x%3 instead of %4x%5")
                         .arg(what)
                         .arg(frame.image.width())
                         .arg(frame.image.height())
                         .arg(size.width())
                         .arg(size.height()));
            return false;
        }
    }
    return !picture.frames.empty();
}

bool WriteOne(const ArtPicture& picture, QSize size, double density, const QString& folder,
              const QString& key) {
    // The GIF is written only after the size check passes, and the file name is the key followed
    // by .gif.
    if (!CheckSize(picture, size, density, key))
        return false;
    QString error;
    if (!WriteGif(picture, folder + QLatin1Char('/') + key + QStringLiteral(".gif"), &error)) {
        Complain(key + QStringLiteral(": ") + error);
        return false;
    }
    return true;
}

bool WriteResourceList(const QString& folder, const QStringList& keys) {
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves no partial resource list.
    QSaveFile file(folder + QStringLiteral("/kesto_pictures.qrc"));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray text =
        "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/kesto/pictures\">\n";
    for (const QString& key : keys)
        text += "  <file>" + key.toUtf8() + ".gif</file>\n";
    text += "</qresource>\n</RCC>\n";
    file.write(text);
    return file.commit();
}

bool DensityInRange(double density) {
    // isfinite rejects NaN and infinities before they reach the range comparisons.
    return std::isfinite(density) && density >= kLowestDensity && density <= kHighestDensity;
}

// Marks every frame with the density it was drawn at, also a frame a family
// made by copying another.
void CarryDensity(ArtPicture* picture, double density) {
    for (ArtFrame& frame : picture->frames)
        frame.image.setDevicePixelRatio(density);
}

// Returns the first range that holds the id, or null when none does; lookups are a linear scan of
// the table.
const view::pictures::IdRange* RangeOf(int id) {
    for (const auto& range : view::pictures::kIdRanges) {
        if (id >= range.first && id <= range.last)
            return &range;
    }
    return nullptr;
}

const view::pictures::NamedPicture* NamedEntry(std::string_view name) {
    for (const auto& named : view::pictures::kNamedPictures) {
        if (named.name == name)
            return &named;
    }
    return nullptr;
}

} // namespace

bool DrawNumbered(int id, QSize size, ArtPicture* out) {
    for (NumberedFamily family : kNumberedFamilies) {
        if (family(id, size, out))
            return true;
    }
    return false;
}

bool DrawNamed(std::string_view name, QSize size, ArtPicture* out) {
    for (NamedFamily family : kNamedFamilies) {
        if (family(name, size, out))
            return true;
    }
    return false;
}

// The output is assigned only on full success, so on any failure out keeps its previous contents.
bool DrawNumberedAt(int id, double density, ArtPicture* out) {
    const view::pictures::IdRange* range = RangeOf(id);
    if (range == nullptr || !DensityInRange(density))
        return false;
    const QSize size(range->width, range->height);
    ArtPicture picture;
    // The scope keeps the density in effect for the drawing call below, which is why DrawNumbered
    // itself takes only the design size.
    const DensityScope scope(density);
    if (!DrawNumbered(id, size, &picture) ||
        !CheckSize(picture, size, density, QString::number(id)))
        return false;
    // The ratio is set after the size check, so frames are compared in raw device pixels.
    CarryDensity(&picture, density);
    *out = std::move(picture);
    return true;
}

bool DrawNamedAt(std::string_view name, double density, ArtPicture* out) {
    const view::pictures::NamedPicture* named = NamedEntry(name);
    if (named == nullptr || !DensityInRange(density))
        return false;
    const QSize size(named->width, named->height);
    ArtPicture picture;
    const DensityScope scope(density);
    if (!DrawNamed(named->name, size, &picture) ||
        !CheckSize(picture, size, density,
                   QString::fromLatin1(named->name.data(), qsizetype(named->name.size()))))
        return false;
    CarryDensity(&picture, density);
    *out = std::move(picture);
    return true;
}

// Returns the number of failures. A bad density or a folder that cannot be created counts as a
// single failure and stops before any drawing.
int WriteCatalogue(const QString& folder, double density) {
    if (!DensityInRange(density)) {
        Complain(QStringLiteral("density %1 is outside %2..%3")
                     .arg(density)
                     .arg(kLowestDensity)
                     .arg(kHighestDensity));
        return 1;
    }
    const DensityScope scope(density);
    if (!QDir().mkpath(folder)) {
        Complain(QStringLiteral("cannot create ") + folder);
        return 1;
    }
    // The resource list is what the build waits for: it is removed first and
    // written only when every picture was drawn, so a failed run is never
    // taken for a finished catalogue by the next build.
    QFile::remove(folder + QStringLiteral("/kesto_pictures.qrc"));
    int failures = 0;
    QStringList keys;
    // A picture that fails to draw is skipped, while every other table entry is still attempted,
    // so one run reports all missing art at once.
    for (const auto& range : view::pictures::kIdRanges) {
        for (int id = range.first; id <= range.last; ++id) {
            const QSize size(range.width, range.height);
            const QString key = QString::number(id);
            ArtPicture picture;
            if (!DrawNumbered(id, size, &picture)) {
                Complain(QStringLiteral("no art for picture ") + key);
                ++failures;
                continue;
            }
            if (!WriteOne(picture, size, density, folder, key))
                ++failures;
            // The key is added even when writing failed; this does no harm because any failure
            // stops the resource list from being written.
            keys.append(key);
        }
    }
    for (const auto& named : view::pictures::kNamedPictures) {
        const QSize size(named.width, named.height);
        const QString key = QString::fromLatin1(named.name.data(), qsizetype(named.name.size()));
        ArtPicture picture;
        if (!DrawNamed(named.name, size, &picture)) {
            Complain(QStringLiteral("no art for picture ") + key);
            ++failures;
            continue;
        }
        if (!WriteOne(picture, size, density, folder, key))
            ++failures;
        keys.append(key);
    }
    // The resource list is written only when the failure count is still zero, and a failure to
    // write it adds one more failure.
    if (failures == 0 && !WriteResourceList(folder, keys)) {
        Complain(QStringLiteral("cannot write the resource list in ") + folder);
        ++failures;
    }
    return failures;
}

} // namespace kesto::art
