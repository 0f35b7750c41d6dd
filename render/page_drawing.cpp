#include "page_drawing.h"

#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>

#include "forms/prompter.h"
#include "mark_pictures.h"
#include "page_picture.h"
#include "storage/error_log.h"

namespace {

const int kDotPoints = 14;
const int kDotSpacing = 6;
// A printed dot is a dash this long with the ends of a pen as wide as the dot: far below any
// device pixel, so only the pen's round (or square) ends show.
const qreal kDotStroke = 0.001;
const int kStampTextPoints = 12;
// The canvas font until a text field sets its own (the dotted lines and "m.p." keep its face).
const char* const kCanvasFontFace = "MS Sans Serif";
const int kCanvasFontPoints = 8;

Qt::Alignment horizontalAlignment(int fontAlign) {
    switch (fontAlign) {
        case 0:
            return Qt::AlignLeft;
        case 2:
            return Qt::AlignRight;
        default:
            return Qt::AlignHCenter;  // 1 and every value without a meaning
    }
}

int twoThirds(int value) {
    return int(qint64(value) * 2 / 3);
}

// A calibration row may give its edges in either order; the rectangle is the same.
QRectF rectFromEdges(qreal left, qreal top, qreal right, qreal bottom) {
    return QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
}

void setPenColor(QPainter& canvas, const QColor& color) {
    QPen pen = canvas.pen();
    pen.setColor(color);
    canvas.setPen(pen);
}

// Text drawn from its top-left corner, never clipped, as a one-off text output.
void drawTextAt(QPainter& canvas, qreal x, qreal top, qreal cellWidth, const QString& text,
                Qt::Alignment alignment = Qt::AlignLeft) {
    const qreal height = QFontMetricsF(canvas.font(), canvas.device()).height();
    canvas.drawText(QRectF(x, top, cellWidth, height),
                    int(alignment | Qt::AlignTop) | Qt::TextDontClip, text);
}

// The full stop of a face as a dot: where its centre lies from the top-left corner of the
// text cell, its size, and whether it is round (a serif face) or square (most sans faces).
struct FullStop {
    QPointF centre;
    qreal size = 0;
    Qt::PenCapStyle cap = Qt::RoundCap;
};

FullStop measureFullStop(const QFont& font, const QPaintDevice* device) {
    QPainterPath glyph;
    glyph.addText(QPointF(0, QFontMetricsF(font, device).ascent()), font, QStringLiteral("."));
    const QRectF box = glyph.boundingRect();
    FullStop dot;
    if (box.isEmpty()) return dot;  // a face without a visible full stop draws no dots
    bool curved = false;
    for (int i = 0; i < glyph.elementCount(); ++i) curved = curved || glyph.elementAt(i).isCurveTo();
    dot.centre = box.center();
    dot.size = (box.width() + box.height()) / 2;
    dot.cap = curved ? Qt::RoundCap : Qt::SquareCap;
    return dot;
}

// For the printer: one stroke whose dashes are the dots, a single operation in a PDF.
void strokeDots(QPainter& canvas, const FullStop& dot, const QBrush& ink, QPointF centre,
                int count) {
    QPainterPath line(centre);
    line.lineTo(centre + QPointF(qreal(count - 1) * kDotSpacing + kDotStroke, 0));
    QPen pen(ink, dot.size, Qt::CustomDashLine, dot.cap);
    // In pen widths: a dash as short as kDotStroke, then the rest of the step.
    pen.setDashPattern({kDotStroke / dot.size, (kDotSpacing - kDotStroke) / dot.size});
    canvas.strokePath(line, pen);
}

// Measured once per face and resolution: a class prints the same few faces thousands of times.
FullStop fullStopOf(const QFont& font, const QPaintDevice* device) {
    static QHash<QString, FullStop> measured;
    const QString key = font.key() + QLatin1Char('@') + QString::number(device->logicalDpiY());
    auto found = measured.constFind(key);
    if (found == measured.cend()) found = measured.insert(key, measureFullStop(font, device));
    return *found;
}

}  // namespace

QFont entryFont(const CalibrationEntry& entry) {
    QFont font(entry.font_name);
    // A size of 0 (a NULL in the table) keeps the canvas default size, as a zero height does.
    font.setPixelSize(iFunPointsToUnits(entry.font_size > 0 ? entry.font_size : kCanvasFontPoints));
    font.setBold(entry.font_style_bold != 0);
    font.setItalic(entry.font_style_italic != 0);
    font.setUnderline(entry.font_style_underline != 0);
    font.setStrikeOut(entry.font_style_strike != 0);
    return font;
}

int iFunEntryTextWidth(const CalibrationEntry& entry, const QString& text) {
    static const QPicture page;
    return QFontMetrics(entryFont(entry), &page).horizontalAdvance(text);
}

