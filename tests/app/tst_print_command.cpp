/*
 * Exercises the main window's print command through its single print dialog. A one-sided printer
 * catalogue and a recording sink replace real printing, so jobs and pages can be counted. The
 * dialog is taken from the program windows and configured before the command runs. A zero-delay
 * timer then acts inside the dialog's modal loop, confirming or cancelling and sampling state
 * while the dialog is shown. The second slot damages the calibration table or the stamp picture
 * and checks that the command reports the renderer's error without the dialog being seen.
 */
#include <QPainter>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

#include "app/program_windows.h"
#include "app_fixture.h"
#include "forms/document_types.h"
#include "forms/form_registry.h"
#include "pupil_fixture.h"
#include "render/page_picture.h"
#include "render/print_dialog.h"
#include "storage/database.h"
#include "storage/error_stream.h"
#include "storage/paths.h"
#include "support/file_contents.h"
#include "support/recording_device.h"
#include "support/recording_print_sink.h"
#include "support/scripted_prompter.h"
#include "support/test_environment.h"

namespace {

// Tree captions of the two document kinds printed here: the two-page certificate and the one-page
// report.
const QString kCertificate = QStringLiteral("MEN-I/3a/2 świad. klasa IV");
const QString kMeetingReport = QStringLiteral("wywiadówka");

// One printer that prints on one side only: a certificate goes out in two jobs.
class SimplexPrinter : public PrinterCatalogue {
public:
    QStringList printerNames() const override { return {QStringLiteral("Testowa")}; }
    QString defaultPrinterName() const override { return QStringLiteral("Testowa"); }
    // Answering false for every printer is what makes a two-page document go out as two jobs with
    // a turn-over prompt between them.
    bool canDuplex(const QString&) const override { return false; }
};

// The stamp place's "m.p." is drawn only on pages made for paper.
bool carriesTheStamp(const PagePicture& page) {
    // A 96 dpi recording device, of which only the drawn words are inspected and not the pixels.
    RecordingDevice device(96);
    {
        QPainter painter(&device);
        vFunDrawPagePicture(painter, page, QRectF(0, 0, kPageWidth, kPageHeight));
    }
    // A single drawn word equal to m.p. is enough, wherever it was placed.
    for (const DrawnText& text : device.drawing().words()) {
        if (text.text == QLatin1String("m.p.")) return true;
    }
    return false;
}

// One dotted line in `table` of the working calibration: enough for a document to be drawn.
void addCalibrationRow(const QString& table) {
    ErrorStream err;
    CppSQLite3DB db;
    db.open(strFunGetCalibFilePath(err, false));
    // The table name is inserted with arg, so the table must already exist in the calibration
    // file.
    db.execute(QStringLiteral("insert into `%1` values('ZMIENNA_Klasa_LINIA_Z_KROPEK', 100, 0, "
                              "200, 400, 'Times New Roman', 12, 0, 0, 0, 0, 0)")
                   .arg(table));
    db.close();
}

}  // namespace

class PrintCommandTest : public QObject {
    Q_OBJECT

private slots:
    // The rows are a confirmed certificate, giving two jobs and a stamped first page, the report,
    // giving one job and no stamp, and a cancelled certificate, giving no jobs and no pages.
    void printsThroughTheDialogAndClearsTheFlag_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("confirm");  // "Drukuj", or "Anuluj"
        QTest::addColumn<QStringList>("jobs");
        QTest::addColumn<bool>("stamp");

