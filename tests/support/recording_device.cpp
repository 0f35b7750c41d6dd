/*
 * Records painting instead of rasterising it: RecordingDevice owns one RecordingEngine and returns
 * it from paintEngine, so a QPainter on the device sends every draw call to that engine. The
 * engine tracks the transform, pen, brush and clip that QPainter passes through updateState. Each
 * draw call is mapped into device coordinates with the current state and appended to the engine's
 * Drawing, which tests read through drawing(). Small filled shapes without an outline become dots,
 * custom-dashed unfilled strokes become dots at their dash starts, axis-aligned outlines become
 * rects, and anything else is kept only as a bounding box in paths.
 */
#include "recording_device.h"

#include <QPaintEngine>
#include <QPainterPath>
#include <QTransform>

#include <cmath>

class RecordingEngine : public QPaintEngine {
public:
    // Claiming every feature lets QPainter hand calls to this engine as they are, rather than
    // first reducing them to simpler primitives.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    Drawing drawing;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& changed) override {
        const DirtyFlags flags = changed.state();
        if (flags & DirtyTransform) m_transform = changed.transform();
        if (flags & DirtyPen) m_pen = changed.pen();
        if (flags & DirtyBrush) m_brush = changed.brush();
        // Only the bounding box of a clip path or region is kept, so a non-rectangular clip is
        // recorded as its enclosing rectangle.
        if (flags & DirtyClipPath) clip(changed.clipPath().boundingRect(), changed.clipOperation());
        if (flags & DirtyClipRegion)
            clip(changed.clipRegion().boundingRect(), changed.clipOperation());
        if (flags & DirtyClipEnabled) m_clipEnabled = changed.isClipEnabled();
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        std::optional<QRectF> clipped;
        // The clip is attached only while clipping is enabled; m_clip is kept while disabled, so
        // enabling clipping again restores it.
        if (m_clipEnabled && m_clip) clipped = m_clip;
        drawing.texts.append(
            {item.text(), m_transform.map(p), item.font(), m_pen.color(), clipped});
    }
    void drawLines(const QLineF* lines, int count) override {
        for (int i = 0; i < count; ++i) drawing.lines.append(m_transform.map(lines[i]));
    }
    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            // A small solid fill is recorded only as a dot, not also as a rectangle.
            if (recordDot(rects[i], Qt::SquareCap)) continue;
            drawing.rects.append({m_transform.mapRect(rects[i]), m_pen.color()});
        }
    }
    void drawEllipse(const QRectF& rect) override {
        if (!recordDot(rect, Qt::RoundCap)) drawing.paths.append(m_transform.mapRect(rect));
    }
    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override {
        drawing.images.append(m_transform.mapRect(r));
    }
    void drawImage(const QRectF& r, const QImage&, const QRectF&,
                   Qt::ImageConversionFlags) override {
        drawing.images.append(m_transform.mapRect(r));
    }
    // An outlined rectangle may come back as a path; filled shapes stay shapes.
    void drawPath(const QPainterPath& path) override {
        // An unfilled path with a custom dash pattern is a dashed stroke and is recorded only as
        // dots, never as a line or shape.
        if (m_pen.style() == Qt::CustomDashLine && m_brush.style() == Qt::NoBrush) {
            recordDashes(path);
            return;
        }
        const QRectF box = path.boundingRect();
        // A rectangle path has five elements (a move and four lines), so more elements means
        // curves such as an ellipse and a round dot.
        if (recordDot(box, path.elementCount() > 5 ? Qt::RoundCap : Qt::SquareCap)) return;
        const QPolygonF outline = m_transform.map(path).toFillPolygon();
        // Five points with the first repeated at the end and edges along the axes make a stroked
        // rectangle.
        if (m_brush.style() == Qt::NoBrush && outline.size() == 5 && outline.isClosed() &&
            isAxisAligned(outline)) {
            drawing.rects.append({outline.boundingRect(), m_pen.color()});
        } else {
            drawing.paths.append(outline.boundingRect());
        }
    }
    // A picture keeps lines and rectangles as polylines and polygons; they come back as such.
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        const QPolygonF polygon =
            m_transform.map(QPolygonF(QList<QPointF>(points, points + count)));
        if (mode == PolylineMode && count == 2) {
            drawing.lines.append(QLineF(polygon.at(0), polygon.at(1)));
        } else if (count == 4 && isAxisAligned(polygon)) {
            // The dot test gets the logical box because recordDot maps it itself; the mapped
            // polygon would be transformed twice.
            const QRectF logical = QPolygonF(QList<QPointF>(points, points + count)).boundingRect();
            if (!recordDot(logical, Qt::SquareCap))
                drawing.rects.append({polygon.boundingRect(), m_pen.color()});
        } else {
            drawing.paths.append(polygon.boundingRect());
        }
    }

