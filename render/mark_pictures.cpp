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

QImage withFewestBytes(const QImage& image) {
    if (image.format() == QImage::Format_Indexed8 || image.hasAlphaChannel()) return image;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QSet<QRgb> colours;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            colours.insert(line[x]);
            if (colours.size() > 256) return image;
        }
    }
    const QList<QRgb> table(colours.cbegin(), colours.cend());
    return rgb.convertToFormat(QImage::Format_Indexed8, table,
                               Qt::ThresholdDither | Qt::AvoidDither);
}

}  // namespace

bool bFunMarkPicture(const QString& path, QPicture& picture) {
    static QHash<QString, Cached<QPicture>> cache;
    const FileStamp stamp = FileStamp::of(path);
    auto found = cache.find(path);
    if (found == cache.end() || found->stamp != stamp) {
        Cached<QPicture> read;
        read.stamp = stamp;
        read.ok = read.picture.load(path) && !QRectF(read.picture.boundingRect()).isEmpty();
        found = cache.insert(path, read);
    }
    picture = found->picture;
    return found->ok;
}

QImage imgFunMarkImage(const QString& path) {
    static QHash<QString, Cached<QImage>> cache;
    const FileStamp stamp = FileStamp::of(path);
    auto found = cache.find(path);
    if (found == cache.end() || found->stamp != stamp) {
        Cached<QImage> read;
        read.stamp = stamp;
        read.picture = withFewestBytes(QImage(path));
        found = cache.insert(path, read);
    }
    return found->picture;
}
