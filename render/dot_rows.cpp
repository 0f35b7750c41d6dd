#include "dot_rows.h"

#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRectF>
#include <QTransform>

#include <cmath>

#include "page_size.h"

namespace {

// Where a dot may fall within a pixel, in steps of this fraction: finer than the eye can tell
// on a preview, coarse enough that a page needs only a few strips.
constexpr int kPhases = 8;
// Transparent pixels around the dots of a strip, so smoothing never reaches its edge.
constexpr int kMargin = 2;
// Strips kept at most; a new scale or ink beyond them starts the cache afresh.
constexpr int kMaxStrips = 256;

// Every dot its own shape, filled in the row's ink (the painter's pen off).
void fillRowDotByDot(QPainter& painter, const DotRow& row) {
    painter.setBrush(row.ink);
    const QPointF half(row.size / 2, row.size / 2);
    QPointF centre = row.centre;
    for (int i = 0; i < row.count; ++i, centre.rx() += row.step) {
        const QRectF box(centre - half, centre + half);
        if (row.round) {
            painter.drawEllipse(box);
        } else {
            painter.drawRect(box);
        }
    }
}

struct StripKey {
    qreal size, step, scaleX, scaleY;
    bool round;
    QRgb ink;
    int phaseX, phaseY;
    bool operator==(const StripKey& other) const {
        return size == other.size && step == other.step && scaleX == other.scaleX &&
               scaleY == other.scaleY && round == other.round && ink == other.ink &&
               phaseX == other.phaseX && phaseY == other.phaseY;
    }
};

size_t qHash(const StripKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.size, key.step, key.scaleX, key.scaleY, key.round, key.ink,
                      key.phaseX, key.phaseY);
}

// The dots a strip holds: a row across the whole page.
int stripDots(qreal step) {
    return int(kPageWidth / step) + 2;
}

// A page-wide row of dots in device pixels, smoothed exactly as the dots would be on the
// device. The first dot's centre lies at `origin` plus the key's phase.
struct Strip {
    QImage image;
    QPoint origin;
};

Strip makeStrip(const StripKey& key) {
    const qreal dotWidth = key.size * key.scaleX;
    const qreal dotHeight = key.size * key.scaleY;
    const qreal step = key.step * key.scaleX;
    const int dots = stripDots(key.step);
    Strip strip;
    strip.origin = QPoint(kMargin + int(std::ceil(dotWidth / 2)), kMargin + int(std::ceil(dotHeight / 2)));
    const QPointF first = QPointF(strip.origin) + QPointF(key.phaseX, key.phaseY) / kPhases;
    const QSize size(int(std::ceil(first.x() + (dots - 1) * step + dotWidth / 2)) + kMargin,
                     int(std::ceil(first.y() + dotHeight / 2)) + kMargin);
    strip.image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    strip.image.fill(Qt::transparent);
    // The row in page units under the device's scale, so its dots are smoothed as the device
    // would smooth them.
    QPainter painter(&strip.image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.translate(first);
    painter.scale(key.scaleX, key.scaleY);
    fillRowDotByDot(painter, {QPointF(0, 0), key.step, dots, key.size, key.round, QColor::fromRgba(key.ink)});
    return strip;
}

const Strip& stripFor(const StripKey& key) {
    // One cache per thread: pages may be drawn away from the window's thread.
    thread_local QHash<StripKey, Strip> strips;
    auto found = strips.constFind(key);
    if (found != strips.cend()) return *found;
    if (strips.size() >= kMaxStrips) strips.clear();
    return *strips.insert(key, makeStrip(key));
}

// Splits a device coordinate into whole pixels and a phase in kPhases-ths of a pixel.
std::pair<int, int> pixelAndPhase(qreal at) {
    const qreal steps = std::round(at * kPhases);
    const qreal pixel = std::floor(steps / kPhases);
    return {int(pixel), int(steps - pixel * kPhases)};
}

bool stampsOn(const QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    const QTransform toDevice = painter.combinedTransform();
    return engine && engine->type() == QPaintEngine::Raster &&
           painter.device()->devType() == QInternal::Image &&
           toDevice.type() <= QTransform::TxScale && toDevice.m11() > 0 && toDevice.m22() > 0;
}

void stampRow(QPainter& painter, const DotRow& row, const QTransform& toDevice) {
    // A row longer than the page (a line entered past its edge) takes several strips.
    if (row.count > stripDots(row.step)) {
        DotRow part = row;
        part.count = stripDots(row.step);
        stampRow(painter, part, toDevice);
        part.centre.rx() += part.count * row.step;
        part.count = row.count - part.count;
        stampRow(painter, part, toDevice);
        return;
    }
    const QPointF first = toDevice.map(row.centre);
    const auto [pixelX, phaseX] = pixelAndPhase(first.x());
    const auto [pixelY, phaseY] = pixelAndPhase(first.y());
    const Strip& strip = stripFor({row.size, row.step, toDevice.m11(), toDevice.m22(), row.round,
                                   row.ink.rgba(), phaseX, phaseY});
    // The strip up to halfway between the row's last dot and the next one.
    const qreal lastCentre = strip.origin.x() + qreal(phaseX) / kPhases +
                             (row.count - 1) * row.step * toDevice.m11();
    const int width = qMin(strip.image.width(),
                           int(std::ceil(lastCentre + row.step * toDevice.m11() / 2)));
    painter.save();
    painter.setWorldMatrixEnabled(false);
    painter.setViewTransformEnabled(false);
    painter.drawImage(QPoint(pixelX, pixelY) - strip.origin, strip.image,
                      QRect(0, 0, width, strip.image.height()));
    painter.restore();
}

}  // namespace

void drawDotRows(QPainter& painter, const QList<DotRow>& rows) {
    if (rows.isEmpty()) return;
    const bool stamps = stampsOn(painter);
    const QTransform toDevice = painter.combinedTransform();
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const DotRow& row : rows) {
        if (row.count <= 0 || !(row.size > 0)) continue;
        // Dots closer than two pixels would be cut apart where a strip ends: those are filled
        // one by one.
        if (stamps && (row.step - row.size) * toDevice.m11() >= 2) {
            stampRow(painter, row, toDevice);
        } else {
            fillRowDotByDot(painter, row);
        }
    }
    painter.restore();
}
