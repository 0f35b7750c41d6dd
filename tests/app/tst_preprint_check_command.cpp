/*
 * Drives the main window's pre-print check and certificate numbering commands from start to finish
 * in a scratch environment. Each slot builds its own TestEnvironment and ScriptedPrompter,
 * installs the program files and creates the program windows. It then stores pupils through
 * PupilFixture and reloads the student list before issuing a command, so the command sees those
 * pupils. Modal windows are answered by callbacks registered beforehand with whenModalOpen. These
 * run while the command's window is shown and record what they find into locals that the slot
 * checks once the command returns. QVERIFY_PROMPTS then confirms the messages scripted on the
 * prompter.
 */
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <memory>

#include "app/numbering_dialog.h"
#include "app/preprint_findings_window.h"
#include "app/program_windows.h"
#include "app_fixture.h"
#include "classwork/class_fixture.h"
#include "forms/document_window.h"
#include "forms/field_outline.h"
#include "forms/form_registry.h"
#include "pupil_fixture.h"
#include "support/modal_dialog.h"
#include "support/scripted_prompter.h"
#include "support/test_environment.h"

namespace {

// Object name of the certificate's place-of-issue field, which the check's finding for Adamska is
// expected to focus and frame.
const QString kPlace = QStringLiteral("ZMIENNA_Miejscowosc_STR1_DATA_EDIT");
const QString kCheckCaption = QStringLiteral("Sprawdź przed drukiem");
const QString kNumberingCaption = QStringLiteral("Numeruj świadectwa");

// Writes a built pupil's records under the table name that its entry carries.
void store(const ClassPupil& pupil) {
    storePupil(pupil.entry.tableName, pupil.records);
}

// Adamska's certificate lacks its place of issue; Bąk's PESEL is mistyped.
void storeClassWithTwoFaults() {
    PupilFixture adamska(QStringLiteral("Adamska"), QStringLiteral("08230512340"), "1");
    adamska.fillCertificate(QStringLiteral("TFKlasa4a"), QStringLiteral("dobry"));
    // Overrides the place of issue with an empty string after fillCertificate, leaving that field
    // as the fault the check should report.
    adamska.set(QStringLiteral("TFKlasa4a"), kPlace, QString());
    store(adamska.build());
    store(PupilFixture(QStringLiteral("Bąk"), QStringLiteral("08230512448"), "2").build());
}

// Matches the first column exactly and returns null when no row matches, so a missing row leaves
// no current item instead of picking a wrong one.
QTreeWidgetItem* row(const TFSprawdzenie& list, const QString& pupilName) {
    const QList<QTreeWidgetItem*> found = list.list()->findItems(pupilName, Qt::MatchExactly, 0);
    return found.isEmpty() ? nullptr : found.first();
}

// What recordOutline saw. tab stays -1 when the window has no QTabWidget, and framed needs the
// outline frame to be visible and to enclose the focused widget's geometry.
struct Outlined {
    QString window;
    QString field;
    int tab = -1;
    bool framed = false;
};

// What the window that opens shows: which window, which field has the focus and a red frame.
template <typename Window>
void recordOutline(QObject* context, Outlined& seen) {
    whenModalOpen<Window>(context, [&seen](Window& window) {
        QCoreApplication::processEvents();  // what the window does right after it is shown
        seen.window = window.objectName();
        QWidget* focused = window.focusWidget();
        seen.field = focused ? focused->objectName() : QString();
        // The template keyword is required because findChild is called on an object of a dependent
        // type.
        if (auto* tabs = window.template findChild<QTabWidget*>()) seen.tab = tabs->currentIndex();
        auto* frame = window.template findChild<QFrame*>(QLatin1String(FieldOutline::kFrameObjectName));
        // Both geometries are compared as given, each relative to its own parent widget, and a
        // missing frame or focus counts as not framed.
        seen.framed = frame && focused && frame->isVisible() &&
                      frame->geometry().contains(focused->geometry());
        // Rejecting ends the modal window, so the key press that opened it can return to the test.
        window.reject();
    });
}

}  // namespace