        QTest::newRow("certificate by hand, two jobs")
            << kCertificate << true << QStringList{"job ORVENTO 1", "job ORVENTO 2"} << true;
        QTest::newRow("one-page document")
            << kMeetingReport << true << QStringList{"job ORVENTO"} << false;
        QTest::newRow("cancelled") << kCertificate << false << QStringList{} << false;
    }

    void printsThroughTheDialogAndClearsTheFlag() {
        QFETCH(QString, caption);
        QFETCH(bool, confirm);
        QFETCH(QStringList, jobs);
        QFETCH(bool, stamp);
        TestEnvironment env;
        ScriptedPrompter prompts;
        installProgramFiles();
        const std::unique_ptr<TFGlowna> main = createProgramWindows();
        // Created once at start-up and kept: the command shows this very instance.
        auto* dialog = main->programWindow<TFDrukuj>();
        QVERIFY(dialog);
        dialog->setPrinterCatalogue(std::make_unique<SimplexPrinter>());
        const auto record = std::make_shared<PrintRecord>();
        // Every print target gets a sink writing into the one shared record, so calls and pages
        // from all jobs collect in one place.
        dialog->setSinkFactory(
            [record](const PrintTarget&) { return std::make_unique<RecordingPrintSink>(record); });
        storePupil("PESEL1", pupilRecords("Lis", "Ala", "1"));
        QVERIFY(main->bFunReloadStudentList());
        // The shipped calibration has no rows for the report yet: give it one.
        if (caption == kMeetingReport) addCalibrationRow(QStringLiteral("wywiadowka"));
        QTreeWidgetItem* node = documentNode(*main->treeView(), 0, caption);
        clickNode(*main, node);

        // Only a two-job print turns the paper over, so only then is the prompt expected.
        if (jobs.size() == 2) {
            prompts.expectMessage(strFunTurnOverPromptText(), "Druk", PromptIcon::None,
                                  PromptButtons::Ok);
        }
        bool shownModally = false;
        bool printFlagWhileShown = false;
        // The zero-delay timer fires once the dialog's modal loop runs, which lets the test act
        // while DrukujToolButtonClick is still blocked.
        QTimer::singleShot(0, dialog, [&] {
            shownModally = dialog->isVisible() && dialog->isModal();
            // The print flag is sampled while the dialog is up, because afterwards it must be
            // clear again.
            printFlagWhileShown = main->state().print;
            if (confirm) {
                dialog->print();
            } else {
                dialog->reject();
            }
        });
        main->DrukujToolButtonClick();

        QVERIFY_PROMPTS(prompts);
        QVERIFY(shownModally);
        QVERIFY(printFlagWhileShown);
        QVERIFY(!main->state().print);
        // Only calls beginning with job are compared, so any other calls the sink records do not
        // matter.
        QCOMPARE(record->calls.filter(QRegularExpression("^job ")), jobs);
        // The page count follows the jobs: 2 for the certificate, 1 for the report and none when
        // cancelled.
        QCOMPARE(record->pages.size(), jobs.isEmpty() ? 0 : (caption == kCertificate ? 2 : 1));
        if (!record->pages.isEmpty()) QCOMPARE(carriesTheStamp(record->pages.first()), stamp);

        // The next preview is made for the screen again: no marks.
        clickNode(*main, node);
        QVERIFY(!carriesTheStamp(main->state().pages[0]));
    }

    // A document that could not be drawn whole has been reported; printing it would only feed
    // blank or incomplete pages to the printer as if all were well.
    void undrawableDocumentIsNotOfferedForPrinting_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("failure");  // the start of the renderer's message
        QTest::addColumn<bool>("previewFails");
        QTest::newRow("calibration table missing")
            << "table" << "Błąd podczas próby wczytania danych kalibracji" << true;
        QTest::newRow("stamp picture unreadable")
            << "stamp" << "Nie można odczytać pliku graficznego." << false;
    }

    // Only a missing calibration table already breaks the preview. An unreadable stamp shows up
    // only when pages are drawn for paper, so in that row only the command's error is expected.
    void undrawableDocumentIsNotOfferedForPrinting() {
        QFETCH(QString, fault);
        QFETCH(QString, failure);
        QFETCH(bool, previewFails);
        TestEnvironment env;
        ScriptedPrompter prompts;
        installProgramFiles();
        const std::unique_ptr<TFGlowna> main = createProgramWindows();
        auto* dialog = main->programWindow<TFDrukuj>();
        storePupil("PESEL1", pupilRecords("Lis", "Ala", "1"));
        QVERIFY(main->bFunReloadStudentList());
        ErrorStream err;
        if (fault == "table") {
            CppSQLite3DB db;
            db.open(strFunGetCalibFilePath(err, false));
            // Drops the certificate's calibration table, found through the key of its document
            // type.
            db.execute("drop table `" + documentTypeForCaption(kCertificate)->key + "`");
            db.close();
        } else {
            // Overwrites the stamp picture with bytes that start like a bitmap header but are not
            // a picture.
            writeFile(strFunGetMainDirPath(err) + "/grafika/m_p.bmp", "BM not a picture");
        }
        if (previewFails)
            prompts.expectMessageStartingWith(failure, "Błąd", PromptIcon::Error, PromptButtons::Ok);
        clickNode(*main, documentNode(*main->treeView(), 0, kCertificate));

        prompts.expectMessageStartingWith(failure, "Błąd", PromptIcon::Error, PromptButtons::Ok);
        bool dialogShown = false;
        QTimer closer;  // closes the dialog should it open, so the test fails instead of hanging
        closer.setSingleShot(true);
        connect(&closer, &QTimer::timeout, dialog, [&] {
            dialogShown = dialog->isVisible();
            if (dialogShown) dialog->reject();
        });
        // Started just before the command so that it fires inside any modal loop the command
        // enters; if the dialog never opens, dialogShown stays false.
        closer.start(0);
        main->DrukujToolButtonClick();

        QVERIFY_PROMPTS(prompts);
        QVERIFY(!dialogShown);
        QVERIFY(!main->state().print);
    }
};

QTEST_MAIN(PrintCommandTest)
#include "tst_print_command.moc"
