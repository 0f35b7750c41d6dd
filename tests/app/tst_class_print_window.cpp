/*
 * Tests the whole-class print dialog (TFDrukKlasy) that the main window's "Drukuj dla całej klasy"
 * command opens. Each test builds a fresh environment holding two stored pupils and scripts every
 * expected prompt, in order, with ScriptedPrompter. It then registers a whenModalOpen callback
 * before running the blocking command, so the callback drives the modal dialog from inside its
 * event loop. The tests cover the dialog's refusals and a single-PDF print, printing to a
 * one-sided printer through a recording sink, and a document whose calibration rows are deleted so
 * that nothing is printed. Results are read from the prompts, the PDF file's header and the calls
 * the sink recorded.
 */
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <memory>

#include "app/class_print_dialog.h"
#include "app/program_windows.h"
#include "app_fixture.h"
#include "forms/form_registry.h"
#include "pupil_fixture.h"
#include "render/print_dialog.h"
#include "storage/database.h"
#include "storage/paths.h"
#include "support/file_contents.h"
#include "support/modal_dialog.h"
#include "support/recording_print_sink.h"
#include "support/scripted_prompter.h"
#include "support/test_environment.h"

namespace {

// The dialog's title, and also the caption that every class-print prompt below is expected to
// carry.
const QString kCaption = QStringLiteral("Drukuj dla całej klasy");

// A catalogue with one printer that reports no duplex. The second test relies on this to get two
// jobs per pupil with a turn-over prompt between them.
class SimplexPrinter : public PrinterCatalogue {
public:
    QStringList printerNames() const override { return {QStringLiteral("Testowa")}; }
    QString defaultPrinterName() const override { return QStringLiteral("Testowa"); }
    bool canDuplex(const QString&) const override { return false; }
};

// The main window over a working database with two pupils.
std::unique_ptr<TFGlowna> windowWithTwoPupils() {
    // The program files are installed before the windows are created, and the pupils are stored
    // after. The reload then lists both pupils, which the first test counts.
    installProgramFiles();
    std::unique_ptr<TFGlowna> main = createProgramWindows();
    storePupil("PESEL1", pupilRecords("Lis", "Ala", "1"));
    storePupil("PESEL2", pupilRecords("Łoś", "Ewa", "2"));
    // A failed reload only warns here; the test then fails later on the list count of 2.
    if (!main->bFunReloadStudentList()) qWarning("pupils not listed");
    return main;
}

// Looks a child up by object name and type. When nothing matches, the warning names the missing
// widget in the log before the caller uses the null result.
template <typename T>
T* child(QWidget& dialog, const char* name) {
    auto* found = dialog.findChild<T*>(QString::fromLatin1(name));
    if (!found) qWarning("no %s", name);
    return found;
}

void click(QWidget& dialog, const char* name) {
    // Any QAbstractButton works here, so the same helper clicks push buttons, check boxes and
    // radio buttons.
    if (auto* button = child<QAbstractButton>(dialog, name)) button->click();
}

}  // namespace

class ClassPrintWindowTest : public QObject {
    Q_OBJECT

private slots:
    // The dialog as the user meets it: the eleven documents, every pupil checked, and "Drukuj"
    // refusing until a document and a pupil are chosen; then one PDF with the chosen pupil.
    void theDialogChoosesDocumentsPupilsAndOnePdf() {
        TestEnvironment env;
        ScriptedPrompter prompts;
        const std::unique_ptr<TFGlowna> main = windowWithTwoPupils();
        // The answer the scripted save-file prompt gives, and the file the last check reads back.
        const QString pdf = env.dataHome() + QStringLiteral("/klasa.pdf");
        // The four prompts must come in this order: no document chosen, no pupil chosen, the save
        // dialog answered with pdf, then the summary. The summary reports 2 pages for 1 of 1
        // pupils and the file path.
        prompts
            .expectMessage("Zaznacz co najmniej jeden dokument do wydruku.", kCaption,
                           PromptIcon::Warning, PromptButtons::Ok)
            .expectMessage("Zaznacz co najmniej jednego ucznia.", kCaption, PromptIcon::Warning,
                           PromptButtons::Ok)
            .expectSaveFile(kCaption, "Dokument PDF(*.pdf)|*.pdf", pdf)
            .expectMessage("Wydrukowano stron: 2 (uczniów: 1 z 1).\nPlik: " + pdf, kCaption,
                           PromptIcon::Information, PromptButtons::Ok);

        // Set at the end of the callback, so the test fails if the modal dialog never opened or
        // the callback stopped early.
        bool checked = false;
        // Registered before the command on the next line runs, because that command blocks until
        // the modal dialog closes.
        whenModalOpen<TFDrukKlasy>(main.get(), [&](TFDrukKlasy& dialog) {
            QCOMPARE(dialog.objectName(), QStringLiteral("FDrukKlasy"));
            QCOMPARE(dialog.windowTitle(), kCaption);
            // Matches every name starting with DokumentCheckBox. The names are not consecutive
            // (the third test checks DokumentCheckBox13), so the count of 11 is checked rather
            // than an index range.
            const auto boxes = dialog.findChildren<QCheckBox*>(
                QRegularExpression(QStringLiteral("^DokumentCheckBox")));
            QCOMPARE(boxes.size(), 11);
            auto* list = child<QListWidget>(dialog, "UczniowieListBox");
            QCOMPARE(list->count(), 2);
            QCOMPARE(list->item(0)->text(), QStringLiteral("Lis Ala"));
            // Every pupil starts checked; the second item is sampled for that.
            QCOMPARE(list->item(1)->checkState(), Qt::Checked);

            // With no document checked, this click raises the first warning.
            click(dialog, "DrukujButton");  // no document
            child<QCheckBox>(dialog, "DokumentCheckBox0")->setChecked(true);
            // Unchecks every pupil, so the next click raises the "no pupil" warning.
            click(dialog, "OdznaczButton");
            click(dialog, "DrukujButton");  // no pupil
            // Checks every pupil again, then leaves only "Lis Ala" checked, so the summary counts
            // one pupil.
            click(dialog, "ZaznaczWszystkichButton");
            list->item(1)->setCheckState(Qt::Unchecked);
            // Single-PDF mode is what leads to the save-file prompt instead of the print dialog.
            child<QRadioButton>(dialog, "JedenPdfRadioButton")->setChecked(true);
            click(dialog, "DrukujButton");
            checked = true;
        });
        main->DrukujDlaCalejKlasy1Click();

        QVERIFY(checked);
        QVERIFY_PROMPTS(prompts);
        // A PDF file begins with the "%PDF" header.
        QVERIFY(readFile(pdf).startsWith("%PDF"));
    }

