/*
 * Checks the main window's pupil tree. It covers how stored pupils are listed and sorted, and how
 * clicks, keys, drags and the right button select a node and load that pupil into the forms and
 * the preview. It also covers how the tree's commands and pop-up menu act on the current
 * selection. Each slot starts from a fresh TestEnvironment, installs the program files (one slot
 * leaves them out), stores pupils as PESEL-named tables and calls bFunReloadStudentList before
 * touching the tree. Dialogs opened by commands are driven by zero-delay timers or by
 * whenPupilDialogOpens callbacks set up before the command. ScriptedPrompter holds the messages
 * each command is expected to show.
 */
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

#include "app/program_windows.h"
#include "app_fixture.h"
#include "forms/document_window.h"
#include "forms/form_registry.h"
#include "pupil_fixture.h"
#include "render/page_picture.h"
#include "render/print_dialog.h"
#include "support/recording_device.h"
#include "support/scripted_prompter.h"
#include "support/test_environment.h"

// Lets PromptAnswer serve as a column type in the data-driven slots.
Q_DECLARE_METATYPE(PromptAnswer)

namespace {

// The documents every pupil node is expected to list as children, in this order; the child indices
// used below, such as 0, 1 and 5, refer to this list.
const QStringList kTreeDocuments{
    "MEN-I/3a/2 świad. klasa IV",
    "MEN-I/3a-w/2 świad. klasa IV wyr.",
    "MEN-I/3a/2 świad. klasa V",
    "MEN-I/3a-w/2 świad. klasa V wyr.",
    "MEN-I/6a/2 świad. klasa VI",
    "MEN-I/6a-w/2 świad. klasa VI wyr.",
    "wywiadówka",
    "MEN-I/37b/2 arkusz str. I",
    "MEN-I/37b/2 arkusz klasa IV",
    "MEN-I/37b/2 arkusz klasa V",
    "MEN-I/37b/2 arkusz klasa VI",
};

// Two pupils named alike, apart only by PESEL and birthday, and one other between them.
void storeNamesakes() {
    // Stored in the order 111, 333, 222 so that the tree's sorting, not the storage order, puts
    // Adamek Ewa first and the two Nowak Jan after her.
    const QString day = PupilModel::kBirthDay;
    storePupil("PESEL111", pupilRecords("Nowak", "Jan", "111", {pupilField(day, "1 maja")}));
    storePupil("PESEL333", pupilRecords("Adamek", "Ewa", "333"));
    storePupil("PESEL222", pupilRecords("Nowak", "Jan", "222", {pupilField(day, "2 maja")}));
}

// The words of the preview's first page.
QString previewText(const TFGlowna& main) {
    // Draws page one of the current preview pages and joins the drawn words with spaces, so tests
    // can look for surnames in what the preview shows.
    RecordingDevice device(96);
    {
        QPainter painter(&device);
        vFunDrawPagePicture(painter, main.state().pages[0], QRectF(0, 0, kPageWidth, kPageHeight));
    }
    QStringList words;
    for (const DrawnText& text : device.drawing().words()) words << text.text;
    return words.join(QLatin1Char(' '));
}

// The right button as the window system delivers it: a press, then a request for the
// context menu.
void rightClick(TFGlowna& main, const QPoint& at) {
    // Events go to the viewport, where the tree receives mouse input, at viewport coordinates.
    QWidget* viewport = main.treeView()->viewport();
    QTest::mousePress(viewport, Qt::RightButton, {}, at);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &request);
    QTest::mouseRelease(viewport, Qt::RightButton, {}, at);
    // A failure here returns only from this helper, so the calling slot carries on and fails later
    // on its own checks.
    QVERIFY(main.treeViewPopupMenu()->isVisible());
}

QStringList enabledPopupEntries(const TFGlowna& main) {
    QStringList enabled;
    // Keeps menu order and skips separators, so comparing the result checks both which commands
    // are enabled and their order.
    for (const QAction* action : main.treeViewPopupMenu()->actions()) {
        if (!action->isSeparator() && action->isEnabled()) enabled << shownText(action);
    }
    return enabled;
}

