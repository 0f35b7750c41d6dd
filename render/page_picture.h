#pragma once

#include <QImage>
#include <QList>
#include <QPicture>
#include <QRectF>
#include <QSize>
#include <QTransform>

#include "dot_rows.h"
#include "page_size.h"

class QPainter;

// A page picture: a QPicture of kPageWidth x kPageHeight units.

// Font sizes are given in points; a page holds them as pixel sizes at 96 units per inch, so a
// recording never depends on the resolution of the screen it was made on.
int iFunPointsToUnits(int points);

// A picture every printed certificate carries (the eagle, a vector picture, or the stamp place,
// a bitmap), placed on a page but kept out of its recording. A recording would store its own
// copy of the mark on every page, and each replay would hand the printer or the PDF a new copy
// again; drawn from the one shared object, the mark is sent once per document.
struct PageMark {
    QRectF rect;       // where it lands, in page units
    QPicture picture;  // the vector mark, or empty
    QImage image;      // the bitmap mark, or null
    QTransform turn;   // in page units, applied before the page's placement (a turned page)
};

// A page as printed: the marks first, the screen's dotted lines (see DotRow), then the recorded
// drawing over them.
struct PagePicture {
    QPicture drawing;
    QList<PageMark> marks;
    QList<DotRow> dots;

    PagePicture() = default;
    // Most pages carry no mark: a recording alone is a page.
    PagePicture(const QPicture& recorded) : drawing(recorded) {}  // NOLINT(google-explicit-constructor)
};

// Draws `page` stretched into `target` (in `painter`'s logical coordinates) on any device.
// Replaying a QPicture scales by the device's resolution over the screen's; this undoes that.
void vFunDrawPagePicture(QPainter& painter, const PagePicture& page, const QRectF& target);
