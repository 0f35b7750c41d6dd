/*
 * Tests the document windows that the main window's "Edytuj" command opens for a pupil's document
 * in the tree. Each test stores one pupil with chosen field records, reloads the list and lets
 * ProgramFixture::edit select the document node and run the blocking command. A zero-delay timer,
 * posted before the command, runs the test's callback inside the modal window's loop. edit then
 * accepts the window only if it is the one registered under the expected name. The checks cover
 * values shown from stored records, memo lines saved as one numbered record per line, the
 * school-template buttons, and copying a certificate grade into a chosen column of the year page.
 */
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

#include "app/program_windows.h"
#include "app_fixture.h"
#include "forms/document_ids.h"
#include "forms/document_window.h"
#include "forms/form_registry.h"
#include "forms/memo_edit.h"
#include "forms/school_template.h"
#include "pupil_fixture.h"
#include "support/scripted_prompter.h"
#include "support/test_environment.h"

namespace {

// A memo component. Its lines are stored under this name plus a two-digit line number, as in the
// expected rows "…MEMO01", "…MEMO02" and "…MEMO03" of the OK test.
const QString kAchievements = QStringLiteral("ZMIENNA_Szczegolne1_DATA_MEMO");

// What an input widget shows, whatever its kind.
QString shownText(const QWidget* widget) {
    // Tries the three input kinds in turn. A null or other widget falls through to the marker
    // text, which never equals an expected value, so a wrong name fails the comparison instead of
    // crashing.
    if (auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
    if (auto* box = qobject_cast<const QComboBox*>(widget)) return box->currentText();
    if (auto* memo = qobject_cast<const MemoEdit*>(widget)) return memo->toPlainText();
    return QStringLiteral("<no input widget>");
}

struct ProgramFixture {
    // Members are built before this body runs, so env and prompts exist before the program files
    // are installed. The setting is written before the windows are created, so they start with it.
    ProgramFixture() {
        installProgramFiles();
        writeSetting("create_school_data_template", 0);
        main = createProgramWindows();
    }

    // The document `caption` of the first pupil, edited: `whileOpen` runs in the modal window,
    // which it has to close. The command makes the window itself; nullptr unless the one it
    // opened is the window of `windowName`.
    DocumentWindow* edit(const QString& caption, const QString& windowName,
                         const std::function<void(DocumentWindow&)>& whileOpen) {
        // Node of the document with this caption under the first pupil (index 0). With no such
        // node, edit returns nullptr and the test's QVERIFY(opened) fails.
        QTreeWidgetItem* node = documentNode(*main->treeView(), 0, caption);
        if (!node) return nullptr;
        clickNode(*main, node);
        DocumentWindow* opened = nullptr;
        // Posted before the blocking command, so it fires once the modal window's loop runs.
        // opened is captured by reference, which holds because edit does not return until the
        // command does.
        QTimer::singleShot(0, main.get(), [&opened, whileOpen] {
            opened = qobject_cast<DocumentWindow*>(QApplication::activeModalWidget());
            if (!opened) return;
            whileOpen(*opened);
            // When the callback left the window open, rejecting it lets the command return, so the
            // test fails instead of waiting forever.
            if (opened->isVisible()) opened->done(QDialog::Rejected);  // fail, not hang
        });
        main->EdytujSwiadectwoToolButtonClick();
        // Also nullptr when some other document window opened, for example through a wrong
        // caption-to-window mapping.
        return opened && opened == documentWindow(*main, windowName) ? opened : nullptr;
    }

    // Declared before main, so main is destroyed first, while the environment and the prompt
    // script still exist.
    TestEnvironment env;
    ScriptedPrompter prompts;
    std::unique_ptr<TFGlowna> main;
};

}  // namespace

class GradeSheetWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void editOpensTheDocumentsWindowWithThePupilsValues_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("documentId");
        QTest::addColumn<QString>("component");
        // For a memo, each list entry becomes one record; "shown" is the same lines joined with
        // newlines.
        QTest::addColumn<QStringList>("stored");  // a memo's lines, one record each
        QTest::addColumn<QString>("shown");
        // u8 turns the UTF-8 literal into a QString, because the caption holds a non-ASCII letter.
        QTest::newRow("meeting note") << u8("wywiadówka") << "TFWywiadowka" << DocumentIds::kMeetingReport
                                      << "ZMIENNA_Klasa_DATA_EDIT" << QStringList{"4a"} << "4a";
        QTest::newRow("title page") << "MEN-I/37b/2 arkusz str. I" << "TFArkuszStr1b"
                                    << DocumentIds::kGradeSheet1b << "ZMIENNA_KsiegaUczenNr_DATA_EDIT"
                                    << QStringList{"17/2024"} << "17/2024";
        QTest::newRow("grade 4 page, memo") << "MEN-I/37b/2 arkusz klasa IV" << "TFArkuszStr6b"
                                            << DocumentIds::kGradeSheet6b << kAchievements
                                            << QStringList{"konkurs", "", "olimpiada"}
                                            << "konkurs\n\nolimpiada";
        QTest::newRow("grade 5 page, grade") << "MEN-I/37b/2 arkusz klasa V" << "TFArkuszStr7b"
                                             << DocumentIds::kGradeSheet7b
                                             << "ZMIENNA_JPolskiOcn1_DATA_COMBOBOX"
                                             << QStringList{"bdb"} << "bdb";
        // The component name is used exactly as spelled. It contains "_DATA_MEMO", so it takes the
        // numbered-record path too and gets the one record "…MEMO01".
        QTest::newRow("grade 6 page, misspelt memo")
            << "MEN-I/37b/2 arkusz klasa VI" << "TFArkuszStr8b" << DocumentIds::kGradeSheet8b
            << "ZMEINNA_WynikSprawdzianu_DATA_MEMO" << QStringList{"32 pkt"} << "32 pkt";
    }

    // "Edytuj" on a document of the tree opens that document's window, modal, over the pupil's
    // stored values; closing it unchanged asks nothing and keeps the stored pupil as it was.
    void editOpensTheDocumentsWindowWithThePupilsValues() {
        QFETCH(QString, caption);
        QFETCH(QString, window);
        QFETCH(QString, documentId);
        QFETCH(QString, component);
        QFETCH(QStringList, stored);
        QFETCH(QString, shown);
        ProgramFixture f;
        RecordList records;
        // Memo detection goes by substring. For the grade 4 row, the three lines become records
        // "…MEMO01 konkurs", "…MEMO02" (empty) and "…MEMO03 olimpiada", shown as
        // "konkurs\n\nolimpiada".
        const bool memo = component.contains(QLatin1String("_DATA_MEMO"));
        for (int line = 0; line < stored.size(); ++line) {
            const QString name = memo ? component + QString::asprintf("%02d", line + 1) : component;
            records.append(FieldRecord::make(documentId, name, stored.at(line)));
        }
        storePupil(QStringLiteral("PESEL1"), pupilRecords("Adamek", "Ewa", "1", records));
        QVERIFY(f.main->bFunReloadStudentList());
        // Snapshot of the stored rows, compared after cancelling to prove the file was left
        // untouched.
        const QStringList before = storedRows(QStringLiteral("PESEL1"));

        QString seen;
        QString title;
        DocumentWindow* opened = f.edit(caption, window, [&](DocumentWindow& w) {
            title = w.windowTitle();
            seen = shownText(w.findChild<QWidget*>(component));
            // Cancelling an unchanged window must ask nothing, so no prompt is scripted for this
            // test.
            QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("AnulujButton")), Qt::LeftButton);
        });
        QVERIFY(opened);
        QVERIFY_PROMPTS(f.prompts);
        QVERIFY(!title.isEmpty());
        QCOMPARE(seen, shown);
        QVERIFY(!opened->isVisible());
        QCOMPARE(storedRows(QStringLiteral("PESEL1")), before);
    }

    // The year page opens with the first certificate chosen; the memo's lines typed there, an
    // empty middle one included, are saved by "OK" one record each and come back with the pupil.
    void okSavesTheMemoLinesAndTheReloadedPupilHasThem() {
        ProgramFixture f;
        storePupil(QStringLiteral("PESEL1"), pupilRecords("Adamek", "Ewa", "1"));
        QVERIFY(f.main->bFunReloadStudentList());

        QString firstChoice;
        DocumentWindow* window = f.edit(QStringLiteral("MEN-I/37b/2 arkusz klasa IV"),
                                        QStringLiteral("TFArkuszStr6b"), [&](DocumentWindow& w) {
            // Read before anything is typed, so it shows the certificate chosen when the page
            // opens.
            firstChoice = w.findChild<QComboBox*>(QStringLiteral("SwiadectwoComboBox"))->currentText();
            auto* memo = w.findChild<MemoEdit*>(kAchievements);
            QTest::keyClicks(memo, QStringLiteral("konkurs"));
            // Two Returns between the words leave an empty middle line, which must still be saved
            // as record 02 with an empty value.
            QTest::keyClick(memo, Qt::Key_Return);
            QTest::keyClick(memo, Qt::Key_Return);
            QTest::keyClicks(memo, QStringLiteral("olimpiada"));
            QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
        });
        QVERIFY(window);
        QVERIFY_PROMPTS(f.prompts);
        QCOMPARE(firstChoice, QStringLiteral("czwarta"));

        const QString id = QString::fromLatin1(DocumentIds::kGradeSheet6b);
        const QStringList stored = storedRows(QStringLiteral("PESEL1"));
        const QStringList expected = {id + "|" + kAchievements + "01|konkurs",
                                      id + "|" + kAchievements + "02|",
                                      id + "|" + kAchievements + "03|olimpiada"};
        // Checked with contains, because the pupil's other records are stored alongside these
        // three rows.
        for (const QString& row : expected) QVERIFY2(stored.contains(row), qPrintable(row));
        // The edit command reselected the document, which reloaded the pupil from the file.
        FormModel& page = *f.main->forms().forModel(QStringLiteral("TFArkuszStr6b"));
        // The model holds the three lines, the empty one included, and the memo widget shows them
        // joined again.
        QCOMPARE(page.lines(kAchievements), (QStringList{"konkurs", "", "olimpiada"}));
        QCOMPARE(window->findChild<MemoEdit*>(kAchievements)->toPlainText(),
                 QStringLiteral("konkurs\n\nolimpiada"));
    }

    void templateButtonsFillFromTheSavedTemplate_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("templateField");
        QTest::addColumn<QString>("field");
        // In the note row the template field and the field shown differ; in the title-page row
        // they are the same field.
        QTest::newRow("meeting note") << u8("wywiadówka") << "TFWywiadowka" << "SzablonDanychButton"
                                      << "ZMIENNA_JObcy_DATA_EDIT" << "ZMIENNA_JObcyOpis_DATA_EDIT";
        QTest::newRow("title page") << "MEN-I/37b/2 arkusz str. I" << "TFArkuszStr1b"
                                    << "WczytajSzablonButton" << "ZMIENNA_NazwaSzkoly2_DATA_EDIT"
                                    << "ZMIENNA_NazwaSzkoly2_DATA_EDIT";
    }

    // The template button of the note and of the title pages takes the saved school data.
    void templateButtonsFillFromTheSavedTemplate() {
        QFETCH(QString, caption);
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(QString, templateField);
        QFETCH(QString, field);
        ProgramFixture f;
        FormModel& schoolTemplate = f.main->forms().schoolTemplate();
        // The value is saved to the template file, then cleared in memory, so the field can only
        // get it back from the saved template.
        schoolTemplate.setText(templateField, u8("Szkoła z ogrodem"));
        QVERIFY(bFunSaveSchoolTemplate(nullptr, schoolTemplate));
        schoolTemplate.vFunClearData();
        storePupil(QStringLiteral("PESEL1"), pupilRecords("Adamek", "Ewa", "1"));
        QVERIFY(f.main->bFunReloadStudentList());

        QString shown;
        DocumentWindow* opened = f.edit(caption, window, [&](DocumentWindow& w) {
            QTest::mouseClick(w.findChild<QPushButton*>(button), Qt::LeftButton);
            shown = shownText(w.findChild<QWidget*>(field));
            // Scripted inside the callback, after the button changed a field. Cancel then asks
            // whether to save, and the script answers No.
            f.prompts.expectMessage(QStringLiteral("Czy zapisać zmiany wprowadzone w tym oknie?"),
                                    w.windowTitle(), PromptIcon::Question,
                                    PromptButtons::YesNoCancel, PromptAnswer::No);
            QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("AnulujButton")), Qt::LeftButton);
        });
        QVERIFY(opened);
        QVERIFY_PROMPTS(f.prompts);
        QCOMPARE(shown, u8("Szkoła z ogrodem"));
    }

    // The year page's button copies the pupil's chosen certificate into the chosen column.
    void yearPageLoadsTheChosenCertificateIntoTheColumn() {
        ProgramFixture f;
        const QString certificate5 = QStringLiteral("SWIADECTWO UKONCZENIA KLASY 5 SZKOLY PODST.");
        // Grade stored under the class 5 certificate's own document id, in the field that the year
        // page's copy button reads.
        storePupil(QStringLiteral("PESEL1"),
                   pupilRecords("Adamek", "Ewa", "1",
                                {FieldRecord::make(certificate5, "ZMIENNA_PolskiOcena_STR2_DATA_COMBOBOX",
                                                   u8("celujący"))}));
        QVERIFY(f.main->bFunReloadStudentList());
        // Only selects the document and does not run the edit command, so the window is not modal
        // and the test shows and hides it itself.
        clickNode(*f.main, documentNode(*f.main->treeView(), 0, QStringLiteral("MEN-I/37b/2 arkusz klasa IV")));

        DocumentWindow* window = documentWindow(*f.main, QStringLiteral("TFArkuszStr6"));
        QVERIFY(window);
        window->show();
        // Choosing the fifth-year certificate and column 2 sends the grade into "…Ocn2". Column 1
        // must stay empty, which proves only the chosen column is written.
        window->findChild<QComboBox*>(QStringLiteral("SwiadectwoComboBox"))->setCurrentText(u8("piąta"));
        window->findChild<QComboBox*>(QStringLiteral("KolumnaComboBox"))->setCurrentText(QStringLiteral("2"));
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("WczytajDaneZSwiadectwaButton")),
                          Qt::LeftButton);
        QCOMPARE(shownText(window->findChild<QWidget*>(QStringLiteral("ZMIENNA_JPolskiOcn2_DATA_COMBOBOX"))),
                 u8("celujący"));
        QCOMPARE(shownText(window->findChild<QWidget*>(QStringLiteral("ZMIENNA_JPolskiOcn1_DATA_COMBOBOX"))),
                 QString());
        window->hide();
        QVERIFY_PROMPTS(f.prompts);
    }

private:
    // Non-ASCII literals need fromUtf8 to reach QString intact.
    static QString u8(const char* text) { return QString::fromUtf8(text); }
};

QTEST_MAIN(GradeSheetWindowsTest)
#include "tst_grade_sheet_windows.moc"