// Two pupils, Adamek Ewa (PESEL1) and Bąk Ola (PESEL2), in the working database.
void storeAdamekAndBak() {
    storePupil("PESEL1", pupilRecords("Adamek", "Ewa", "1"));
    storePupil("PESEL2", pupilRecords("Bąk", "Ola", "2"));
}

}  // namespace

class PupilTreeTest : public QObject {
    Q_OBJECT

private slots:
    // The pupils are stored out of name order, so the order the tree shows comes from its own
    // sorting.
    void treeListsPupilsSortedWithTheirDocuments() {
        TestEnvironment env;
        ScriptedPrompter prompts;
        installProgramFiles();
        const std::unique_ptr<TFGlowna> main = createProgramWindows();
        storePupil("PESEL1", pupilRecords("Żuraw", "A", "1"));
        storePupil("PESEL2", pupilRecords("Zając", "B", "2"));
        storePupil("PESEL3", pupilRecords("Adamek", "E", "3"));

        QVERIFY(main->bFunReloadStudentList());
        const QTreeWidget& tree = *main->treeView();
        QCOMPARE(pupilNames(tree), (QStringList{"Adamek E", "Zając B", "Żuraw A"}));
        // Every pupil node carries the full document list.
        for (int i = 0; i < tree.topLevelItemCount(); ++i)
            QCOMPARE(nodeTexts(tree.topLevelItem(i)), kTreeDocuments);

        // A rebuild forgets the selection. (A certificate: the report has no calibration rows
        // yet, and clicking it reports so.)
        clickNode(*main, documentNode(tree, 1, kTreeDocuments.at(1)));
        QCOMPARE(main->strFunGetSelectedText(true), QStringLiteral("Zając B"));
        QVERIFY(main->bFunReloadStudentList());
        // After the rebuild, nothing is selected and the selected text is empty.
        QVERIFY(tree.selectedItems().isEmpty());
        QCOMPARE(main->strFunGetSelectedText(true), QString());
        QVERIFY_PROMPTS(prompts);
    }

    // pupil is the tree row to click, and document says whether to click that pupil's child 5
    // instead of the pupil node. The last two columns are the PESEL and birthday expected in the
    // loaded model; Adamek Ewa has no birthday stored.
    void clickLoadsThatVeryPupil_data() {
        QTest::addColumn<int>("pupil");  // tree position
        QTest::addColumn<bool>("document");
        QTest::addColumn<QString>("pesel");
        QTest::addColumn<QString>("birthDay");

        QTest::newRow("first namesake") << 1 << false << "111"
                                        << "1 maja";
        QTest::newRow("second namesake") << 2 << false << "222"
                                         << "2 maja";
        QTest::newRow("second namesake's document") << 2 << true << "222"
                                                    << "2 maja";
        QTest::newRow("other pupil's document") << 0 << true << "333"
                                                << "";
    }

    void clickLoadsThatVeryPupil() {
        QFETCH(int, pupil);
        QFETCH(bool, document);
        QFETCH(QString, pesel);
        QFETCH(QString, birthDay);
        TestEnvironment env;
        ScriptedPrompter prompts;
        installProgramFiles();
        const std::unique_ptr<TFGlowna> main = createProgramWindows();
        storeNamesakes();
        QVERIFY(main->bFunReloadStudentList());
        QCOMPARE(pupilNames(*main->treeView()),
                 (QStringList{"Adamek Ewa", "Nowak Jan", "Nowak Jan"}));

        // Another pupil first, so the forms must change.
        clickNode(*main, main->treeView()->topLevelItem(pupil == 1 ? 2 : 1));
        // Row 1 is the namesake with PESEL 111 and row 2 the one with 222, since that is what the
        // data rows expect.
        QTreeWidgetItem* pupilNode = main->treeView()->topLevelItem(pupil);
        clickNode(*main, document ? pupilNode->child(5) : pupilNode);

        const PupilModel& model = main->forms().pupil();
        QCOMPARE(model.text(PupilModel::kPesel), pesel);
        QCOMPARE(model.text(PupilModel::kBirthDay), birthDay);
        // The loaded table is PESEL plus the stored number, for example PESEL222 for the second
        // namesake, which tells the namesakes apart where their names cannot.
        QCOMPARE(main->forms().pupilTable(), "PESEL" + pesel);
        // The document entries are enabled only when a document node is selected.
        QStringList popup{"Dodaj ucznia", "Edytuj dane ucznia", "Usuń dane ucznia"};
        if (document)
            popup << "Edytuj wybrane świadectwo"
                  << "Drukuj wybrane świadectwo";
        QCOMPARE(enabledPopupEntries(*main), popup);
        QVERIFY_PROMPTS(prompts);
    }

