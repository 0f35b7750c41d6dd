// A class printed into one PDF by the code of `semrik --pdf` (6 certificates, both sides, for 8
// and 80 pupils) beside the same words drawn straight into QPdfWriter at the same places: once
// with the two marks of each certificate's first side as a plain program draws them (each
// picture read once, drawn where the calibration puts it), once the words alone.

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QMap>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QProcess>
#include <QRegularExpression>

#include <benchmark/benchmark.h>

#include "bench_world.h"
#include "cli/first_margin_preset.h"
#include "cli/pdf_command.h"
#include "forms/document_types.h"
#include "render/calibration.h"
#include "render/margins.h"
#include "render/page_picture.h"
#include "render/print_output.h"
#include "storage/error_stream.h"
#include "storage/paths.h"

namespace {

// The six certificates the tree offers, printed whole onto blank paper.
const QStringList kCertificates = {"0", "1", "2", "3", "4", "5"};

QString productPdf(int pupils) {
    return BenchWorld::instance().scratch(QStringLiteral("klasa%1.pdf").arg(pupils));
}

void printClass(int pupils) {
    const QString in = BenchWorld::instance().classFile(pupils);
    const QString out = productPdf(pupils);
    QFile::remove(out);
    CommandLine line;
    line.files = {{out, QFile::encodeName(out)}, {in, QFile::encodeName(in)}};
    line.values.insert(QStringLiteral("--document"), kCertificates);
    if (PdfCommand().run(line) != kExitSuccess) benchFail(QStringLiteral("--pdf failed"));
}

void ClassPdf(benchmark::State& state) {
    const int pupils = int(state.range(0));
    BenchWorld::instance().classFile(pupils);
    for (auto _ : state) printClass(pupils);
    state.counters["bytes"] = double(QFileInfo(productPdf(pupils)).size());
    state.counters["pages"] = double(pupils * kCertificates.size() * 2);
}
BENCHMARK(ClassPdf)->Arg(8)->Arg(80)->UseRealTime()->Unit(benchmark::kMillisecond);

// A word of a page as `pdftotext -bbox` finds it, in points from the sheet's top-left corner.
struct Word {
    QString text;
    QRectF box;
};
using Pages = QList<QList<Word>>;

Pages wordsOf(const QString& pdf) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(600000) || pdftotext.exitCode() != 0)
        benchFail(QStringLiteral("the baseline needs pdftotext (poppler-utils)"));
    static const QRegularExpression token(QStringLiteral(
        "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    Pages pages;
    const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());
    for (const QRegularExpressionMatch& m : token.globalMatch(html)) {
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            pages.append(QList<Word>());
        } else if (!pages.isEmpty()) {
            pages.last().append({m.captured(5).replace(QLatin1String("&amp;"), QLatin1String("&")),
                                 QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                        QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
        }
    }
    return pages;
}

// The program's own PDF of the class, read once: the baseline draws what it holds.
const Pages& baselineWords(int pupils) {
    static QMap<int, Pages> words;
    if (!words.contains(pupils)) {
        printClass(pupils);
        words.insert(pupils, wordsOf(productPdf(pupils)));
    }
    return words[pupils];
}

// The marks of a certificate's first side: the eagle picture and the stamp bitmap, each read
// once, and where each certificate puts them on the sheet (device pixels of the writer).
struct Marks {
    QPicture eagle;
    QImage stamp;
    QList<QRectF> eagleAt, stampAt;  // per certificate of kCertificates
};

Marks marksFor(int resolution) {
    ErrorStream err;
    const QString dir = strFunGetMainDirPath(err);
    Marks marks;
    if (!marks.eagle.load(dir + QStringLiteral("/grafika/orzel.emf")))
        benchFail(QStringLiteral("no eagle picture"));
    marks.stamp = QImage(dir + QStringLiteral("/grafika/m_p.bmp"));
    MarginPreset first;
    if (!strFunReadFirstMarginPreset(first).isEmpty()) benchFail(QStringLiteral("no margins"));
    const QRectF sheet = rectOnPrinter(marginRectOf(first, 1),
                                       resolution, {});
    const auto onSheet = [&sheet](const CalibrationEntry& e) {
        const qreal sx = sheet.width() / kPageWidth;
        const qreal sy = sheet.height() / kPageHeight;
        return QRectF(QPointF(sheet.left() + e.x1 * sx, sheet.top() + e.y1 * sy),
                      QPointF(sheet.left() + e.x2 * sx, sheet.top() + e.y2 * sy));
    };
    for (const QString& number : kCertificates) {
        CalibrationList entries;
        const DocumentType& type = documentTypes().at(number.toInt());
        if (!bFunCalibLoadData(err, strFunGetCalibFilePath(err, false),
                               calibrationKey(type, false), entries))
            benchFail(err.text());
        QRectF eagle, stamp;
        for (const CalibrationEntry& e : entries) {
            if (e.name.contains(QLatin1String("GRAFIKA: ORZELEK"))) eagle = onSheet(e);
            if (e.name.contains(QLatin1String("GRAFIKA: PIECZATKA"))) stamp = onSheet(e);
        }
        marks.eagleAt << eagle;
        marks.stampAt << stamp;
    }
    return marks;
}

void drawMarks(QPainter& painter, const Marks& marks, int certificate) {
    const QRectF at = marks.eagleAt.at(certificate);
    const QRectF source(marks.eagle.boundingRect());
    // A picture replays scaled by the device's resolution over the screen's.
    const qreal replay = qreal(painter.device()->logicalDpiX()) / QPicture().logicalDpiX();
    painter.save();
    painter.translate(at.topLeft());
    painter.scale(at.width() / source.width() / replay, at.height() / source.height() / replay);
    painter.translate(-source.topLeft());
    painter.drawPicture(0, 0, marks.eagle);
    painter.restore();
    painter.drawImage(marks.stampAt.at(certificate), marks.stamp);
}

void drawWords(const QString& path, const Pages& pages, bool withMarks) {
    QPdfWriter writer(path);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter(&writer);
    const Marks marks = withMarks ? marksFor(writer.resolution()) : Marks();
    const qreal pixelsPerPoint = writer.resolution() / 72.0;
    QFont font(QStringLiteral("Times New Roman"));
    // A word's box spans the face's ascent (0.891 of its size) and descent (0.216).
    const qreal kAscent = 0.891;
    const qreal kDescent = 0.216;
    for (int page = 0; page < pages.size(); ++page) {
        if (page > 0) writer.newPage();
        // The pupils' certificates follow each other, two sides each.
        if (withMarks && page % 2 == 0) drawMarks(painter, marks, (page / 2) % kCertificates.size());
        for (const Word& word : pages.at(page)) {
            const qreal size = word.box.height() / (kAscent + kDescent);
            font.setPointSizeF(qMax<qreal>(size, 1));
            painter.setFont(font);
            painter.drawText(QPointF(word.box.left(), word.box.bottom() - kDescent * size) *
                                 pixelsPerPoint,
                             word.text);
        }
    }
}

void classPdfBaseline(benchmark::State& state, bool withMarks) {
    const int pupils = int(state.range(0));
    const Pages& pages = baselineWords(pupils);
    const QString path = BenchWorld::instance().scratch(
        QStringLiteral("baseline%1%2.pdf").arg(pupils).arg(withMarks ? "" : "-words"));
    for (auto _ : state) drawWords(path, pages, withMarks);
    state.counters["bytes"] = double(QFileInfo(path).size());
    state.counters["pages"] = double(pages.size());
}

void ClassPdfBaseline(benchmark::State& state) {
    classPdfBaseline(state, true);
}
BENCHMARK(ClassPdfBaseline)->Arg(8)->Arg(80)->UseRealTime()->Unit(benchmark::kMillisecond);

// The baseline of the first measurements: the words without the marks.
void ClassPdfBaselineWords(benchmark::State& state) {
    classPdfBaseline(state, false);
}
BENCHMARK(ClassPdfBaselineWords)->Arg(8)->Arg(80)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
