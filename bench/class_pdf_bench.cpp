// A class printed into one PDF by the code of `semrik --pdf` (6 certificates, both sides, for 8
// and 80 pupils) beside the same words drawn straight into QPdfWriter at the same places.

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QMap>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>

#include <benchmark/benchmark.h>

#include "bench_world.h"
#include "cli/pdf_command.h"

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

void drawWords(const QString& path, const Pages& pages) {
    QPdfWriter writer(path);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter(&writer);
    const qreal pixelsPerPoint = writer.resolution() / 72.0;
    QFont font(QStringLiteral("Times New Roman"));
    // A word's box spans the face's ascent (0.891 of its size) and descent (0.216).
    const qreal kAscent = 0.891;
    const qreal kDescent = 0.216;
    for (int page = 0; page < pages.size(); ++page) {
        if (page > 0) writer.newPage();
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

void ClassPdfBaseline(benchmark::State& state) {
    const int pupils = int(state.range(0));
    const Pages& pages = baselineWords(pupils);
    const QString path = BenchWorld::instance().scratch(QStringLiteral("baseline%1.pdf").arg(pupils));
    for (auto _ : state) drawWords(path, pages);
    state.counters["bytes"] = double(QFileInfo(path).size());
    state.counters["pages"] = double(pages.size());
}
BENCHMARK(ClassPdfBaseline)->Arg(8)->Arg(80)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
