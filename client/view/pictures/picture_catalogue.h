// The picture catalogue: every picture of the table, numbered or named,
// compiled into the program as resources (generated at build time at 1x),
// and drawn again by the same generator at any other density a screen or a
// scale asks for, so no picture is ever shown enlarged from a smaller bitmap.
//
// The catalogue object is created by its owner (the main window) and keeps
// its own pixmap cache; nothing here is global except the compiled-in bytes.
// Pixmaps need the application object (QGuiApplication) to exist; bytes and
// sizes do not.
// The list of what exists, with sizes, is picture_table.h.
#pragma once

#include "client/view/pictures/picture_table.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringView>
#include <cstddef>
#include <functional>
#include <vector>

namespace kesto::view {

class PictureCatalogue {
public:
    PictureCatalogue();

    // Numbered pictures.
    bool Has(int id) const;
    // The size the picture is drawn at; an invalid QSize when unknown.
    QSize SizeOf(int id) const;
    // The GIF file as carried (for the animated picture control); empty when
    // unknown.
    QByteArray GifBytes(int id) const;
    // The first frame, decoded once and cached; a null pixmap when unknown.
    QPixmap Pixmap(int id) const;

    // Named pictures (the constants of picture_table.h).
    bool HasNamed(QStringView name) const;
    QSize NamedSizeOf(QStringView name) const;
    QByteArray NamedGifBytes(QStringView name) const;
    QPixmap NamedPixmap(QStringView name) const;

    // The picture drawn afresh at a pixel density: its design size times
    // `density` in pixels, with that devicePixelRatio, so its
    // device-independent size stays the design size. For a scale or a screen
    // at which the 1x bitmap would have to be enlarged. A density within
    // kSameDensity of 1 answers the 1x picture; a picture that cannot be
    // drawn answers a null pixmap. Cached like the 1x pictures.
    QPixmap PixmapAt(int id, double density) const;
    QPixmap NamedPixmapAt(QStringView name, double density) const;
    // Every frame of an animated picture drawn at a density (each with that
    // devicePixelRatio); empty when it cannot be drawn.
    QList<QImage> FramesAt(int id, double density) const;
    // Densities this close are drawn as one.
    static constexpr double kSameDensity = 1.0 / 64;

    // Every numbered id, ascending.
    static QList<int> Ids();
    // Every picture name.
    static QList<QString> Names();

    // How many pictures this catalogue has decoded so far (each at most once).
    int DecodeCount() const { return decodeCount_; }

private:
    QPixmap CachedPixmap(const QString& key) const;
    // The picture drawn at a density, kept with the last few densities it
    // was asked at (elements of two sizes share a picture).
    QPixmap Drawing(const QString& key, double density,
                    const std::function<QList<QImage>()>& draw) const;
    struct Drawn {
        double density;
        QPixmap pixmap;
    };
    static constexpr std::size_t kDrawingsKept = 3;
    mutable QHash<QString, std::vector<Drawn>> drawings_;

    mutable QHash<QString, QPixmap> cache_;
    mutable int decodeCount_ = 0;
};

} // namespace kesto::view