    // The preview puts a page on its tab when the tab is shown: "Strona 2" must then show the
    // last clicked certificate's second page, never the one of the pupil clicked before.
    void secondPageShowsTheLastClickWhenItsTabOpens() {
        TestEnvironment env;
        ScriptedPrompter prompts;
        installProgramFiles();
        const std::unique_ptr<TFGlowna> main = createProgramWindows();
        // Two pupils apart on the certificate's second page: one has a behaviour mark.
        const QString certificate = main->forms().forModel(QStringLiteral("TFKlasa4a"))->documentId();
        storePupil("PESEL111", pupilRecords("Adamek", "Ewa", "111",
                                            {FieldRecord::make(certificate,
                                                               QStringLiteral("ZMIENNA_ZachowanieOcena_STR2_DATA_COMBOBOX"),
                                                               QStringLiteral("bardzo dobre"))}));
        storePupil("PESEL222", pupilRecords("Nowak", "Jan", "222"));
        QVERIFY(main->bFunReloadStudentList());
        QTabWidget& tabs = *main->pageControl();
        // Switches to tab 1 so the page is put on it, reads the shown pixmap, then returns to tab
        // 0 so the next click starts from the same tab state.
        const auto secondPageShown = [&] {
            tabs.setCurrentIndex(1);
            const QImage shown = main->image(2)->pixmap().toImage();
            tabs.setCurrentIndex(0);
            return shown;
        };

        clickNode(*main, main->treeView()->topLevelItem(0)->child(0));
        const QImage first = secondPageShown();
        clickNode(*main, main->treeView()->topLevelItem(1)->child(0));
        // A new click leaves the first tab current, so the second page is placed only when its tab
        // opens.
        QCOMPARE(tabs.currentIndex(), 0);
        const QImage second = secondPageShown();

        QVERIFY(first != second);
        // Both images are converted to one format so that only pixels count. The shown page is
        // compared with what the preview composes for page 2 from the current pages.
        QCOMPARE(second.convertToFormat(QImage::Format_RGB32),
                 main->state().preview.composed(2, main->state().pages[1]).convertToFormat(QImage::Format_RGB32));
        QVERIFY_PROMPTS(prompts);
    }

    // In the listing row the database file is damaged and the list reloaded. Otherwise Bąk's table
    // is dropped and his node clicked. Either way an error starting with the message must appear.
    void storeFailuresAreShown_data() {
        QTest::addColumn<bool>("listing");  // else loading
        QTest::addColumn<QString>("message");

        QTest::newRow("listing a damaged database")
            << true << "Błąd podczas próby wczytania listy uczniów";
        QTest::newRow("loading a vanished pupil")
            << false << "Błąd podczas próby wczytania danych.\n\n";
    }