// "Sprawdź przed drukiem" and "Numeruj świadectwa" in the main window.
class PreprintCheckCommandTest : public QObject {
    Q_OBJECT

private slots:
    // The two faults give two rows in the list, and Enter on each must open the matching window
    // with the faulty field focused and framed.
    void findingsOpenTheirWindowWithTheFieldOutlined() {
        TestEnvironment env;
        ScriptedPrompter prompts;
        installProgramFiles();
        writeSetting("create_school_data_template", 0);
        const std::unique_ptr<TFGlowna> main = createProgramWindows();
        storeClassWithTwoFaults();
        // Reloads after storing so that the check runs over the two stored pupils.
        QVERIFY(main->bFunReloadStudentList());

        main->SprawdzPrzedDrukiem1Click();
        auto* list = main->findChild<TFSprawdzenie*>(QStringLiteral("FSprawdzenie"));
        QVERIFY(list && list->isVisible());
        QCOMPARE(list->windowTitle(), kCheckCaption);
        QCOMPARE(list->list()->topLevelItemCount(), 2);

        // Enter on the certificate's finding: its window, side 1, the place of issue outlined.
        Outlined seen;
        // Registered before the key press, because the window opens modally inside keyClick and
        // the callback has to be waiting by then.
        recordOutline<DocumentWindow>(main.get(), seen);
        list->list()->setCurrentItem(row(*list, QStringLiteral("Adamska Anna")));
        QTest::keyClick(list->list(), Qt::Key_Return);
        QCOMPARE(seen.window, QStringLiteral("FKlasa4a"));
        QCOMPARE(seen.field, kPlace);
        QCOMPARE(seen.tab, 0);
        QVERIFY(seen.framed);
        // Opening the finding also loads Adamska's table into the forms, identified by PESEL plus
        // her number.
        QCOMPARE(main->forms().pupilTable(), QStringLiteral("PESEL08230512340"));
        // Closed, the window keeps no frame for its next opening.
        DocumentWindow* certificate = documentWindow(*main, QStringLiteral("TFKlasa4a"));
        QVERIFY(!certificate->findChild<QFrame*>(QLatin1String(FieldOutline::kFrameObjectName)));

        // A pupil-data finding opens the pupil dialog at the PESEL.
        Outlined pupilSeen;
        // Matched only as a QDialog, and its object name is compared afterwards to tell which
        // dialog opened.
        recordOutline<QDialog>(main.get(), pupilSeen);
        list->list()->setCurrentItem(row(*list, QStringLiteral("Bąk Anna")));
        QTest::keyClick(list->list(), Qt::Key_Return);
        QCOMPARE(pupilSeen.window, QStringLiteral("FDaneUcznia"));
        QCOMPARE(pupilSeen.field, PupilModel::kPesel);
        QVERIFY(pupilSeen.framed);
        QVERIFY_PROMPTS(prompts);
    }

    // With one pupil and nothing wrong, the check answers with a message and leaves the findings
    // window uncreated or hidden.
    void aCleanClassIsSaidToBeClean() {
        TestEnvironment env;
        ScriptedPrompter prompts;
        installProgramFiles();
        const std::unique_ptr<TFGlowna> main = createProgramWindows();
        store(PupilFixture(QStringLiteral("Adamska"), QStringLiteral("08230512340"), "1").build());
        QVERIFY(main->bFunReloadStudentList());
        // Scripted before the command, since the message is shown while the command runs.
        prompts.expectMessage(QStringLiteral("Nie znaleziono błędów."), kCheckCaption,
                              PromptIcon::Information, PromptButtons::Ok);
        main->SprawdzPrzedDrukiem1Click();
        QVERIFY_PROMPTS(prompts);
        auto* list = main->findChild<TFSprawdzenie*>(QStringLiteral("FSprawdzenie"));
        QVERIFY(!list || !list->isVisible());
    }

