#include "preview_pages.h"

#include <QPainter>
#include <QPicture>

#include "page_drawing.h"
#include "page_picture.h"

namespace {

// A bitmap may carry no resolution at all; replaying a page needs one.
void setScreenResolution(QImage& image) {
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
}

}  // namespace

void PreviewPages::takeBackgrounds(const PreviewRequests& requests) {
    for (int i = 0; i < 2; ++i) {
        const QString& path = requests.background[i];
        if (path.isEmpty()) continue;
        Background& shown = m_background[i];
        const FileStamp stamp = FileStamp::of(path);
        if (path == shown.path && stamp == shown.stamp && !shown.image.isNull()) continue;
        QImage loaded(path);
        if (loaded.isNull()) continue;
        loaded = loaded.convertToFormat(QImage::Format_RGB32);
        setScreenResolution(loaded);
        shown = {path, stamp, loaded};
    }
}

QImage PreviewPages::composed(int page, const PagePicture& picture) const {
    QImage image = m_background[page == 2 ? 1 : 0].image;
    if (image.isNull()) {
        image = QImage(kImageSize, QImage::Format_RGB32);
        image.fill(Qt::white);
        setScreenResolution(image);
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    vFunDrawPagePicture(painter, picture, kPageRect);
    return image;
}