    void storeFailuresAreShown() {
        QFETCH(bool, listing);
        QFETCH(QString, message);
        TestEnvironment env;
        ScriptedPrompter prompts;
        installProgramFiles();
        const std::unique_ptr<TFGlowna> main = createProgramWindows();
        storeAdamekAndBak();
        QVERIFY(main->bFunReloadStudentList());
        clickNode(*main, main->treeView()->topLevelItem(0));

        prompts.expectMessageStartingWith(message, "Błąd", PromptIcon::Error, PromptButtons::Ok);
        if (listing) {
            QFile database(workingDatabase());
            QVERIFY(database.open(QIODevice::WriteOnly));
            // Overwrites the database file with 4096 bytes of x, after which the reload must
            // report failure.
            database.write(QByteArray(4096, 'x'));
            database.close();
            QVERIFY(!main->bFunReloadStudentList());
        } else {
            ErrorStream err;
            // The table is removed while its node stays in the tree, so the click tries to load a
            // table that is gone.
            QVERIFY(bFunDeleteTable(err, workingDatabase(), "PESEL2"));
            clickNode(*main, main->treeView()->topLevelItem(1));
        }

        QVERIFY_PROMPTS(prompts);
        // The tree and the forms stay as they were.
        QCOMPARE(pupilNames(*main->treeView()), (QStringList{"Adamek Ewa", "Bąk Ola"}));
        // Adamek, loaded by the earlier click, stays in the forms after either failure.
        QCOMPARE(main->forms().pupil().text(PupilModel::kPesel), QStringLiteral("1"));
        QCOMPARE(main->forms().pupilTable(), QStringLiteral("PESEL1"));
    }

    void deleteRemovesOnlyTheSelectedPupil_data() {
        QTest::addColumn<PromptAnswer>("answer");
        QTest::addColumn<QStringList>("left");

        QTest::newRow("yes") << PromptAnswer::Yes << QStringList{"PESEL111", "PESEL333"};
        // With No all three tables stay, in the order studentList returns them.
        QTest::newRow("no") << PromptAnswer::No << QStringList{"PESEL111", "PESEL333", "PESEL222"};
    }

    void deleteRemovesOnlyTheSelectedPupil() {
        QFETCH(PromptAnswer, answer);
        QFETCH(QStringList, left);
        TestEnvironment env;
        ScriptedPrompter prompts;
        installProgramFiles();
        const std::unique_ptr<TFGlowna> main = createProgramWindows();
        storeNamesakes();
        QVERIFY(main->bFunReloadStudentList());
        // Row 2 is the Nowak Jan with PESEL 222, the one the answer may delete.
        clickNode(*main, main->treeView()->topLevelItem(2));

        prompts.expectMessage("Czy na pewno chcesz skasować dane ucznia: \nNowak Jan", "Usuń",
                              PromptIcon::Warning, PromptButtons::YesNo, answer);
        main->UsunUczniaToolButtonClick();

        QVERIFY_PROMPTS(prompts);
        // The state is dirty after either answer.
        QVERIFY(main->state().dirty);
        QStringList tables;
        for (const StudentListEntry& entry : main->studentList()) tables << entry.tableName;
        QCOMPARE(tables, left);
        QCOMPARE(tableExists("PESEL222"), answer == PromptAnswer::No);
        // The remaining namesake is untouched, birthday included.
        QCOMPARE(storedRows("PESEL111"),
                 rows(pupilRecords("Nowak", "Jan", "111",
                                   {pupilField(PupilModel::kBirthDay, "1 maja")})));
        // The selection is cleared whatever the answer.
        QVERIFY(main->treeView()->selectedItems().isEmpty());
    }

