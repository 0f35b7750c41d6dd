#pragma once

#include <QColor>
#include <QList>
#include <QPointF>

class QPainter;

// A dotted line as the screen shows it: a row of equal dots at an even step, kept beside the
// page's recording. A certificate page holds thousands of dots, and replayed one shape at a
// time they cost the preview more than all the rest of the page; a bitmap device gets each row
// stamped from a strip of dots made once.
struct DotRow {
    QPointF centre;  // of the first dot, in page units
    qreal step = 0;  // from one dot's centre to the next, along x
    int count = 0;
    qreal size = 0;     // the dot's width and height
    bool round = true;  // a round dot (a serif full stop) or a square one
    QColor ink;
};

// Draws the rows in `painter`'s current coordinates (page units). On a bitmap under a transform
// without turn or shear each row is one stamp, placed within an eighth of a pixel of where its
// dots would fall; on any other device every dot is filled as its own shape.
void drawDotRows(QPainter& painter, const QList<DotRow>& rows);
