/*
 * Tests the print engine by drawing small known pages through it and checking what comes out. Each
 * test page is either a single line, which `label` maps back to a page name plus the margins it
 * was drawn with, or a line of text placed in page units. A `RecordingPrintSink` logs every job,
 * page, draw and abort call into a shared `PrintRecord`, so a test can compare the exact call
 * order with lists built by `job`. The PDF tests run the poppler-utils tools on the written file
 * and are skipped when those tools are not on the PATH.
 */
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

#include "render/page_picture.h"
#include "render/print_output.h"
#include "storage/error_stream.h"
#include "support/recording_device.h"
#include "support/recording_print_sink.h"
#include "support/test_environment.h"

namespace {

// Two different margin sets, so `label` can tell which set a page was drawn with.
const MarginRect kPage1{5, 0, 205, 297};
const MarginRect kPage2{6, 1, 204, 296};

// Draws 14-point text with its baseline starting at `at`. The bounding rect is then set to the
// whole page, so the picture's frame is the page rather than the extent of the text.
QPicture pageWithText(const QString& text, QPoint at) {
    QPicture page;
    QPainter painter(&page);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(iFunPointsToUnits(14));
    painter.setFont(font);
    painter.drawText(at, text);
    painter.end();
    page.setBoundingRect(QRect(0, 0, kPageWidth, kPageHeight));
    return page;
}

// Which test page a drawn picture is, and whether it came turned.
QString label(const PagePicture& page, const MarginRect& m) {
    // Endpoints match within half a unit, which absorbs rounding after scaling or turning.
    const QLineF l = firstLineOf(page);
    const auto near = [&l](QLineF expected) {
        return QLineF(l.p1(), expected.p1()).length() < 0.5 &&
               QLineF(l.p2(), expected.p2()).length() < 0.5;
    };
    QString name;
    if (near({100, 200, 300, 250})) {
        name = QStringLiteral("p1");
    } else if (near({100, 400, 300, 450})) {
        name = QStringLiteral("p2");
    } else if (near({779, 899, 579, 849})) {
        name = QStringLiteral("p2 turned");
    } else {
        // A line that matches no known page is spelled out, so a failing comparison shows where it
        // landed.
        name = QStringLiteral("line %1,%2-%3,%4").arg(l.x1()).arg(l.y1()).arg(l.x2()).arg(l.y2());
    }
    // Adding the margins lets one string check both which page was drawn and which margin set it
    // used.
    return name + QStringLiteral("@%1,%2,%3,%4").arg(m.x1).arg(m.y1).arg(m.x2).arg(m.y2);
}

// Always supplies both line pages; `pageCount` decides how many of them print. `duplex` is a plain
// int so data rows can give it as a number.
PrintRequest request(int pageCount, int duplex, bool duplexEnabled, bool rotate) {
    PrintRequest r;
    r.pages = {pageWithLine({100, 200, 300, 250}), pageWithLine({100, 400, 300, 450})};
    r.pageCount = pageCount;
    r.page1 = kPage1;
    r.page2 = kPage2;
    r.duplex = static_cast<DuplexMode>(duplex);
    r.duplexEnabled = duplexEnabled;
    r.rotateSecondPage = rotate;
    return r;
}

// The calls the sink logs for a single page.
const QStringList kOnePageJob = {"page", "draw", "end page"};

// Builds the expected log for one job: its name, the page calls for each page, then the end.
QStringList job(const QString& name, int pages) {
    QStringList calls{QStringLiteral("job ") + name};
    for (int i = 0; i < pages; ++i) calls << kOnePageJob;
    return calls << QStringLiteral("end job");
}

QString tool(const char* name) {
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

// Waits at most 30 seconds and returns only standard output. A missing or failing tool gives empty
// or partial text, and the assertion that follows prints it.
QString run(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

// The print engine: where a page lands on the sheet, the jobs of a print, and the PDF target.
class TestPrintOutput : public QObject {
    Q_OBJECT

private:
    TestEnvironment m_env{false};  // the failure log goes to a private data folder

private slots:
    void rectOnPrinter_data() {
        QTest::addColumn<MarginRect>("margins");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<QRect>("expected");
        // 10 mm at 600 dpi is 236.2 px: left 236 - 100, width 4724 - 136.
        QTest::newRow("printer offset") << MarginRect{10, 20, 200, 280} << 600 << QPoint(100, 50)
                                        << QRect(136, 422, 4588, 6192);
        // Right edge 205 mm is 9685 px at 1200 dpi, so width is 9685 - 236 = 9449; 297 mm is
        // 14031.5 px, cut to 14031.
        QTest::newRow("standard preset, whole sheet")
            << MarginRect{5, 0, 205, 297} << 1200 << QPoint() << QRect(236, 0, 9449, 14031);
        // -1 mm at 600 dpi is -23.6 px, cut to -23; +1 mm gives 23, so the width is 46.
        QTest::newRow("negative truncates toward zero")
            << MarginRect{-1, -1, 1, 1} << 600 << QPoint() << QRect(-23, -23, 46, 46);
    }
    void rectOnPrinter() {
        QFETCH(MarginRect, margins);
        QFETCH(int, dpi);
        QFETCH(QPoint, offset);
        QFETCH(QRect, expected);
        // The global scope qualifier is needed because this slot has the same name as the function
        // under test.
        QCOMPARE(::rectOnPrinter(margins, dpi, offset), expected);
    }

    void pictureTurned180MapsEveryPoint() {
        const PagePicture turned = pictureTurned180(pageWithLine({100, 400, 300, 450}));
        QCOMPARE(label(turned, kPage2), QStringLiteral("p2 turned@6,1,204,296"));
        // The turned picture keeps the full page as its frame.
        QCOMPARE(turned.drawing.boundingRect(), QRect(0, 0, kPageWidth, kPageHeight));
    }

    // A mark is kept out of the recording, so turning the page must turn it as well.
    void pictureTurned180TurnsTheMarks() {
        PagePicture page = pageWithLine({100, 400, 300, 450});
        QImage stamp(40, 40, QImage::Format_RGB32);
        stamp.fill(Qt::white);
        page.marks << PageMark{QRectF(100, 200, 100, 100), QPicture(), stamp, QTransform()};

        // A 96 dpi device that records the rectangle of each image drawn on it.
        RecordingDevice device(96);
        {
            QPainter painter(&device);
            vFunDrawPagePicture(painter, pictureTurned180(page), {0, 0, kPageWidth, kPageHeight});
        }
        // The mark at (100,200) of size 100 follows the same mapping as the lines: 879-100-100 =
        // 679 and 1299-200-100 = 999.
        QCOMPARE(device.drawing().images, QList<QRectF>{QRectF(679, 999, 100, 100)});
        // Only the returned copy carries the turn.
        QCOMPARE(page.marks.first().turn, QTransform());  // the caller's page stays upright
    }

    void jobsOfAPrint_data() {
        QTest::addColumn<int>("pageCount");
        QTest::addColumn<int>("duplex");
        QTest::addColumn<bool>("duplexEnabled");
        QTest::addColumn<bool>("rotate");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QStringList>("pages");

        const QStringList one = job("ORVENTO", 1);
        const QStringList duplex = job("ORVENTO", 2);
        // Without printer duplex, each page is its own numbered job, and the prompt callback runs
        // between the two jobs.
        const QStringList byHand = job("ORVENTO 1", 1) << "prompt" << job("ORVENTO 2", 1);
        const QString p1 = "p1@5,0,205,297";
        const QString p2 = "p2@6,1,204,296";
        const QString turned = "p2 turned@6,1,204,296";
        QTest::newRow("one page") << 1 << 0 << false << false << one << QStringList{p1};
        // With only one page, choosing duplex and rotate still gives a single plain job with no
        // turn.
        QTest::newRow("one page, duplex chosen")
            << 1 << 1 << true << true << one << QStringList{p1};
        QTest::newRow("duplex") << 2 << 1 << true << false << duplex << QStringList{p1, p2};
        QTest::newRow("duplex, turned")
            << 2 << 2 << true << true << duplex << QStringList{p1, turned};
        QTest::newRow("printer without duplex")
            << 2 << 1 << false << true << byHand << QStringList{p1, p2};
        // Duplex mode 0 sends the print down the by-hand path even though the printer supports
        // duplex, and the rotate flag is then ignored.
        QTest::newRow("duplex off: by hand, never turned")
            << 2 << 0 << true << true << byHand << QStringList{p1, p2};
    }
    void jobsOfAPrint() {
        QFETCH(int, pageCount);
        QFETCH(int, duplex);
        QFETCH(bool, duplexEnabled);
        QFETCH(bool, rotate);
        QFETCH(QStringList, calls);
        QFETCH(QStringList, pages);

        // The record is shared so the test can read what the sink logged after printing.
        auto record = std::make_shared<PrintRecord>();
        RecordingPrintSink sink(record);
        const PrintRequest r = request(pageCount, duplex, duplexEnabled, rotate);
        ErrorStream err;
        // The prompt logs into the same list as the sink, which places it exactly among the sink
        // calls.
        QVERIFY(printDocument(
            sink, r, [&] { record->calls << "prompt"; }, err));
        QCOMPARE(record->calls, calls);
        QStringList drawn;
        // The record holds pages and margins as parallel lists, one entry per drawn page.
        for (int i = 0; i < record->pages.size(); ++i)
            drawn << label(record->pages.at(i), record->margins.at(i));
        QCOMPARE(drawn, pages);
        // Turning works on a copy, so the request's second page is unchanged.
        QCOMPARE(label(r.pages[1], kPage2),
                 QStringLiteral("p2@6,1,204,296"));  // caller's page kept
    }

    // A job or page that cannot start stops the print with its message; a job whose page
    // failed is dropped rather than left open.
    void startFailures_data() {
        QTest::addColumn<int>("pageCount");
        QTest::addColumn<bool>("duplex");
        // `failJob` and `failPage` give the 1-based number of the job or page start that fails; 0
        // means none fails. The error code 42 shows up in the message.
        QTest::addColumn<int>("failJob");
        QTest::addColumn<int>("failPage");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("message");
        const QString doc = "Błąd otwarcia nowego dokumentu StartDoc()\nError code: 42";
        const QString page = "Błąd otwarcia nowej strony do druku StartPage()\nError code: 42";
        QTest::newRow("job") << 1 << false << 1 << 0 << QStringList{"job ORVENTO"} << doc;
        // A page that fails to start aborts the job, so no end page or end job follows.
        QTest::newRow("page") << 1 << false << 0 << 1 << QStringList{"job ORVENTO", "page", "abort"}
                              << page;
        QTest::newRow("second duplex page") << 2 << true << 0 << 2
                                            << (QStringList{"job ORVENTO"} << kOnePageJob << "page"
                                                                           << "abort")
                                            << page;
        // When the second by-hand job cannot start, nothing is aborted, because that job never
        // opened.
        QTest::newRow("second job by hand") << 2 << false << 2 << 0
                                            << (job("ORVENTO 1", 1) << "prompt"
                                                                    << "job ORVENTO 2")
                                            << doc;
    }
    void startFailures() {
        QFETCH(int, pageCount);
        QFETCH(bool, duplex);
        QFETCH(int, failJob);
        QFETCH(int, failPage);
        QFETCH(QStringList, calls);
        QFETCH(QString, message);

        auto record = std::make_shared<PrintRecord>();
        record->failJob = failJob;
        record->failPage = failPage;
        record->errorCode = 42;
        RecordingPrintSink sink(record);
        ErrorStream err;
        // The stream starts with old text, so the exact comparison shows the failure message
        // replaces it.
        err << "old text";
        QVERIFY(!printDocument(
            sink, request(pageCount, duplex ? 1 : 0, true, false),
            [&] { record->calls << "prompt"; }, err));
        QCOMPARE(record->calls, calls);
        QCOMPARE(err.text(), message);
    }

    // Two jobs go into one A4 PDF whose text stays text, Polish letters included, placed where
    // the margins put it on the sheet.
    void pdfHoldsEveryJobAsText() {
        // The tools are found on the PATH; the test is skipped when any of them is missing.
        const QString pdftotext = tool("pdftotext");
        const QString pdfinfo = tool("pdfinfo");
        const QString pdffonts = tool("pdffonts");
        if (pdftotext.isEmpty() || pdfinfo.isEmpty() || pdffonts.isEmpty())
            QSKIP("poppler-utils (pdftotext, pdfinfo, pdffonts) are not installed");

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("druk.pdf"));
        PrintRequest r;
        r.pages = {pageWithText(QStringLiteral("Zażółć gęślą jaźń"), {100, 300}),
                   pageWithText(QStringLiteral("Świadectwo"), {200, 600})};
        r.pageCount = 2;
        r.page1 = kPage1;
        // Both pages use the same margins, so only the content tells the two pages apart.
        r.page2 = kPage1;
        ErrorStream err;
        {
            const std::unique_ptr<PrintSink> sink = makePdfSink(path);
            // An empty prompt callback is passed; on failure the error text is printed.
            QVERIFY2(printDocument(*sink, r, {}, err), qPrintable(err.text()));
        }

        const QString info = run(pdfinfo, {path});
        QVERIFY2(info.contains(QRegularExpression("Pages:\\s+2\\n")), qPrintable(info));
        QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));
        QCOMPARE(run(pdftotext, {"-f", "1", "-l", "1", path, "-"}).trimmed(),
                 QStringLiteral("Zażółć gęślą jaźń"));
        QCOMPARE(run(pdftotext, {"-f", "2", "-l", "2", path, "-"}).trimmed(),
                 QStringLiteral("Świadectwo"));
        // The first two lines of `pdffonts` output are headers. Every remaining font row must
        // contain a "yes" among its flag columns.
        const QStringList fonts = run(pdffonts, {path}).split('\n', Qt::SkipEmptyParts).mid(2);
        QVERIFY(!fonts.isEmpty());
        for (const QString& font : fonts) QVERIFY2(font.contains(" yes "), qPrintable(font));

        // Unit 100 of 885 across 5..205 mm is 27.6 mm from the sheet's left edge.
        const QString boxes = run(pdftotext, {"-bbox", "-f", "1", "-l", "1", path, "-"});
        const QRegularExpressionMatch word =
            QRegularExpression("xMin=\"([0-9.]+)\"[^>]*>Zażółć<").match(boxes);
        QVERIFY2(word.hasMatch(), qPrintable(boxes));
        // PDF coordinates are points, 72 to the inch, converted here to millimetres.
        const double leftMm = word.captured(1).toDouble() * 25.4 / 72;
        // 5 + 100 × 200 / 885 = 27.6 mm, and a tolerance of 0.5 mm is allowed.
        QVERIFY2(qAbs(leftMm - (5 + 100 * 200.0 / 885)) < 0.5, qPrintable(QString::number(leftMm)));
    }

