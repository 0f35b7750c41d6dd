/*
 * Tests the whole-class grades window, TFOcenyKlasy, as a user meets it from the main window. It
 * covers keyboard editing in its ClassGridView, pasting tab-separated clipboard text, the save
 * question raised by Anuluj, Escape and switching the document, and the check button's hook. Each
 * test fills a working database with a given number of pupils and opens the window modally through
 * the menu or the handler. Its steps run in a whenModalOpen callback, since the command blocks
 * until the window closes, and stored values are checked after it returns. A ScriptedPrompter
 * answers each save or error message in the order scripted.
 */
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <memory>

#include "app/class_grid_view.h"
#include "app/class_grid_window.h"
#include "app/program_windows.h"
#include "app_fixture.h"
#include "forms/form_registry.h"
#include "pupil_fixture.h"
#include "support/class_fixture.h"
#include "support/modal_dialog.h"
#include "support/registry_forms.h"
#include "support/scripted_prompter.h"
#include "support/test_environment.h"

namespace {

const QString kTitle = QStringLiteral("Oceny całej klasy");
// The question every close or switch with unsaved edits must raise.
const QString kAskToSave = QStringLiteral("Czy zapisać zmiany wprowadzone w tym oknie?");
const QString kCertificate = QStringLiteral("TFKlasa4a");
const QString kBehaviour = QStringLiteral("ZMIENNA_ZachowanieOcena_STR2_DATA_COMBOBOX");

// Gives -1 when no column has the component, which makes an invalid index.
int columnOf(const ClassGrid& grid, const QString& component) {
    for (int c = 0; c < grid.columnCount(); ++c) {
        if (grid.column(c).component == component) return c;
    }
    return -1;
}

QString storedValue(const QString& table, const QString& component) {
    for (const QString& row : storedRows(table)) {
        // Stored rows read as document|component|value, split on the bar.
        const QStringList parts = row.split(QLatin1Char('|'));
        if (parts.value(0) == QLatin1String("SWIADECTWO UKONCZENIA KLASY 4a SZKOLY PODST. MEN-I/3a/2")
            && parts.value(1) == component)
            return parts.value(2);
    }
    // A marker for a missing row, so it can be told apart from a stored empty value.
    return QStringLiteral("(none)");
}

// Typing into the current cell: the first key opens the editor, the rest go to it.
void typeInto(ClassGridView* view, const QString& text) {
    // The first key goes to the view and opens the cell's editor, which takes focus.
    QTest::keyClick(view, text.at(0).toLatin1());
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor && editor != view);
    // The rest of the text is typed into that editor.
    QTest::keyClicks(editor, text.mid(1));
}

QPushButton* buttonOf(QWidget& window, const char* name) {
    auto* b = window.findChild<QPushButton*>(QLatin1String(name));
    // qFatal ends the whole run instead of handing back a null button.
    if (!b) qFatal("no button %s", name);
    return b;
}

// The main window over a working database of `count` pupils.
std::unique_ptr<TFGlowna> mainWindowWithClass(int count) {
    installProgramFiles();
    auto main = createProgramWindows();
    // The class is written before the reload so the tree lists its pupils.
    writeClass(workingDatabase(), count);
    main->bFunReloadStudentList();
    return main;
}

}  // namespace

