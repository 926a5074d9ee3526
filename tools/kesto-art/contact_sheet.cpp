/*
 * Builds a single PNG contact sheet from the GIFs of one folder. ReadFolder loads the files whose
 * base name matches the filter, up to 16 frames each, and sorts them with numeric names first.
 * WriteContactSheet then makes two passes over the entries: the first packs cells into rows of a
 * sheet of fixed width and works out its height, and the second paints each frame over a checker
 * with a label under the cell. It returns false and reports on standard error when no GIF matches
 * or the file cannot be saved.
 */
#include "tools/kesto-art/contact_sheet.h"

#include "client/view/art/art_style.h"

#include <QDir>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>

namespace kesto::art {

namespace {

struct Entry {
    QString key;
    std::vector<QImage> frames;
};

constexpr int kSheetWidth = 1800;
constexpr int kMaxThumb = 260;
constexpr int kLabel = 16;
constexpr int kGap = 8;

// Numeric keys come before all other keys and sort by value, the rest by string order, so 9, 10
// and ace sort in that order.
bool NumberFirst(const QString& a, const QString& b) {
    bool aNumber = false, bNumber = false;
    const int aValue = a.toInt(&aNumber);
    const int bValue = b.toInt(&bNumber);
    if (aNumber != bNumber)
        return aNumber;
    return aNumber ? aValue < bValue : a < b;
}

std::vector<Entry> ReadFolder(const QString& folder, const QString& filter) {
    std::vector<Entry> entries;
    // An empty filter matches every name. The pattern is not anchored, so a match anywhere in the
    // base name counts.
    const QRegularExpression pattern(filter.isEmpty() ? QStringLiteral(".*") : filter);
    for (const QFileInfo& info :
         QDir(folder).entryInfoList({QStringLiteral("*.gif")}, QDir::Files)) {
        const QString key = info.completeBaseName();
        if (!pattern.match(key).hasMatch())
            continue;
        Entry entry{key, {}};
        QImageReader reader(info.filePath());
        QImage frame;
        while (entry.frames.size() < 16 && reader.read(&frame))
            entry.frames.push_back(frame);
        entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return NumberFirst(a.key, b.key); });
    return entries;
}

// The zoom multiplies the size first, then a side above 260×zoom shrinks the whole image while
// keeping its shape: 600×300 at zoom 2 becomes 1200×600, which is scaled to 520×260.
QSize ThumbSize(QSize size, int zoom) {
    const int limit = kMaxThumb * zoom;
    size *= zoom;
    if (size.width() <= limit && size.height() <= limit)
        return size;
    return size.scaled(limit, limit, Qt::KeepAspectRatio);
}

// The sheet background is a neutral checker so transparent areas show.
void PaintChecker(QPainter& painter, const QRect& area) {
    // Tiles start at the area's corner every 8 pixels, and the shade alternates with the tile's
    // position on the sheet.
    for (int y = area.top(); y < area.bottom(); y += 8) {
        for (int x = area.left(); x < area.right(); x += 8) {
            const bool dark = ((x / 8) + (y / 8)) % 2;
            painter.fillRect(QRect(x, y, 8, 8),
                             dark ? QColor(150, 150, 150) : QColor(185, 185, 185));
        }
    }
}

} // namespace

bool WriteContactSheet(const QString& sheetPath, const QString& folder, const QString& filter,
                       int zoom) {
    zoom = std::clamp(zoom, 1, 8);
    const std::vector<Entry> entries = ReadFolder(folder, filter);
    if (entries.empty()) {
        std::fprintf(stderr, "kesto-art: no GIF pictures in %s\n", qPrintable(folder));
        return false;
    }
    // First pass lays the cells out in rows; the second paints them.
    struct Cell {
        const Entry* entry;
        QRect place;
    };
    std::vector<Cell> cells;
    int x = kGap, y = kGap, rowHeight = 0;
    for (const Entry& entry : entries) {
        const QSize thumb = ThumbSize(entry.frames.front().size(), zoom);
        const int frames = entry.frames.size() > 1 ? int(entry.frames.size()) : 1;
        // A cell holds all its frames side by side with 2-pixel gaps and is at least 110 wide: 3
        // frames of 100 give 304.
        const int width = std::max(thumb.width() * frames + (frames - 1) * 2, 110);
        // A cell that would pass the right margin starts a new row, unless it is already first in
        // its row, so even a cell wider than the sheet is placed.
        if (x + width > kSheetWidth - kGap && x > kGap) {
            x = kGap;
            y += rowHeight + kLabel + kGap;
            rowHeight = 0;
        }
        cells.push_back({&entry, QRect(x, y, width, thumb.height())});
        x += width + kGap;
        rowHeight = std::max(rowHeight, thumb.height());
    }
    // The height is the last row's top plus its tallest thumbnail, the label band and one gap.
    QImage sheet(kSheetWidth, y + rowHeight + kLabel + kGap, QImage::Format_RGB32);
    sheet.fill(QColor(70, 70, 76));
    QPainter painter(&sheet);
    // Smoothing is used only at zoom 1, so enlarged pixels stay sharp blocks.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, zoom == 1);
    const QFont labelFont = CjkFont(11, false);
    painter.setFont(labelFont);
    for (const Cell& cell : cells) {
        const QSize thumb = ThumbSize(cell.entry->frames.front().size(), zoom);
        int left = cell.place.left();
        for (const QImage& frame : cell.entry->frames) {
            const QRect box(left, cell.place.top(), thumb.width(), thumb.height());
            PaintChecker(painter, box);
            painter.drawImage(box, frame);
            left += thumb.width() + 2;
        }
        // The label gives the picture's own size, not the thumbnail's, and adds the frame count
        // only for animations.
        const QSize size = cell.entry->frames.front().size();
        QString label =
            QStringLiteral("%1 %2x%3").arg(cell.entry->key).arg(size.width()).arg(size.height());
        if (cell.entry->frames.size() > 1)
            label += QStringLiteral(" (%1f)").arg(cell.entry->frames.size());
        painter.setPen(QColor(235, 235, 235));
        painter.drawText(QRect(cell.place.left(), cell.place.bottom() + 2, 400, kLabel),
                         Qt::AlignLeft | Qt::AlignTop, label);
    }
    // The painter is ended so that all drawing is finished on the image before it is written.
    painter.end();
    if (!sheet.save(sheetPath)) {
        std::fprintf(stderr, "kesto-art: cannot write %s\n", qPrintable(sheetPath));
        return false;
    }
    return true;
}

} // namespace kesto::art