qreal entryTextTop(const CalibrationEntry& entry, const QFont& font, const QPaintDevice* device) {
    const int cellHeight = QFontMetrics(font, device).height();
    return qreal(entry.y2) - cellHeight - entry.font_size / 4;
}

void PageDrawing::vFunPrepareCanvas(QPainter& canvas) {
    canvas.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    canvas.setBrush(Qt::NoBrush);
    QFont font(QString::fromLatin1(kCanvasFontFace));
    font.setPixelSize(iFunPointsToUnits(kCanvasFontPoints));
    canvas.setFont(font);
    canvas.setRenderHint(QPainter::SmoothPixmapTransform);
}

bool PageDrawing::highlights(const QString& name, bool exact) const {
    if (!m_settings.highlight) return false;
    return exact ? m_settings.selectedName == name : m_settings.selectedName.contains(name);
}

void PageDrawing::outlineInRed(QPainter& canvas, const QRectF& rect) {
    setPenColor(canvas, Qt::red);
    canvas.drawRect(rect);
    setPenColor(canvas, Qt::black);
}

void PageDrawing::vFunDrawCalibText(QPainter& canvas, int page, const QString& text,
                                    const CalibrationEntry& entry, const QString& name) {
    // Geometry in wider types: the values come from a file and must not overflow.
    const qreal x1 = entry.x1;
    const qreal x2 = entry.x2;
    const qreal y2 = entry.y2;
    qreal top = entry.y1;

    if (!text.isEmpty()) {
        canvas.setFont(entryFont(entry));
        top = entryTextTop(entry, canvas.font(), canvas.device());
        const QRectF rect = rectFromEdges(x1, top, x2, y2);
        if (entry.font_align == 3) {
            vFunDrawJustifiedText(canvas, rect, text);
        } else {
            const int flags = int(horizontalAlignment(entry.font_align) | Qt::AlignTop);
            if (m_settings.switches.clipTextFields) {
                canvas.save();
                canvas.setClipRect(rect);
                canvas.drawText(rect, flags | Qt::TextDontClip, text);
                canvas.restore();
            } else {
                canvas.drawText(rect, flags | Qt::TextDontClip, text);
            }
        }
    } else if (m_settings.switches.strikeEmptyFields) {
        QPen pen = canvas.pen();
        pen.setStyle(Qt::SolidLine);
        canvas.setPen(pen);
        const qreal y = y2 - (m_settings.switches.printWithoutDots ? 15 : 10);
        canvas.drawLine(QPointF(x1, y), QPointF(x2, y));
    }

    if (highlights(name, false)) {
        m_preview.tab = page - 1;
        if (y2 - top <= 100) {
            outlineInRed(canvas, rectFromEdges(x1, top, x2, y2));
            m_preview.scroll[0] = m_preview.scroll[1] = twoThirds(entry.y2);
        } else {
            outlineInRed(canvas, rectFromEdges(x1, y2 - 20, x2, y2));
            m_preview.scroll[0] = m_preview.scroll[1] = entry.y2 / 2;
        }
    }
}

void PageDrawing::vFunDrawJustifiedText(QPainter& canvas, const QRectF& rect, const QString& text) {
    const int blanks = int(text.count(QLatin1Char(' ')));
    if (blanks < 5) {
        drawTextAt(canvas, rect.left(), rect.top(), rect.width(), text);
        return;
    }

    const QFontMetrics metrics(canvas.font(), canvas.device());
    QString withoutBlanks = text;
    withoutBlanks.remove(QLatin1Char(' '));
    const int gap = (int(rect.width()) - metrics.horizontalAdvance(withoutBlanks)) / blanks;

    QString rest = text;
    qreal x = rect.left();
    for (int i = 0; i < blanks; ++i) {
        const qsizetype blank = rest.indexOf(QLatin1Char(' '));
        const QString word = rest.left(blank);
        drawTextAt(canvas, x, rect.top(), rect.width(), word);
        x += metrics.horizontalAdvance(word);
        drawTextAt(canvas, x, rect.top(), gap, QStringLiteral(" "));
        x += gap;
        rest.remove(0, blank + 1);
    }
    drawTextAt(canvas, rect.left(), rect.top(), rect.width(), rest, Qt::AlignRight);
}