// "Oceny całej klasy" as the user meets it: from the menu, typed into and pasted into, closed
// with and without saving.
class ClassGridWindowTest : public QObject {
    Q_OBJECT

private slots:
    void typingEnterAndCancelAsksBeforeDroppingEdits() {
        TestEnvironment env;
        ScriptedPrompter prompts;
        const auto main = mainWindowWithClass(3);
        QAction* command = mainMenuAction(*main, kTitle);
        QVERIFY(command);

        bool seen = false;
        whenModalOpen<TFOcenyKlasy>(main.get(), [&](TFOcenyKlasy& window) {
            seen = true;
            QCOMPARE(window.objectName(), QStringLiteral("FOcenyKlasy"));
            QCOMPARE(window.windowTitle(), kTitle);
            // The document chooser offers 11 documents.
            QCOMPARE(window.findChild<QComboBox*>(QStringLiteral("DokumentComboBox"))->count(), 11);
            auto* view = window.findChild<ClassGridView*>(QStringLiteral("OcenyTableView"));
            QVERIFY(view);
            ClassGrid& grid = *view->grid();
            QCOMPARE(grid.rowCount(), 3);
            const int behaviour = columnOf(grid, kBehaviour);
            window.activateWindow();
            // Key clicks reach the focus widget only once the window is active.
            QVERIFY(QTest::qWaitForWindowActive(&window));
            view->setFocus();
            view->setCurrentIndex(grid.index(0, behaviour));
            // Typing starts editing; Enter commits and moves down.
            typeInto(view, QStringLiteral("wz"));
            // Enter commits the editor and moves the current cell down.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // The combo box completes from its list, as in the document's window.
            QTRY_COMPARE(grid.data(grid.index(0, behaviour)).toString(), QStringLiteral("wzorowe"));
            QTRY_COMPARE(view->currentIndex(), grid.index(1, behaviour));
            // Arrows move; Delete clears.
            QTest::keyClick(view, Qt::Key_Up);
            QCOMPARE(view->currentIndex(), grid.index(0, behaviour));
            // Delete clears the cell without opening an editor.
            QTest::keyClick(view, Qt::Key_Delete);
            QCOMPARE(grid.data(grid.index(0, behaviour)).toString(), QString());
            typeInto(view, QStringLiteral("dobre"));
            // Tab commits and moves one column right.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTRY_COMPARE(grid.data(grid.index(0, behaviour)).toString(), QStringLiteral("dobre"));
            QTRY_COMPARE(view->currentIndex(), grid.index(0, behaviour + 1));

            // "Anuluj" asks; "Anuluj" in the question keeps editing, "Nie" drops the edits.
            prompts.expectMessage(kAskToSave, kTitle, PromptIcon::Question,
                                  PromptButtons::YesNoCancel, PromptAnswer::Cancel);
            // Answering Anuluj to the question keeps the window open with its edits.
            buttonOf(window, "AnulujButton")->click();
            QVERIFY(window.isVisible());
            prompts.expectMessage(kAskToSave, kTitle, PromptIcon::Question,
                                  PromptButtons::YesNoCancel, PromptAnswer::No);
            // Escape raises the same question; Nie closes the window without saving.
            QTest::keyClick(view, Qt::Key_Escape);
            QVERIFY(!window.isVisible());
        });
        command->trigger();

        QVERIFY(seen);
        QVERIFY_PROMPTS(prompts);
        // Pupil 0's behaviour row exists with an empty value, not the missing-row marker.
        QCOMPARE(storedValue(classTable(0), kBehaviour), QString());
        // Dropped edits leave the main window's state not dirty.
        QVERIFY(!main->state().dirty);
    }

    void pastedGradesAreSavedAndTheFormsShowThem() {
        TestEnvironment env;
        ScriptedPrompter prompts;
        const auto main = mainWindowWithClass(4);
        // The forms hold pupil 1, so saving must refresh what they show.
        clickNode(*main, main->treeView()->topLevelItem(1));  // the forms hold pupil 1
        QCOMPARE(main->forms().pupilTable(), classTable(1));

        whenModalOpen<TFOcenyKlasy>(main.get(), [&](TFOcenyKlasy& window) {
            auto* view = window.view();
            ClassGrid& grid = *window.grid();
            const int behaviour = columnOf(grid, kBehaviour);
            view->setFocus();
            view->setCurrentIndex(grid.index(0, behaviour));
            QApplication::clipboard()->setText(
                u8("wzorowe\tdobry\r\nbardzo dobre\tcelujący\r\ndobre\tdobry\r\n"));
            QTest::keySequence(view, QKeySequence::Paste);
            QCOMPARE(grid.data(grid.index(1, behaviour)).toString(), u8("bardzo dobre"));
            QCOMPARE(grid.data(grid.index(1, behaviour + 1)).toString(), u8("celujący"));

            // Saving clears the grid's changes and marks the main window dirty.
            buttonOf(window, "ZapiszButton")->click();
            QVERIFY(!grid.hasChanges());
            QVERIFY(main->state().dirty);
            // The forms took the saved values back at once.
            QCOMPARE(form(main->forms(), kCertificate).text(kBehaviour), u8("bardzo dobre"));
            // No question is scripted here, because nothing is left unsaved.
            QTest::keyClick(view, Qt::Key_Escape);  // nothing left to ask about
            QVERIFY(!window.isVisible());
        });
        main->OcenyCalejKlasy1Click();

        QVERIFY_PROMPTS(prompts);
        QCOMPARE(storedValue(classTable(0), kBehaviour), u8("wzorowe"));
        QCOMPARE(storedValue(classTable(2), kBehaviour), u8("dobre"));
        // A three-row paste leaves the fourth pupil's value empty.
        QCOMPARE(storedValue(classTable(3), kBehaviour), QString());
    }