    // Bąk already holds 7/A and the start is 5. Skipping numbers only Adamska, giving 5/A, and
    // leaves Bąk's 7/A. Overwriting numbers both in tree order, so Adamska gets 5/A and Bąk 6/A.
    void numbering_data() {
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<QStringList>("numbers");  // Adamska's, Bąk's afterwards
        QTest::addColumn<QString>("message");
        QTest::newRow("skipping the pupil who has one")
            << false << QStringList{"5/A", "7/A"}
            << QStringLiteral("Nadano numery świadectw: 1 (od „5/A” do „5/A”).");
        QTest::newRow("overwriting") << true << QStringList{"5/A", "6/A"}
                                     << QStringLiteral("Nadano numery świadectw: 2 (od „5/A” do "
                                                       "„6/A”).");
    }

    // Adamska starts without a number and Bąk with 7/A, so the two data rows differ only in
    // whether Bąk's number survives.
    void numbering() {
        QFETCH(bool, overwrite);
        QFETCH(QStringList, numbers);
        QFETCH(QString, message);
        TestEnvironment env;
        ScriptedPrompter prompts;
        installProgramFiles();
        const std::unique_ptr<TFGlowna> main = createProgramWindows();
        store(PupilFixture(QStringLiteral("Adamska"), QStringLiteral("08230512340"), "").build());
        store(PupilFixture(QStringLiteral("Bąk"), QStringLiteral("08230512449"), "7/A").build());
        QVERIFY(main->bFunReloadStudentList());
        // Selects the first pupil, Adamska, so the forms later show her new certificate number.
        clickNode(*main, main->treeView()->topLevelItem(0));

        // First a start that would give Bąk's "7/A" to Adamska: refused, and the dialog asks
        // again; then the row's choice.
        const auto fill = [](TFNumeracja& dialog, int start, bool overwriteAll) {
            dialog.startNumberBox()->setValue(start);
            dialog.formatEdit()->setText(QStringLiteral("{n}/A"));
            dialog.overwriteBox()->setChecked(overwriteAll);
            dialog.findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
        };
        whenModalOpen<TFNumeracja>(main.get(), [&](TFNumeracja& dialog) {
            // The inner callback is registered before the first fill clicks OK, so it is ready
            // when the refused dialog opens again.
            whenModalOpen<TFNumeracja>(main.get(), [&](TFNumeracja& again) {
                fill(again, 5, overwrite);
            });
            fill(dialog, 7, false);
        });
        prompts.expectMessageStartingWith(QStringLiteral("Numer „7/A” ma już uczeń Bąk Anna"),
                                          kNumberingCaption, PromptIcon::Warning,
                                          PromptButtons::Ok);
        prompts.expectMessage(message, kNumberingCaption, PromptIcon::Information,
                              PromptButtons::Ok);
        main->NumerujSwiadectwa1Click();
        QVERIFY_PROMPTS(prompts);

        QVERIFY(main->state().dirty);
        // Stored rows are the section, the field name and the value joined by a pipe, for example
        // DANE UCZNIA|NrDziennika_DATA_EDIT|5/A for Adamska.
        const QString number = QStringLiteral("DANE UCZNIA|NrDziennika_DATA_EDIT|");
        QVERIFY(storedRows("PESEL08230512340").contains(number + numbers.at(0)));
        QVERIFY(storedRows("PESEL08230512449").contains(number + numbers.at(1)));
        // The selected pupil's forms show the new number on the certificate.
        QCOMPARE(main->forms()
                     .forModel(QStringLiteral("TFKlasa4a"))
                     ->text(QStringLiteral("ZMIENNA_SwiadectwoNr_STR1_DATA_EDIT")),
                 numbers.at(0));
    }
};

QTEST_MAIN(PreprintCheckCommandTest)
#include "tst_preprint_check_command.moc"
