/*
 * Keeps the blank-form picture of each preview page and composes page pictures over it. A preview
 * rendering's requests go to takeBackgrounds and its pages to setWaitingPages. takeWaiting
 * composes a page once, when its tab shows, and composed paints the page picture into kPageRect on
 * a copy of the background, or on a white sheet when there is none.
 */
#include "preview_pages.h"

#include <QPainter>
#include <QPicture>

#include <utility>

#include "page_drawing.h"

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
        // QPainter cannot paint on every stored format, such as 8-bit indexed images; after
        // conversion composed can paint on a copy.
        loaded = loaded.convertToFormat(QImage::Format_RGB32);
        setScreenResolution(loaded);
        shown = {path, stamp, loaded};
    }
}

void PreviewPages::setWaitingPages(const std::array<PagePicture, 2>& pages) {
    m_waiting = {pages[0], pages[1]};
}

QImage PreviewPages::takeWaiting(int page) {
    if (page < 1 || page > 2 || !m_waiting[page - 1]) return {};
    // The slot is cleared before composing, so a second call for the same page returns a null
    // image.
    const PagePicture picture = *std::exchange(m_waiting[page - 1], std::nullopt);
    return composed(page, picture);
}

QImage PreviewPages::composed(int page, const PagePicture& picture) const {
    // The copy shares data with the kept background until it is painted, then detaches, so the
    // background stays unpainted for the next rendering.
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