    void aPasteWithACharacterTheFileCannotHoldIsRefusedAndNamed() {
        TestEnvironment env;
        ScriptedPrompter prompts;
        const auto main = mainWindowWithClass(2);
        whenModalOpen<TFOcenyKlasy>(main.get(), [&](TFOcenyKlasy& window) {
            window.view()->setCurrentIndex(window.grid()->index(0, 0));
            // The second line holds a character the class file cannot store.
            QApplication::clipboard()->setText(u8("dobry\nśliczny ☺\n"));
            // The error message names the first affected pupil, and the whole paste is refused.
            prompts.expectMessageStartingWith(u8("Nie wklejono niczego.\n\nUczeń Uczen01 Anna"),
                                              QStringLiteral("Błąd"), PromptIcon::Error,
                                              PromptButtons::Ok);
            window.vFunPasteClipboard();
            QVERIFY(!window.grid()->hasChanges());
        });
        main->OcenyCalejKlasy1Click();
        QVERIFY_PROMPTS(prompts);
        // The report shows the offending character in quotes.
        QVERIFY(prompts.report().contains(u8("„☺”")));
    }

    void switchingTheDocumentWithEditsAsks() {
        TestEnvironment env;
        ScriptedPrompter prompts;
        const auto main = mainWindowWithClass(2);
        whenModalOpen<TFOcenyKlasy>(main.get(), [&](TFOcenyKlasy& window) {
            auto* chooser = window.findChild<QComboBox*>(QStringLiteral("DokumentComboBox"));
            // An edit in cell 0,0 makes switching raise the save question.
            QVERIFY(window.grid()->setData(window.grid()->index(0, 0), QStringLiteral("2025")));
            prompts.expectMessage(kAskToSave, kTitle, PromptIcon::Question,
                                  PromptButtons::YesNoCancel, PromptAnswer::Cancel);
            // Answering Anuluj puts the chooser back on document 0 with the edit kept.
            chooser->setCurrentIndex(3);
            QCOMPARE(chooser->currentIndex(), 0);
            QVERIFY(window.grid()->hasChanges());

            prompts.expectMessage(kAskToSave, kTitle, PromptIcon::Question,
                                  PromptButtons::YesNoCancel, PromptAnswer::Yes);
            // Answering Yes saves and then switches; chooser index 3 matches the tree's document
            // type at index 3.
            chooser->setCurrentIndex(3);
            QCOMPARE(window.grid()->documentType().formName, treeDocumentTypes().at(3)->formName);
            QVERIFY(!window.grid()->hasChanges());
        });
        main->OcenyCalejKlasy1Click();
        QVERIFY_PROMPTS(prompts);
        // The save during the switch left the main window dirty.
        QVERIFY(main->state().dirty);
    }

    void theCheckButtonRunsTheChecksItIsGiven() {
        TestEnvironment env;
        ScriptedPrompter prompts;
        int runs = 0;
        ClassGridHooks hooks;
        // Hooks replace pupil loading with a stub that succeeds, so the window runs without a
        // database or main window.
        hooks.loadPupils = [](ErrorStream&, ClassPupils&) { return true; };
        hooks.preprintChecks = [&runs] { ++runs; };
        TFOcenyKlasy window(hooks);
        QVERIFY(window.bFunShowDocument(0));
        buttonOf(window, "SprawdzButton")->click();
        QCOMPARE(runs, 1);

        // With no preprintChecks hook the check button stays disabled.
        TFOcenyKlasy without(ClassGridHooks{});
        QVERIFY(!buttonOf(without, "SprawdzButton")->isEnabled());
        QVERIFY_PROMPTS(prompts);
    }
};

QTEST_MAIN(ClassGridWindowTest)
#include "tst_class_grid_window.moc"