    // On a printer the picture's left edge lands X1 mm from the paper's edge, whatever margin
    // the printer cannot print; a duplex job keeps both pages in one document.
    void printerSinkPlacesFromThePaperEdge() {
        const QString pdftotext = tool("pdftotext");
        const QString pdfinfo = tool("pdfinfo");
        if (pdftotext.isEmpty() || pdfinfo.isEmpty())
            QSKIP("poppler-utils (pdftotext, pdfinfo) are not installed");

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("drukarka.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        // A PDF-format `QPrinter` gives a real printer device whose output can be inspected.
        printer.setOutputFormat(QPrinter::PdfFormat);  // a printer that writes what it prints
        printer.setOutputFileName(path);
        // The 12 mm left margin is wider than kPage1's 5 mm, yet the text must still start 5 mm
        // from the paper edge.
        printer.setPageMargins(QMarginsF(12, 15, 3, 4), QPageLayout::Millimeter);
        PrintRequest r;
        r.pages = {pageWithText(QStringLiteral("Lewa"), {0, 300}),
                   pageWithText(QStringLiteral("Druga"), {0, 300})};
        r.pageCount = 2;
        r.page1 = kPage1;
        r.page2 = kPage1;
        r.duplex = DuplexMode::LongEdge;
        r.duplexEnabled = true;
        ErrorStream err;
        // The temporary sink lives until the end of this statement, so printing has finished
        // before the file is checked.
        QVERIFY2(printDocument(*makePrinterSink(printer, r.duplex), r, {}, err),
                 qPrintable(err.text()));

        const QString info = run(pdfinfo, {path});
        // The document title is the job name.
        QVERIFY2(info.contains(QRegularExpression("Title:\\s+ORVENTO\\n")), qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression("Pages:\\s+2\\n")), qPrintable(info));
        QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));
        const QString boxes = run(pdftotext, {"-bbox", "-f", "1", "-l", "1", path, "-"});
        const QRegularExpressionMatch word =
            QRegularExpression("xMin=\"([0-9.]+)\"[^>]*>Lewa<").match(boxes);
        QVERIFY2(word.hasMatch(), qPrintable(boxes));
        const double leftMm = word.captured(1).toDouble() * 25.4 / 72;
        // The text is drawn at page x = 0, so it should land exactly at the X1 margin.
        QVERIFY2(qAbs(leftMm - kPage1.x1) < 0.5, qPrintable(QString::number(leftMm)));
    }

    void pdfThatCannotBeWrittenFailsToStart() {
        // A directory that does not exist makes the file unwritable, and the failure shows up when
        // the job starts.
        const std::unique_ptr<PrintSink> sink = makePdfSink(QStringLiteral("/nonexistent/x.pdf"));
        ErrorStream err;
        QVERIFY(!printDocument(*sink, request(1, 0, false, false), {}, err));
        // The error code comes from the platform, so only the message prefix is compared.
        QVERIFY2(err.text().startsWith(
                     QStringLiteral("Błąd otwarcia nowego dokumentu StartDoc()\nError code: ")),
                 qPrintable(err.text()));
    }
};

// The class is declared inside this .cpp file, so the moc output is included here.
QTEST_MAIN(TestPrintOutput)
#include "tst_print_output.moc"
