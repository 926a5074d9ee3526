/*
 * Serves the table's pictures from GIF resources compiled into the program, by number or by name,
 * and accepts only what the ranges and names of picture_table.h list. A 1x picture is read from
 * its resource, decoded once and kept in cache_ under its key. Any other density is first rounded
 * to a multiple of kSameDensity; a rounded density of 1 falls back to the 1x picture, while others
 * are redrawn by the art generator and kept per key by Drawing. Every decode and drawing adds to
 * decodeCount_. The constructor registers the resources, so it must run before any bytes are read.
 */
#include "client/view/pictures/picture_catalogue.h"

#include "client/view/art/art_catalogue.h"
#include "client/view/art/art_style.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <cmath>
#include <string_view>

// The generated resource lives in a static library, so its registration has
// to be pulled in by hand; Q_INIT_RESOURCE only works outside a namespace.
static void RegisterPictureResources() {
    Q_INIT_RESOURCE(kesto_pictures);
}

namespace kesto::view {

namespace {

// Scans the ranges in order, both ends inclusive; an id in a gap finds nothing, e.g. 180 lies
// between the runs ending at 179 and starting at 181, so it answers nullptr.
const pictures::IdRange* RangeOf(int id) {
    for (const auto& range : pictures::kIdRanges) {
        if (id >= range.first && id <= range.last)
            return &range;
    }
    return nullptr;
}

// Exact, case-sensitive match against the table's Latin-1 names.
const pictures::NamedPicture* NamedEntry(QStringView name) {
    for (const auto& entry : pictures::kNamedPictures) {
        if (name == QLatin1StringView(entry.name.data(), qsizetype(entry.name.size())))
            return &entry;
    }
    return nullptr;
}

// The key is the id in decimal or the picture name, e.g. id 18 gives ":/kesto/pictures/18.gif".
QString ResourcePath(const QString& key) {
    return QLatin1StringView(pictures::kResourcePrefix.data(),
                             qsizetype(pictures::kResourcePrefix.size())) +
           key + QStringLiteral(".gif");
}

// A missing or unreadable resource answers empty bytes; CachedPixmap then decodes these to a null
// pixmap.
QByteArray ReadResource(const QString& key) {
    QFile file(ResourcePath(key));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Densities are drawn in steps, so a cache of them stays small however the
// scale and the screen combine.
double SteppedDensity(double density) {
    const double step = PictureCatalogue::kSameDensity;
    // E.g. 1.26 / (1/64) = 80.64, which rounds to 81, giving 81/64 = 1.265625.
    return std::round(density / step) * step;
}

bool IsOwnDensity(double stepped) {
    // Since densities arrive already stepped, in practice this catches only the step at 1 itself.
    return std::abs(stepped - 1.0) < PictureCatalogue::kSameDensity / 2;
}

QString DensityKey(const QString& key, double stepped) {
    return key + QLatin1Char('@') +
           QString::number(std::lround(stepped / PictureCatalogue::kSameDensity));
}

// Without the font the words on the pictures are drawn in, a fresh drawing
// would lose them: the 1x bitmap, enlarged, is the better picture then.
bool CanDraw() {
    // The font lookup runs once per process; later calls reuse the answer.
    static const bool can = !art::CjkFamily().isEmpty();
    return can;
}

QList<QImage> Frames(const art::ArtPicture& picture) {
    QList<QImage> frames;
    for (const art::ArtFrame& frame : picture.frames) {
        frames.append(frame.image);
    }
    return frames;
}

QList<QImage> DrawId(int id, double density) {
    art::ArtPicture picture;
    // An empty list, from a missing font or a failed drawing, becomes a null pixmap in Drawing.
    if (!CanDraw() || !art::DrawNumberedAt(id, density, &picture)) {
        return {};
    }
    return Frames(picture);
}

QList<QImage> DrawName(QStringView name, double density) {
    const QByteArray latin = name.toLatin1();
    art::ArtPicture picture;
    if (!CanDraw() || !art::DrawNamedAt(std::string_view(latin.constData(),
                                                         static_cast<std::size_t>(latin.size())),
                                        density, &picture)) {
        return {};
    }
    return Frames(picture);
}

} // namespace

PictureCatalogue::PictureCatalogue() {
    RegisterPictureResources();
}

bool PictureCatalogue::Has(int id) const {
    return RangeOf(id) != nullptr;
}

QSize PictureCatalogue::SizeOf(int id) const {
    const auto* range = RangeOf(id);
    return range ? QSize(range->width, range->height) : QSize();
}

QByteArray PictureCatalogue::GifBytes(int id) const {
    return Has(id) ? ReadResource(QString::number(id)) : QByteArray();
}

QPixmap PictureCatalogue::Pixmap(int id) const {
    return Has(id) ? CachedPixmap(QString::number(id)) : QPixmap();
}

bool PictureCatalogue::HasNamed(QStringView name) const {
    return NamedEntry(name) != nullptr;
}

QSize PictureCatalogue::NamedSizeOf(QStringView name) const {
    const auto* entry = NamedEntry(name);
    return entry ? QSize(entry->width, entry->height) : QSize();
}

QByteArray PictureCatalogue::NamedGifBytes(QStringView name) const {
    return HasNamed(name) ? ReadResource(name.toString()) : QByteArray();
}

QPixmap PictureCatalogue::NamedPixmap(QStringView name) const {
    return HasNamed(name) ? CachedPixmap(name.toString()) : QPixmap();
}

QPixmap PictureCatalogue::PixmapAt(int id, double density) const {
    if (!Has(id)) {
        return {};
    }
    const double stepped = SteppedDensity(density);
    // A zero, negative or NaN density also takes the 1x picture, since !(stepped > 0) is true for
    // each.
    if (IsOwnDensity(stepped) || !(stepped > 0)) {
        return Pixmap(id);
    }
    return Drawing(QString::number(id), stepped, [id, stepped] { return DrawId(id, stepped); });
}

QPixmap PictureCatalogue::NamedPixmapAt(QStringView name, double density) const {
    if (!HasNamed(name)) {
        return {};
    }
    const double stepped = SteppedDensity(density);
    if (IsOwnDensity(stepped) || !(stepped > 0)) {
        return NamedPixmap(name);
    }
    return Drawing(name.toString(), stepped,
                   [name = name.toString(), stepped] { return DrawName(name, stepped); });
}

// Not cached and with no 1x shortcut: every call draws all frames afresh and counts one decode.
QList<QImage> PictureCatalogue::FramesAt(int id, double density) const {
    const double stepped = SteppedDensity(density);
    if (!Has(id) || !(stepped > 0)) {
        return {};
    }
    ++decodeCount_;
    return DrawId(id, stepped);
}

QPixmap PictureCatalogue::Drawing(const QString& key, double density,
                                  const std::function<QList<QImage>()>& draw) const {
    // operator[] creates an empty list for a key asked about for the first time.
    std::vector<Drawn>& kept = drawings_[key];
    for (const Drawn& drawn : kept) {
        // Exact comparison works because every density reaching here has been stepped the same
        // way.
        if (drawn.density == density) {
            return drawn.pixmap;
        }
    }
    const QList<QImage> frames = draw();
    QPixmap pixmap;
    if (!frames.isEmpty()) {
        // Only the first frame is kept; the devicePixelRatio keeps its logical size at the design
        // size.
        pixmap = QPixmap::fromImage(frames.front());
        pixmap.setDevicePixelRatio(density);
    }
    // Counted even when the drawing failed, since that failure is cached as a null pixmap.
    ++decodeCount_;
    // A window resized through many sizes would otherwise keep a drawing of
    // every picture at each of them.
    if (kept.size() >= kDrawingsKept) {
        // The oldest drawing goes first, so at most kDrawingsKept densities stay per key.
        kept.erase(kept.begin());
    }
    kept.push_back({density, pixmap});
    return pixmap;
}

QList<int> PictureCatalogue::Ids() {
    QList<int> ids;
    for (const auto& range : pictures::kIdRanges) {
        for (int id = range.first; id <= range.last; ++id)
            ids.append(id);
    }
    // Sorting keeps the ascending order whatever order the ranges are listed in.
    std::sort(ids.begin(), ids.end());
    return ids;
}

QList<QString> PictureCatalogue::Names() {
    QList<QString> names;
    for (const auto& entry : pictures::kNamedPictures)
        names.append(QString::fromLatin1(entry.name.data(), qsizetype(entry.name.size())));
    return names;
}

QPixmap PictureCatalogue::CachedPixmap(const QString& key) const {
    // A hit may be a null pixmap stored after a failed read.
    if (auto found = cache_.constFind(key); found != cache_.constEnd())
        return found.value();
    // A picture that cannot be read is remembered as null too, so a broken
    // resource costs one attempt and not one per element.
    QByteArray bytes = ReadResource(key);
    QBuffer buffer(&bytes);
    // The format is fixed to GIF and read() returns the first frame only.
    QImageReader reader(&buffer, "gif");
    QPixmap pixmap = QPixmap::fromImage(reader.read());
    ++decodeCount_;
    cache_.insert(key, pixmap);
    return pixmap;
}

} // namespace kesto::view
