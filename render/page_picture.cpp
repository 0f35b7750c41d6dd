#include "page_picture.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPen>

namespace {

// QPicture::play scales by the target device's resolution over the default one; the same ratio
// is read here from an empty picture, whose resolution is that default. Not positive: the
// device has no resolution and shows nothing.
QSizeF replayScale(const QPainter& painter) {
    static const QSizeF pictureDpi = [] {
        const QPicture reference;
        return QSizeF(reference.logicalDpiX(), reference.logicalDpiY());
    }();
    return QSizeF(painter.device()->logicalDpiX() / pictureDpi.width(),
                  painter.device()->logicalDpiY() / pictureDpi.height());
}

// `picture` stretched from its bounding rectangle into `target`, undoing the replay scaling.
void drawPictureInto(QPainter& painter, const QPicture& picture, const QRectF& target) {
    const QSizeF replay = replayScale(painter);
    const QRectF source(picture.boundingRect());
    if (!(replay.width() > 0) || !(replay.height() > 0) || source.isEmpty()) return;
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / source.width(), target.height() / source.height());
    painter.translate(-source.topLeft());
    painter.scale(1 / replay.width(), 1 / replay.height());
    painter.drawPicture(0, 0, picture);
    painter.restore();
}

void drawMark(QPainter& painter, const PageMark& mark) {
    if (mark.rect.isEmpty()) return;  // a place of no size holds nothing to see
    painter.save();
    painter.setTransform(mark.turn, true);
    if (!mark.image.isNull()) {
        painter.drawImage(mark.rect, mark.image);
    } else if (!mark.picture.isNull()) {
        drawPictureInto(painter, mark.picture, mark.rect);
    }
    painter.restore();
}

}  // namespace

int iFunPointsToUnits(int points) {
    // Rounded like the points-to-pixels conversion of a 96-dpi screen (12 pt = 16, 14 pt = 19).
    return (points * 96 + (points >= 0 ? 36 : -36)) / 72;
}

void vFunDrawPagePicture(QPainter& painter, const PagePicture& page, const QRectF& target) {
    const QSizeF replay = replayScale(painter);
    if (!(replay.width() > 0) || !(replay.height() > 0)) return;

    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / kPageWidth, target.height() / kPageHeight);
    for (const PageMark& mark : page.marks) drawMark(painter, mark);
    drawDotRows(painter, page.dots);
    painter.scale(1 / replay.width(), 1 / replay.height());
    // A recording leaves out a pen or brush equal to the painter's default, so the replay would
    // draw with whatever the target painter holds: start from the canvas defaults.
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawPicture(0, 0, page.drawing);
    painter.restore();
}