    // To the printer: the print dialog's choices (a printer that prints on one side), so every
    // certificate goes out in two jobs with the turn-over prompt between them.
    void thePrinterTurnsEverySheetByHand() {
        TestEnvironment env;
        ScriptedPrompter prompts;
        const std::unique_ptr<TFGlowna> main = windowWithTwoPupils();
        // The program's own print dialog gets a fake printer list and a recording sink, so no job
        // leaves the test.
        auto* printDialog = main->programWindow<TFDrukuj>();
        printDialog->setPrinterCatalogue(std::make_unique<SimplexPrinter>());
        // Shared with the sink factory's lambda, which captures it by value. Every sink it makes
        // therefore writes into the record the test reads afterwards.
        const auto record = std::make_shared<PrintRecord>();
        printDialog->setSinkFactory(
            [record](const PrintTarget&) { return std::make_unique<RecordingPrintSink>(record); });
        // One turn-over prompt per pupil, then the summary: 2 pupils at 2 pages each gives "stron:
        // 4".
        for (int i = 0; i < 2; ++i)
            prompts.expectMessage(strFunTurnOverPromptText(), "Druk", PromptIcon::None,
                                  PromptButtons::Ok);
        prompts.expectMessage("Wydrukowano stron: 4 (uczniów: 2 z 2).", kCaption,
                              PromptIcon::Information, PromptButtons::Ok);

        whenModalOpen<TFDrukKlasy>(main.get(), [&](TFDrukKlasy& dialog) {
            child<QCheckBox>(dialog, "DokumentCheckBox0")->setChecked(true);
            // Nested inside the class dialog's callback and registered before DrukujButton is
            // clicked, because that click opens the print dialog modally. print() accepts the
            // dialog's current choices.
            whenModalOpen<TFDrukuj>(main.get(), [](TFDrukuj& print) { print.print(); });
            click(dialog, "DrukujButton");
        });
        main->DrukujDlaCalejKlasy1Click();

        QVERIFY_PROMPTS(prompts);
        // Only the lines starting with "job " are compared. Two jobs per pupil come in the order
        // 1, 2 for each of the two pupils.
        QCOMPARE(record->calls.filter(QRegularExpression("^job ")),
                 QStringList({"job ORVENTO 1", "job ORVENTO 2", "job ORVENTO 1", "job ORVENTO 2"}));
        QVERIFY(!printDialog->isVisible());
    }

    // A document that cannot be drawn could be drawn for nobody: nothing goes to the printer.
    void anUndrawableDocumentPrintsNothing() {
        TestEnvironment env;
        ScriptedPrompter prompts;
        const std::unique_ptr<TFGlowna> main = windowWithTwoPupils();
        const auto record = std::make_shared<PrintRecord>();
        main->programWindow<TFDrukuj>()->setSinkFactory(
            [record](const PrintTarget&) { return std::make_unique<RecordingPrintSink>(record); });
        {
            // Empties the arkusz_str1b table of the calibration database and closes it before the
            // dialog runs, so drawing that document fails.
            ErrorStream err;
            CppSQLite3DB db;
            db.open(strFunGetCalibFilePath(err, false));
            db.execute("delete from `arkusz_str1b`");
            db.close();
        }
        // The calibration error is matched only by its start, because the rest of its text can
        // vary. The final message names only the title page, so box 0 is that page, while box 13
        // is a document that can still be drawn.
        prompts
            .expectMessageStartingWith("Błąd podczas próby wczytania danych kalibracji.", "Błąd",
                                       PromptIcon::Error, PromptButtons::Ok)
            .expectMessage(QStringLiteral("Nic nie zostało wydrukowane: tych dokumentów nie da "
                                          "się wydrukować:\n„MEN-I/37b/2 arkusz str. I”"),
                           kCaption, PromptIcon::Error, PromptButtons::Ok);

        bool printDialogShown = false;
        whenModalOpen<TFDrukKlasy>(main.get(), [&](TFDrukKlasy& dialog) {
            child<QCheckBox>(dialog, "DokumentCheckBox0")->setChecked(true);
            child<QCheckBox>(dialog, "DokumentCheckBox13")->setChecked(true);
            // Stays false when the print dialog never opens, which proves one undrawable document
            // stops the whole print.
            whenModalOpen<TFDrukuj>(main.get(), [&](TFDrukuj&) { printDialogShown = true; });
            click(dialog, "DrukujButton");
        });
        main->DrukujDlaCalejKlasy1Click();

        QVERIFY_PROMPTS(prompts);
        QVERIFY(!printDialogShown);
        QVERIFY(record->calls.isEmpty());
    }
};

QTEST_MAIN(ClassPrintWindowTest)
#include "tst_class_print_window.moc"
