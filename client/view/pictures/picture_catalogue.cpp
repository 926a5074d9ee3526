#include "client/view/pictures/picture_catalogue.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <algorithm>

// The generated resource lives in a static library, so its registration has
// to be pulled in by hand; Q_INIT_RESOURCE only works outside a namespace.
static void RegisterPictureResources() {
    Q_INIT_RESOURCE(kesto_pictures);
}

namespace kesto::view {

namespace {

const pictures::IdRange* RangeOf(int id) {
    for (const auto& range : pictures::kIdRanges) {
        if (id >= range.first && id <= range.last)
            return &range;
    }
    return nullptr;
}

const pictures::NamedPicture* NamedEntry(QStringView name) {
    for (const auto& entry : pictures::kNamedPictures) {
        if (name == QLatin1StringView(entry.name.data(), qsizetype(entry.name.size())))
            return &entry;
    }
    return nullptr;
}

QString ResourcePath(const QString& key) {
    return QLatin1StringView(pictures::kResourcePrefix.data(),
                             qsizetype(pictures::kResourcePrefix.size())) +
           key + QStringLiteral(".gif");
}

QByteArray ReadResource(const QString& key) {
    QFile file(ResourcePath(key));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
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

QList<int> PictureCatalogue::Ids() {
    QList<int> ids;
    for (const auto& range : pictures::kIdRanges) {
        for (int id = range.first; id <= range.last; ++id)
            ids.append(id);
    }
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
    if (auto found = cache_.constFind(key); found != cache_.constEnd())
        return found.value();
    // A picture that cannot be read is remembered as null too, so a broken
    // resource costs one attempt and not one per element.
    QByteArray bytes = ReadResource(key);
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "gif");
    QPixmap pixmap = QPixmap::fromImage(reader.read());
    ++decodeCount_;
    cache_.insert(key, pixmap);
    return pixmap;
}

} // namespace kesto::view