void PageDrawing::vFunDrawDottedLine(QPainter& canvas, int page, const CalibrationEntry& entry,
                                     const QString& name, PagePicture* picture) {
    if (highlights(name, true)) {
        m_preview.tab = page - 1;
        outlineInRed(canvas,
                     rectFromEdges(entry.x1, qreal(entry.y2), entry.x2, qreal(entry.y2) + 5));
        m_preview.scroll[0] = m_preview.scroll[1] = twoThirds(entry.y2);
    }

    QFont font = canvas.font();
    const int previousSize = font.pixelSize();
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    font.setPixelSize(iFunPointsToUnits(kDotPoints));
    canvas.setFont(font);

    // Dots beyond either edge of the page never reach the paper. Skipping them (the ones left
    // of it in whole steps, so the dots on the page keep their places) keeps absurd
    // coordinates from running the loop for ever.
    const qint64 end = qMin<qint64>(entry.x2, kPageWidth);
    qint64 first = entry.x1;
    if (first < -kDotSpacing) first += (-kDotSpacing - first) / kDotSpacing * kDotSpacing;
    // Each dot is the face's "." as if typed with its top-left corner at (x, y2 - 14); a text
    // item per dot made pages hundreds of times heavier to record, replay and print.
    const FullStop dot = fullStopOf(font, canvas.device());
    if (dot.size > 0 && first < end) {
        const QPointF centre(qreal(first) + dot.centre.x(), qreal(entry.y2) - 14 + dot.centre.y());
        const int count = int((end - 1 - first) / kDotSpacing) + 1;
        const QBrush ink = canvas.pen().brush();
        if (m_settings.print) {
            canvas.save();
            canvas.setRenderHint(QPainter::Antialiasing);
            strokeDots(canvas, dot, ink, centre, count);
            canvas.restore();
        } else {
            // Smoothed on the screen like the text the dots used to be.
            const DotRow row{centre, qreal(kDotSpacing), count, dot.size,
                             dot.cap == Qt::RoundCap, ink.color()};
            // Kept beside the recording only where it lands the same: unturned and unclipped.
            if (picture && canvas.worldTransform().isIdentity() && !canvas.hasClipping()) {
                picture->dots << row;
            } else {
                drawDotRows(canvas, {row});
            }
        }
    }

    if (previousSize > 0) font.setPixelSize(previousSize);
    canvas.setFont(font);
}

void PageDrawing::vFunDrawFrame(QPainter& canvas, const CalibrationEntry& entry) {
    const QRectF rect = rectFromEdges(entry.x1, entry.y1, entry.x2, entry.y2);
    QPen pen = canvas.pen();
    const qreal previousWidth = pen.widthF();
    pen.setWidth(1);
    canvas.setPen(pen);
    if (highlights(entry.name, true)) {
        outlineInRed(canvas, rect);
    } else {
        canvas.drawRect(rect);
    }
    pen = canvas.pen();
    pen.setWidthF(previousWidth);
    canvas.setPen(pen);
}

void PageDrawing::vFunGraphicDrawMark(MarkKind kind, const CalibrationEntry& entry,
                                      QPainter& canvas, PagePicture& page, const QString& name) {
    const QRectF rect = rectFromEdges(entry.x1, entry.y1, entry.x2, entry.y2);
    if (highlights(name, true)) {
        outlineInRed(canvas, rect);
        m_preview.tab = 0;
        m_preview.scroll[0] = entry.y2 / 2;
    }
    if (!m_settings.print) return;  // the preview never shows the marks

    const QString path =
        m_settings.dataDir + (kind == MarkKind::Eagle ? QStringLiteral("/grafika/orzel.emf")
                                                      : QStringLiteral("/grafika/m_p.bmp"));
    if (!QFileInfo(path).isFile()) {
        leaveOutMark(path, QStringLiteral("Plik nie istnieje.\n\n") + path, QStringLiteral("Bład"));
        return;
    }

    PageMark mark;
    mark.rect = rect;
    if (kind == MarkKind::Eagle) {
        if (!bFunMarkPicture(path, mark.picture)) {
            leaveOutMark(path, strFunUnreadablePictureMessage(path), QStringLiteral("Błąd"));
            return;
        }
        page.marks << mark;
        return;
    }

    mark.image = imgFunMarkImage(path);
    if (mark.image.isNull()) {
        leaveOutMark(path, strFunUnreadablePictureMessage(path), QStringLiteral("Błąd"));
        return;
    }
    page.marks << mark;
    QFont font = canvas.font();
    font.setPixelSize(iFunPointsToUnits(kStampTextPoints));
    canvas.setFont(font);
    canvas.drawText(rect, int(Qt::AlignCenter) | Qt::TextSingleLine, QStringLiteral("m.p."));
}

void PageDrawing::leaveOutMark(const QString& path, const QString& message,
                               const QString& caption) {
    m_marksLeftOut << path;
    m_err.clear();
    m_err << message;
    vFunWriteLog(m_err, QStringLiteral("vFunGraphicDrawMark()"), kLogError);
    prompter().message(m_settings.dialogParent, m_err.text(), caption, PromptIcon::Error,
                       PromptButtons::Ok);
}

QString strFunUnreadablePictureMessage(const QString& path) {
    return QStringLiteral("Nie można odczytać pliku graficznego.\n\n") + path;
}