private:
    // A dot of a dotted line as the screen gets it: a small shape filled without an outline.
    bool recordDot(const QRectF& logical, Qt::PenCapStyle cap) {
        if (m_pen.style() != Qt::NoPen || m_brush.style() != Qt::SolidPattern) return false;
        const QRectF box = m_transform.mapRect(logical);
        // Limit in device pixels: a 2x2 logical square under a scale of 3 becomes 6x6 and is a
        // dot, under a scale of 5 it becomes 10x10 and is not.
        if (box.width() > 8 || box.height() > 8) return false;
        std::optional<QRectF> clipped;
        if (m_clipEnabled && m_clip) clipped = m_clip;
        drawing.dots.append({box.center(), box.width(), cap, clipped});
        return true;
    }

    // The dashes of a dashed stroke along each straight segment of `path`, as dots at the
    // dashes' starts (the pattern starts anew with each segment).
    void recordDashes(const QPainterPath& path) {
        const QList<qreal> pattern = m_pen.dashPattern();
        qreal period = 0;
        // Pattern entries are in pen widths: pattern {1, 2} at width 2 gives a period of 6, so a
        // segment of length 13 gets dots at 0, 6 and 12.
        for (qreal length : pattern) period += length * m_pen.widthF();
        // A zero period would never advance the loop below, and fewer than two entries is not a
        // dash-and-gap pattern.
        if (pattern.size() < 2 || !(period > 0)) return;
        // For a uniform scale by 2 the determinant is 4, and its square root of 2 turns the pen
        // width into device units.
        const qreal scale = std::sqrt(std::abs(m_transform.determinant()));
        std::optional<QRectF> clipped;
        if (m_clipEnabled && m_clip) clipped = m_clip;
        for (int i = 1; i < path.elementCount(); ++i) {
            // Only straight segments are split into dashes; curve elements are skipped.
            if (!path.elementAt(i).isLineTo()) continue;
            const QLineF segment(path.elementAt(i - 1), path.elementAt(i));
            for (qreal at = 0; at <= segment.length(); at += period) {
                // A zero-length segment takes its start point instead of dividing by zero, giving
                // a single dot.
                const QPointF start = segment.pointAt(segment.length() > 0 ? at / segment.length() : 0);
                drawing.dots.append({m_transform.map(start), m_pen.widthF() * scale,
                                     m_pen.capStyle(), clipped});
            }
        }
    }

    static bool isAxisAligned(const QPolygonF& p) {
        // Needs at least four points, and only accepts polygons whose first edge is horizontal.
        return p[0].y() == p[1].y() && p[1].x() == p[2].x() && p[2].y() == p[3].y() &&
               p[3].x() == p[0].x();
    }

    void clip(const QRectF& logical, Qt::ClipOperation operation) {
        // The clip is stored in device coordinates using the transform in force when it was set.
        const QRectF rect = m_transform.mapRect(logical);
        if (operation == Qt::NoClip) {
            m_clip.reset();
        } else if (operation == Qt::IntersectClip && m_clip) {
            m_clip = m_clip->intersected(rect);
        } else {
            m_clip = rect;
        }
    }

    QTransform m_transform;
    QPen m_pen;
    QBrush m_brush;
    std::optional<QRectF> m_clip;
    bool m_clipEnabled = false;
};

QList<DrawnText> Drawing::words() const {
    QList<DrawnText> out;
    for (const DrawnText& t : texts)
        if (!t.text.trimmed().isEmpty()) out.append(t);
    return out;
}

bool Drawing::isEmpty() const {
    return texts.isEmpty() && dots.isEmpty() && lines.isEmpty() && rects.isEmpty() && images.isEmpty() &&
           paths.isEmpty();
}

RecordingDevice::RecordingDevice(int dpi)
    : m_dpi(dpi), m_engine(std::make_unique<RecordingEngine>()) {}

RecordingDevice::~RecordingDevice() = default;

QPaintEngine* RecordingDevice::paintEngine() const {
    return m_engine.get();
}

const Drawing& RecordingDevice::drawing() const {
    return m_engine->drawing;
}

int RecordingDevice::metric(PaintDeviceMetric metric) const {
    // Room for a page at 300 dpi.
    const int width = 4000;
    const int height = 6000;
    switch (metric) {
        case PdmWidth:
            return width;
        case PdmHeight:
            return height;
        case PdmWidthMM:
            // Millimetres from pixels and dpi, using integer division: 4000 * 254 / (300 * 10)
            // gives 338 at 300 dpi.
            return width * 254 / (m_dpi * 10);
        case PdmHeightMM:
            return height * 254 / (m_dpi * 10);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return m_dpi;
        case PdmNumColors:
            return 0xffffff;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
    }
}
