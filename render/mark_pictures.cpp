/*
 * Reads the two mark files through one cache per kind, keyed by path; each entry keeps the file's
 * stamp and is read again only when that stamp differs.
 */
#include "mark_pictures.h"

#include <QHash>
#include <QSet>

#include "file_stamp.h"

namespace {

template <typename Picture>
struct Cached {
    FileStamp stamp;
    Picture picture;
    bool ok = false;
};

// An indexed or transparent image comes back as it is; otherwise its distinct RGB colours are
// counted, and 256 or fewer become the exact colour table of an 8-bit copy.
QImage withFewestBytes(const QImage& image) {
    if (image.format() == QImage::Format_Indexed8 || image.hasAlphaChannel()) return image;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QSet<QRgb> colours;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            colours.insert(line[x]);
            // A 257th colour ends the count, and the image stays as read.
            if (colours.size() > 256) return image;
        }
    }
    const QList<QRgb> table(colours.cbegin(), colours.cend());
    return rgb.convertToFormat(QImage::Format_Indexed8, table,
                               Qt::ThresholdDither | Qt::AvoidDither);
}

// The picture of `path` as last read, read again only when the file has changed since.
template <typename Picture, typename Read>
const Cached<Picture>& cachedRead(QHash<QString, Cached<Picture>>& cache, const QString& path,
                                  Read read) {
    const FileStamp stamp = FileStamp::of(path);
    auto found = cache.find(path);
    // A failed read is cached too, with ok false, so an unchanged unreadable file is not read
    // again.
    if (found == cache.end() || found->stamp != stamp) {
        Cached<Picture> fresh;
        fresh.stamp = stamp;
        fresh.ok = read(fresh.picture);
        found = cache.insert(path, fresh);
    }
    return *found;
}

}  // namespace

bool bFunMarkPicture(const QString& path, QPicture& picture) {
    static QHash<QString, Cached<QPicture>> cache;
    const Cached<QPicture>& read = cachedRead(cache, path, [&path](QPicture& loaded) {
        // A picture with an empty bounding rectangle counts as unreadable.
        return loaded.load(path) && !QRectF(loaded.boundingRect()).isEmpty();
    });
    picture = read.picture;
    return read.ok;
}

QImage imgFunMarkImage(const QString& path) {
    static QHash<QString, Cached<QImage>> cache;
    return cachedRead(cache, path, [&path](QImage& loaded) {
               loaded = withFewestBytes(QImage(path));
               return !loaded.isNull();
           }).picture;
}