    // The right button selects the node under it, loads and shows it like a click, and the
    // pop-up menu's print command then prints that very document.
    void rightClickSelectsWhatThePopupActsOn() {
        TestEnvironment env;
        ScriptedPrompter prompts;
        installProgramFiles();
        const std::unique_ptr<TFGlowna> main = createProgramWindows();
        storeAdamekAndBak();
        QVERIFY(main->bFunReloadStudentList());
        QTreeWidget* tree = main->treeView();
        // Expanded so that child nodes have rectangles on screen to aim at.
        tree->expandAll();
        clickNode(*main, tree->topLevelItem(0)->child(0));
        QVERIFY(previewText(*main).contains("Adamek"));

        QTreeWidgetItem* other = tree->topLevelItem(1)->child(0);
        // Right-clicks Bąk's first document while Adamek's is loaded and shown.
        rightClick(*main, tree->visualItemRect(other).center());
        QCOMPARE(tree->selectedItems(), QList<QTreeWidgetItem*>{other});
        QCOMPARE(main->forms().pupilTable(), QStringLiteral("PESEL2"));
        QVERIFY(previewText(*main).contains("Bąk"));
        QVERIFY(!previewText(*main).contains("Adamek"));

        auto* printDialog = main->programWindow<TFDrukuj>();
        QString printed;
        // Captures the preview while the print dialog is up, then cancels the dialog.
        QTimer::singleShot(0, printDialog, [&] {
            printed = previewText(*main);
            printDialog->reject();
        });
        QAction* print = nullptr;
        for (QAction* action : main->treeViewPopupMenu()->actions())
            if (shownText(action) == "Drukuj wybrane świadectwo") print = action;
        QVERIFY(print && print->isEnabled());
        main->treeViewPopupMenu()->close();
        print->trigger();
        QVERIFY(printed.contains("Bąk"));

        // On empty space the selection and the loaded pupil stay.
        rightClick(*main, QPoint(5, tree->viewport()->height() - 5));
        main->treeViewPopupMenu()->close();
        QCOMPARE(tree->selectedItems(), QList<QTreeWidgetItem*>{other});
        QCOMPARE(main->forms().pupilTable(), QStringLiteral("PESEL2"));
        QVERIFY_PROMPTS(prompts);
    }

