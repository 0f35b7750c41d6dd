/*
 * Tests the certificate document windows reached from the main window. Each window is a view over
 * the form registry's model and is built only on first request, then kept as a direct child of the
 * main window. A window follows calibration changes, and the edit command shows it modally over
 * the pupil's stored values. Each test builds its own TestEnvironment and main window, drives them
 * through their handlers and answers dialogs with a ScriptedPrompter whose expectations must be
 * set before the call that raises them. Helpers write class files, shift calibration rows and
 * compute a field's expected place from freshly built layouts.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

#include "app/calibration_command.h"
#include "app/file_commands.h"
#include "app/program_windows.h"
#include "app_fixture.h"
#include "forms/certificate_family.h"
#include "forms/document_page_view.h"
#include "forms/document_types.h"
#include "forms/document_window.h"
#include "forms/form_registry.h"
#include "forms/pupil_dialog.h"
#include "pupil_fixture.h"
#include "render/calibration.h"
#include "render/editing_layout.h"
#include "support/scripted_prompter.h"
#include "support/test_environment.h"

namespace {

// The document name as stored in pupil rows and its caption in the tree; the ZMIENNA_ names below
// are object names of the form's line edits.
const QString kCertificate4a = QStringLiteral("SWIADECTWO UKONCZENIA KLASY 4a SZKOLY PODST. MEN-I/3a/2");
const QString kCaption4a = QStringLiteral("MEN-I/3a/2 świad. klasa IV");
const QString kClass = QStringLiteral("ZMIENNA_Klasa_STR1_DATA_EDIT");
const QString kNote1 = QStringLiteral("ZMIENNA_Uposledzenie1_STR2_DATA_EDIT");
const QString kPupilName = QStringLiteral("ZMIENNA_ImieNazwisko_STR1_DATA_EDIT");
// The filter the open-file prompt must be asked with, or the scripted answer does not match.
const QString kFilter = QStringLiteral("Podstawowa 4-6(*.smrk)|*.smrk");

// A class file at `path` holding the pupil of `table`.
void writeClassFile(const QString& path, const QString& table, const RecordList& records) {
    // QVERIFY2 in this void helper returns only from the helper, so the calling test records the
    // failure and keeps running.
    ErrorStream err;
    // The existence check must give 0 before the records are saved; on either failure the error
    // stream's text becomes the failure message.
    QVERIFY2(iFunCheckIsStudentExists(err, path, table, true) == 0, qPrintable(err.text()));
    QVERIFY2(bFunSaveCertData(err, path, table, records), qPrintable(err.text()));
}

void openClassFile(TFGlowna& main, ScriptedPrompter& prompts, const QString& path) {
    // Scripted before the click, so the prompter answers the dialog with `path` instead of showing
    // it.
    prompts.expectOpenFile(QStringLiteral("Wczytaj plik"), kFilter, path);
    main.OtworzPlikToolButtonClick();
}

QList<DocumentWindow*> existingDocumentWindows(const TFGlowna& main) {
    // Only direct children are counted, since document windows are parented to the main window
    // itself.
    return main.findChildren<DocumentWindow*>(QString(), Qt::FindDirectChildrenOnly);
}

// Moves the row of `component` in the table the certificate's window takes its fields from,
// as the calibration dialog's arrow keys would.
void moveFieldRight(const QString& windowName, const QString& component, int units) {
    ErrorStream err;
    const QString path = strFunGetCalibFilePath(err, false);
    // The fields table of the window's editing layout is the one whose rows place its line edits.
    const QString table = editingLayoutTables(windowName).fields;
    CalibrationList rows;
    QVERIFY2(bFunCalibLoadData(err, path, table, rows), qPrintable(err.text()));
    // Each entry is a copy, so a change counts only once bFunSqlCalibUpdateValue writes it back.
    for (CalibrationEntry entry : std::as_const(rows)) {
        if (entry.name != component) continue;
        // Both edges move, so the width stays the same: x1 100 and x2 200 moved by 60 become 160
        // and 260.
        entry.x1 += units;
        entry.x2 += units;
        QVERIFY2(bFunSqlCalibUpdateValue(err, path, table, entry), qPrintable(err.text()));
        // Only the first row with that name is moved.
        return;
    }
    // Reached only when no row carries the component's name.
    QFAIL(qPrintable(component + QStringLiteral(" has no row in ") + table));
}

// Where the field of `component` belongs in `window` by the calibration as it is now.
QRect currentPlace(const DocumentWindow& window, const QString& component) {
    // Built anew on each call rather than taken from the window, so it reflects any calibration
    // written since the window was made.
    EditingLayouts fresh;
    for (const FieldPlacement& placement : fresh.layoutFor(window.form()).fields) {
        // The placement's rect is mapped into the coordinates of the page view for its side, the
        // same space as the line edit's geometry.
        if (placement.name == component) return window.pageView(placement.side)->toView(placement.rect);
    }
    // An empty rect, which fails any comparison with a real field's geometry.
    return {};
}

}  // namespace

class CertificateWindowsTest : public QObject {
    Q_OBJECT
private slots:
    // Each certificate has one window, a view over the registry's model.
    void everyCertificateHasItsWindow() {
        TestEnvironment env;
        ScriptedPrompter prompts;
        const std::unique_ptr<TFGlowna> main = createProgramWindows();
        for (const CertificateMember& member : certificateMembers()) {
            DocumentWindow* window = documentWindow(*main, member.windowName);
            QVERIFY2(window, qPrintable(member.windowName));
            // Compares addresses: the window's form is the registry's own model object for that
            // name.
            QCOMPARE(&window->form(), main->forms().forModel(member.windowName));
            QCOMPARE(window->windowTitle(), member.windowTitle);
            // Every certificate window carries the certificate-number line edit.
            QVERIFY(window->findChild<QLineEdit*>(QStringLiteral("ZMIENNA_SwiadectwoNr_STR1_DATA_EDIT")));
        }
        QVERIFY_PROMPTS(prompts);
    }

    // The document windows are not made at start-up, where they cost most of its time, but at
    // the first request, and then kept. Made late, a window shows the pupil the forms hold and
    // the calibration as it is by then; one made earlier follows a calibration change.
    void documentWindowsAreMadeOnFirstUse() {
        TestEnvironment env;
        ScriptedPrompter prompts;
        installProgramFiles();
        const std::unique_ptr<TFGlowna> main = createProgramWindows();
        // No document window exists before the first request.
        QVERIFY(existingDocumentWindows(*main).isEmpty());
        QVERIFY(main->programWindow<TFDaneUcznia>());
        // Lookup goes by model name: program windows, the object name FKlasa4a, a name with no
        // window and the empty name all give null.
        for (const char* notADocument : {"TFDaneUcznia", "FKlasa4a", "TFKlasa7", ""})
            QVERIFY2(!documentWindow(*main, QString::fromLatin1(notADocument)), notADocument);

        // The pupil is stored, listed and loaded into the forms by a click before the window
        // exists.
        storePupil("PESEL1", pupilRecords("Adamek", "Ewa", "1",
                                          {FieldRecord::make(kCertificate4a, kClass, "czwartej")}));
        QVERIFY(main->bFunReloadStudentList());
        clickNode(*main, documentNode(*main->treeView(), 0, kCaption4a));
        // Calibration changes before the window is made, so the window must be laid out from the
        // moved row.
        moveFieldRight(QStringLiteral("TFKlasa4a"), kPupilName, 60);
        // With no window built yet, the rebuild has nothing to do.
        vFunRebuildEditingWindows(*main);  // as after the calibration dialog: nothing to rebuild

        DocumentWindow* window = documentWindow(*main, QStringLiteral("TFKlasa4a"));
        QVERIFY(window);
        // The object name is the model name without its leading T.
        QCOMPARE(window->objectName(), QStringLiteral("FKlasa4a"));
        QCOMPARE(window->parent(), static_cast<QObject*>(main.get()));
        // A second request returns the same pointer, so the window is kept.
        QCOMPARE(documentWindow(*main, QStringLiteral("TFKlasa4a")), window);
        // Exactly one window was made by the requests so far.
        QCOMPARE(existingDocumentWindows(*main), QList<DocumentWindow*>{window});
        QCOMPARE(window->findChild<QLineEdit*>(kClass)->text(), QStringLiteral("czwartej"));
        auto* name = window->findChild<QLineEdit*>(kPupilName);
        QCOMPARE(name->geometry(), currentPlace(*window, kPupilName));

        const QRect before = name->geometry();
        // Moving by -120 after the earlier +60 leaves the field 60 units left of its original
        // place, so it must end left of where it was.
        moveFieldRight(QStringLiteral("TFKlasa4a"), kPupilName, -120);
        // Now a window exists, so the rebuild must move its field to the new place.
        vFunRebuildEditingWindows(*main);
        QCOMPARE(name->geometry(), currentPlace(*window, kPupilName));
        QVERIFY(name->geometry().left() < before.left());
        // The certificate without the a series draws from the same tables, made after the change.
        DocumentWindow* later = documentWindow(*main, QStringLiteral("TFKlasa4"));
        QVERIFY(later && later != window);
        // A window made after the change starts at the same place the rebuilt window reached.
        QCOMPARE(later->findChild<QLineEdit*>(kPupilName)->geometry(), name->geometry());

        // Every document of the tree has its window, each one of its own.
        QSet<DocumentWindow*> windows;
        for (const DocumentType& type : documentTypes()) {
            DocumentWindow* made = documentWindow(*main, type.formName);
            QVERIFY2(made && &made->form() == main->forms().forModel(type.formName),
                     qPrintable(type.formName));
            // The set drops duplicates, so equal sizes below mean no two document types share a
            // window and no window exists outside these types.
            windows.insert(made);
        }
        QCOMPARE(existingDocumentWindows(*main).size(), windows.size());
        QVERIFY_PROMPTS(prompts);
    }

    // The edit command opens the window modally over the pupil's stored values; OK keeps what
    // was typed, "Anuluj" answered "Nie" drops it once the pupil is reloaded.
    void editCommandShowsTheWindowAndReselects_data() {
        QTest::addColumn<bool>("pressOk");
        // Each row runs the edit once: closing with OK, or with Anuluj.
        QTest::newRow("OK") << true;
        QTest::newRow("Anuluj") << false;
    }

    void editCommandShowsTheWindowAndReselects() {
        QFETCH(bool, pressOk);
        TestEnvironment env;
        ScriptedPrompter prompts;
        installProgramFiles();
        // With this setting at 0 no template question is scripted, unlike the test that sets it to
        // 1.
        writeSetting("create_school_data_template", 0);
        const std::unique_ptr<TFGlowna> main = createProgramWindows();
        storePupil("PESEL1", pupilRecords("Adamek", "Ewa", "1",
                                          {FieldRecord::make(kCertificate4a, kClass, "czwartej")}));
        QVERIFY(main->bFunReloadStudentList());
        clickNode(*main, documentNode(*main->treeView(), 0, kCaption4a));

        DocumentWindow* window = documentWindow(*main, QStringLiteral("TFKlasa4a"));
        if (!pressOk) {
            // Only the Anuluj path raises the save question; answering Nie drops the typed text.
            prompts.expectMessage(QStringLiteral("Czy zapisać zmiany wprowadzone w tym oknie?"),
                                  window->windowTitle(), PromptIcon::Question,
                                  PromptButtons::YesNoCancel, PromptAnswer::No);
        }
        QString shown;
        bool modal = false;
        // A zero-delay timer runs inside the modal loop the edit command starts; with the window
        // as context it is dropped if the window is destroyed.
        QTimer::singleShot(0, window, [&] {
            modal = window->isVisible() && window->isModal();
            auto* edit = window->findChild<QLineEdit*>(kClass);
            shown = edit->text();
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral("piatej"));
            window->findChild<QPushButton*>(pressOk ? QStringLiteral("OKButton")
                                                    : QStringLiteral("AnulujButton"))
                ->click();
            // If the button did not close the window, rejecting it ends the modal loop so the
            // assertions fail instead of blocking.
            if (window->isVisible()) window->done(QDialog::Rejected);  // fail, not hang
        });
        // Blocks until the window closes, after the timer's steps have run.
        main->EdytujSwiadectwoToolButtonClick();

        QVERIFY_PROMPTS(prompts);
        QVERIFY(modal);
        QCOMPARE(shown, QStringLiteral("czwartej"));
        QVERIFY(!window->isVisible());
        const QString expected = pressOk ? QStringLiteral("piatej") : QStringLiteral("czwartej");
        // The registry model and the window's line edit must agree after closing.
        QCOMPARE(main->forms().forModel(QStringLiteral("TFKlasa4a"))->text(kClass), expected);
        QCOMPARE(window->findChild<QLineEdit*>(kClass)->text(), expected);
        const QStringList stored = storedRows("PESEL1");
        QVERIFY(stored.contains(kCertificate4a + QLatin1Char('|') + kClass + QLatin1Char('|') + expected));
        // The Uposledzenie1 row with a single-space value is stored only on OK, so the Anuluj path
        // saves nothing.
        QCOMPARE(stored.contains(kCertificate4a + QLatin1Char('|') + kNote1 + QStringLiteral("| ")), pressOk);
        QTreeWidget* tree = main->treeView();
        // After the command the certificate's node is the only selected item.
        QCOMPARE(tree->selectedItems(), QList<QTreeWidgetItem*>{documentNode(*tree, 0, kCaption4a)});
    }

    // The forms held a pupil of the class opened before; a document of a pupil with the same
    // table, selected with the keyboard (no click loads it), must show and save that pupil's
    // own values, not empty or foreign forms under its table.
    void editAfterAnotherOpenActsOnTheStoredPupil_data() {
        QTest::addColumn<bool>("newFileBetween");
        // Rows: reopening the first file after a new file, or opening a second file whose pupil
        // uses the same table.
        QTest::newRow("new file, then the same file again") << true;
        QTest::newRow("another file with the same table") << false;
    }

    void editAfterAnotherOpenActsOnTheStoredPupil() {
        QFETCH(bool, newFileBetween);
        TestEnvironment env;
        ScriptedPrompter prompts;
        installProgramFiles();
        // At 1 the school-data template question appears on editing and is answered No below.
        writeSetting("create_school_data_template", 1);
        const std::unique_ptr<TFGlowna> main = createProgramWindows();
        const QString first = env.dataHome() + QStringLiteral("/a.smrk");
        // In the new-file row both opens load the same file.
        const QString second = newFileBetween ? first : env.dataHome() + QStringLiteral("/b.smrk");
        const RecordList firstPupil = pupilRecords(
            "Adamek", "Ewa", "1", {FieldRecord::make(kCertificate4a, kClass, "czwartej")});
        const RecordList secondPupil = pupilRecords(
            "Bąk", "Ola", "1", {FieldRecord::make(kCertificate4a, kClass, "piątej")});
        writeClassFile(first, "PESEL1", firstPupil);
        // Both files store their pupil under the table PESEL1, so only the values tell the pupils
        // apart.
        if (!newFileBetween) writeClassFile(second, "PESEL1", secondPupil);
        const RecordList& expected = newFileBetween ? firstPupil : secondPupil;

        openClassFile(*main, prompts, first);
        // The click loads the first file's pupil into the forms.
        clickNode(*main, main->treeView()->topLevelItem(0));
        if (newFileBetween) main->NowyPlikToolButtonClick();
        openClassFile(*main, prompts, second);
        QTreeWidget* tree = main->treeView();
        // setCurrentItem selects without the click handler, so nothing reloads the forms before
        // the edit.
        tree->setCurrentItem(documentNode(*tree, 0, kCaption4a));  // as the arrow keys do

        DocumentWindow* window = documentWindow(*main, QStringLiteral("TFKlasa4a"));
        QString shown;
        prompts.expectMessage(QStringLiteral("Szablon danych szkoły nie został jeszcze utworzony.\n"
                                             "Czy chcesz utworzyć szablon teraz ?"),
                              QStringLiteral("Szablon"), PromptIcon::Question, PromptButtons::YesNo,
                              PromptAnswer::No);
        QTimer::singleShot(0, window, [&] {
            shown = window->findChild<QLineEdit*>(kClass)->text();
            window->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
            if (window->isVisible()) window->done(QDialog::Rejected);  // fail, not hang
        });
        main->EdytujSwiadectwoToolButtonClick();

        QVERIFY_PROMPTS(prompts);
        // Saving must not have made a table named PESEL.
        QVERIFY(!tableExists(QStringLiteral("PESEL")));
        const QStringList stored = storedRows(QStringLiteral("PESEL1"));
        // Every row of the pupil the tree now shows was kept.
        for (const QString& row : rows(expected)) QVERIFY2(stored.contains(row), qPrintable(row));
        QCOMPARE(shown, expected.last().value);
        // The tree lists a single pupil, named by the first two expected records joined with a
        // space.
        QCOMPARE(pupilNames(*tree), QStringList{expected.first().value + QStringLiteral(" ") +
                                                expected.at(1).value});
    }
};

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class is defined in
// this file.
QTEST_MAIN(CertificateWindowsTest)
#include "tst_certificate_windows.moc"