    // Moving with the keys loads the pupil of the new node and shows its document, as a click
    // does; a pupil node keeps the preview.
    void arrowKeysLoadAndShowTheNewNode() {
        TestEnvironment env;
        ScriptedPrompter prompts;
        installProgramFiles();
        const std::unique_ptr<TFGlowna> main = createProgramWindows();
        storeAdamekAndBak();
        QVERIFY(main->bFunReloadStudentList());
        QTreeWidget* tree = main->treeView();
        clickNode(*main, tree->topLevelItem(0)->child(0));
        // Kept to show that the next document changes the preview while the pupil stays Adamek.
        const QString adamek = previewText(*main);
        QVERIFY(adamek.contains("Adamek"));

        QTest::keyClick(tree, Qt::Key_Down);  // Adamek's next document
        QCOMPARE(tree->selectedItems(), QList<QTreeWidgetItem*>{tree->topLevelItem(0)->child(1)});
        QVERIFY(previewText(*main).contains("Adamek"));
        QVERIFY(previewText(*main) != adamek);

        QTest::keyClick(tree, Qt::Key_End);  // Bąk's pupil node: loaded, preview kept
        QCOMPARE(tree->selectedItems(), QList<QTreeWidgetItem*>{tree->topLevelItem(1)});
        QCOMPARE(main->forms().pupilTable(), QStringLiteral("PESEL2"));
        QCOMPARE(main->forms().pupil().text(PupilModel::kSurname), QStringLiteral("Bąk"));
        QVERIFY(previewText(*main).contains("Adamek"));

        // Right opens Bąk's node and Down then moves to his first document.
        for (Qt::Key key : {Qt::Key_Right, Qt::Key_Down}) QTest::keyClick(tree, key);
        QCOMPARE(tree->selectedItems(), QList<QTreeWidgetItem*>{tree->topLevelItem(1)->child(0)});
        QVERIFY(previewText(*main).contains("Bąk"));
        QVERIFY(!previewText(*main).contains("Adamek"));

        // A press dragged onto another node selects it without a click: loaded all the same.
        QTreeWidgetItem* from = tree->topLevelItem(1)->child(1);
        QTreeWidgetItem* onto = tree->topLevelItem(0)->child(0);
        QTest::mousePress(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(from).center());
        QTest::mouseMove(tree->viewport(), tree->visualItemRect(onto).center());
        QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(onto).center());
        QCOMPARE(tree->selectedItems(), QList<QTreeWidgetItem*>{onto});
        QCOMPARE(main->forms().pupilTable(), QStringLiteral("PESEL1"));
        QVERIFY(previewText(*main).contains("Adamek"));
        QVERIFY_PROMPTS(prompts);
    }

    // Each row gives the slot invoked by name, whether a pupil node is selected first, whether the
    // school-data template is still to be made, the warning expected, and the dirty state
    // afterwards, which is false only for the print rows.
    void commandsWithoutTheirSelectionWarn_data() {
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<bool>("pupilSelected");
        QTest::addColumn<bool>("templateMissing");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("dirty");

        const QString noPupil = "Nie wybrano ucznia z listy";
        const QString noDocument = "Nie wybrano świadectwa z listy";
        const QString noPrint = "Zaznacz świadectwo które chciesz wydrukować";
        QTest::newRow("edit pupil data")
            << QByteArray("EdytujDaneUczniaToolButtonClick") << false << false << noPupil << true;
        QTest::newRow("delete pupil")
            << QByteArray("UsunUczniaToolButtonClick") << false << false << noPupil << true;
        QTest::newRow("edit document") << QByteArray("EdytujSwiadectwoToolButtonClick") << false
                                       << false << noDocument << true;
        QTest::newRow("edit document, pupil node")
            << QByteArray("EdytujSwiadectwoToolButtonClick") << true << false << noDocument << true;
        QTest::newRow("edit document, template missing")
            << QByteArray("EdytujSwiadectwoToolButtonClick") << false << true << noDocument << true;
        QTest::newRow("print") << QByteArray("DrukujToolButtonClick") << false << false << noPrint
                               << false;
        QTest::newRow("print, pupil node")
            << QByteArray("DrukujToolButtonClick") << true << false << noPrint << false;
    }

    void commandsWithoutTheirSelectionWarn() {
        QFETCH(QByteArray, command);
        QFETCH(bool, pupilSelected);
        QFETCH(bool, templateMissing);
        QFETCH(QString, message);
        QFETCH(bool, dirty);
        TestEnvironment env;
        ScriptedPrompter prompts;
        installProgramFiles();
        // With 1, the document edit first asks whether to create the school-data template; with 0
        // that question is not expected.
        writeSetting("create_school_data_template", templateMissing ? 1 : 0);
        const std::unique_ptr<TFGlowna> main = createProgramWindows();
        storePupil("PESEL1", pupilRecords("Lis", "Ala", "1"));
        QVERIFY(main->bFunReloadStudentList());
        if (pupilSelected) clickNode(*main, main->treeView()->topLevelItem(0));

        if (templateMissing) {
            prompts.expectMessage(
                "Szablon danych szkoły nie został jeszcze utworzony.\nCzy chcesz utworzyć szablon "
                "teraz ?",
                "Szablon", PromptIcon::Question, PromptButtons::YesNo, PromptAnswer::Yes);
            // "Tak" opens the template window first; closed unchanged, the command goes on.
            QTimer::singleShot(0, main.get(), [&main] {
                // Rejects the template window if it opened, so the command can go on to its
                // warning.
                if (auto* schoolData = main->findChild<QDialog*>("FDaneSzkoly")) schoolData->reject();
            });
        }
        prompts.expectMessage(message, "Brak wyboru", PromptIcon::Warning, PromptButtons::Ok);
        // Invokes the slot by name through the meta-object system; the check fails if no such
        // invokable exists.
        QVERIFY(QMetaObject::invokeMethod(main.get(), command.constData()));

        QVERIFY_PROMPTS(prompts);
        QCOMPARE(main->state().dirty, dirty);
        // The pupil's table survives every warning, including the delete command's.
        QVERIFY(tableExists("PESEL1"));
    }

    // With no settings installed, the template setting cannot be read, so the document edit stops
    // at an error and the state stays clean.
    void unreadableTemplateSettingStopsTheDocumentEdit() {
        TestEnvironment env;
        ScriptedPrompter prompts;
        const std::unique_ptr<TFGlowna> main = createProgramWindows();  // no settings installed

        prompts.expectMessage("Błąd uzyskania zmiennej z pliku ustawień", "Błąd", PromptIcon::Error,
                              PromptButtons::Ok);
        main->EdytujSwiadectwoToolButtonClick();
        QVERIFY_PROMPTS(prompts);
        QVERIFY(!main->state().dirty);
    }

    // Commands act on the selected pupil, never on one an earlier click loaded.
    void commandsActOnTheSelectedPupil_data() {
        QTest::addColumn<QByteArray>("command");
        QTest::newRow("edit pupil data") << QByteArray("EdytujDaneUczniaToolButtonClick");
        QTest::newRow("edit document") << QByteArray("EdytujSwiadectwoToolButtonClick");
        QTest::newRow("print") << QByteArray("DrukujToolButtonClick");
    }

    void commandsActOnTheSelectedPupil() {
        QFETCH(QByteArray, command);
        TestEnvironment env;
        ScriptedPrompter prompts;
        installProgramFiles();
        writeSetting("create_school_data_template", 0);
        const std::unique_ptr<TFGlowna> main = createProgramWindows();
        DocumentWindow* form = documentWindow(*main, QStringLiteral("TFKlasa4a"));
        QVERIFY(form);
        storeAdamekAndBak();
        QVERIFY(main->bFunReloadStudentList());
        QTreeWidget* tree = main->treeView();
        clickNode(*main, tree->topLevelItem(0));
        // Down, Right, Down moves from Adamek's node to Bąk's node, opens it and lands on his
        // first document, all without a click.
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Down}) QTest::keyClick(tree, key);
        QCOMPARE(tree->currentItem(), tree->topLevelItem(1)->child(0));
        // The print flag is set beforehand so that the print path can be seen to clear it.
        main->state().print = true;

        QString shownPesel;
        QString oldTable;
        bool modal = false;
        // Each command gets its own way of recording what it showed: a pupil-dialog callback, a
        // timer on the document form, or a timer that cancels the print dialog.
        if (command.startsWith("EdytujDane")) {
            whenPupilDialogOpens(
                *main,
                [&](TFDaneUcznia& dialog, PupilModel& pupil) {
                    shownPesel = pupil.text(PupilModel::kPesel);
                    oldTable = dialog.oldTableName();
                    modal = dialog.isModal();
                },
                false);
        } else if (command.startsWith("EdytujSwiadectwo")) {
            QTimer::singleShot(0, form, [&] {
                shownPesel = main->forms().pupil().text(PupilModel::kPesel);
                modal = form->isVisible() && form->isModal();
                form->reject();
            });
        } else {
            auto* printDialog = main->programWindow<TFDrukuj>();
            QVERIFY(printDialog);
            QTimer::singleShot(0, printDialog, [printDialog] { printDialog->reject(); });
        }
        QVERIFY(QMetaObject::invokeMethod(main.get(), command.constData()));

        QVERIFY_PROMPTS(prompts);
        // Whatever the command, Bąk's table is the one the forms hold afterwards.
        QCOMPARE(main->forms().pupilTable(), QStringLiteral("PESEL2"));
        if (command.startsWith("Drukuj")) {
            QVERIFY(!main->state().print);
            // Printing shows no pupil data, so its row ends after the flag check.
            return;
        }
        QCOMPARE(shownPesel, QStringLiteral("2"));
        QVERIFY(modal);
        if (command.startsWith("EdytujDane")) QCOMPARE(oldTable, QStringLiteral("PESEL2"));
        // The edited document comes back selected after the form closes.
        QCOMPARE(tree->selectedItems(), QList<QTreeWidgetItem*>{tree->topLevelItem(1)->child(0)});
        // Both tables are unchanged, since every dialog was closed without saving.
        QCOMPARE(storedRows("PESEL1"), rows(pupilRecords("Adamek", "Ewa", "1")));
        QCOMPARE(storedRows("PESEL2"), rows(pupilRecords("Bąk", "Ola", "2")));
    }
};

QTEST_MAIN(PupilTreeTest)
#include "tst_pupil_tree.moc"
