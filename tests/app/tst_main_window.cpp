/*
 * Tests the main window's layout and wiring: tool bar items and their separators, menu entries,
 * mnemonics and shortcuts, and how the tree's popup menu follows the selection. It also covers the
 * preview tabs, scroll areas and timers, wheel scrolling that keeps both pages at one position,
 * and help and contact links sent to the desktop. The rest are the check boxes that store
 * settings, the about window and the wait window. Each test makes its own TestEnvironment and
 * ScriptedPrompter before creating the windows; QVERIFY_PROMPTS then fails the test on any prompt
 * that is missing or not scripted. ShellSpy swaps the desktop open handler for a recorder, so help
 * and contact commands can be checked without launching anything.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QWheelEvent>

#include <memory>

#include "app/program_windows.h"
#include "app_fixture.h"
#include "diagnostics/about_window.h"
#include "diagnostics/wait_window.h"
#include "forms/shell_open.h"
#include "storage/paths.h"
#include "support/scripted_prompter.h"
#include "support/test_environment.h"

namespace {

// Stands in a menu's text list wherever the menu has a separator, so the lists compare with
// separators in place.
const QString kSeparator = QStringLiteral("-");

// The texts of a menu's entries, "-" for a separator.
QStringList entryTexts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        texts << (action->isSeparator() ? kSeparator : shownText(action));
    }
    return texts;
}

// Replaces the desktop's default handler for the lifetime of the object.
class ShellSpy {
public:
    ShellSpy() {
        // The handler records each URL and reports success, so the commands under test go on as if
        // the desktop had opened it.
        vFunSetShellOpenHandler([this](const QUrl& url) {
            opened << url;
            return true;
        });
    }
    // An empty handler is installed again, so later tests do not record into an object that no
    // longer exists.
    ~ShellSpy() { vFunSetShellOpenHandler({}); }
    QList<QUrl> opened;
};

// Shows the window with two blank pages taller than it, so both can scroll.
void showTallPages(TFGlowna& main) {
    for (int page = 1; page <= 2; ++page) {
        // 1314 pixels is taller than any viewport of the 900×600 window, so both pages have room
        // to scroll 360 pixels and more.
        QPixmap tall(885, 1314);
        tall.fill(Qt::white);
        main.image(page)->setPixmap(tall);
        // Resizes each label to its new pixmap, so the scroll areas see the full height.
        main.image(page)->adjustSize();
    }
    main.resize(900, 600);
    main.show();
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void toolBarHoldsButtonsAndSwitchesBetweenSeparators() {
        TestEnvironment env;
        ScriptedPrompter prompts;
        const std::unique_ptr<TFGlowna> main = createProgramWindows();

        // object name, hint (buttons) or caption (check boxes), checked as laid out
        const QStringList expected{
            "NowyPlikToolButton|Nowy plik świadectw",
            "OtworzPlikToolButton|Otwórz plik z świadectwami",
            "SaveButton|Zapisz",
            "ToolButton11|Szablon danych szkoły",
            "DodajUczniaToolButton|Dodaj nowego ucznia",
            "EdytujDaneUczniaToolButton|Edytuj dane wybranego ucznia",
            "UsunUczniaToolButton|Usuń dane wybranego ucznia",
            "EdytujSwiadectwoToolButton|Edytuj wybrane świadectwo / dokument",
            "DrukujToolButton|Drukuj świadectwo / dokument",
            "PomocToolButton|Pomoc",
            "KontaktButton|Wyślij wiadomość",
            "ImportStudentsSP13Button|Importuj dane uczniów z SP 1-3",
            "WykreskujPusteCheckBox|Wykreskuj puste pola|checked",
            "PrintNoDotsCheckBox|Wyłącz kropki|unchecked",
            "cbWordWrap|Ogranicz pola tekstowe|unchecked",
        };

        // The window is expected to have a single tool bar; the first one found is checked.
        const auto* bar = main->findChild<QToolBar*>();
        QVERIFY(bar);
        QStringList seen;
        // Items and separators must alternate, beginning with an item. Starting at true lets the
        // first item through and fails a leading separator.
        bool separatorBefore = true;  // none is wanted before the first item
        for (QAction* action : bar->actions()) {
            if (action->isSeparator()) {
                QVERIFY2(!separatorBefore, "two separators in a row or one at the start");
                separatorBefore = true;
                continue;
            }
            QVERIFY2(separatorBefore, "two items without a separator between them");
            separatorBefore = false;
            QWidget* item = bar->widgetForAction(action);
            if (auto* box = qobject_cast<QCheckBox*>(item)) {
                // Built as "name|caption|state" to match the expected entries for check boxes.
                seen << box->objectName() + "|" + box->text() + "|" +
                            (box->isChecked() ? "checked" : "unchecked");
            } else if (auto* button = qobject_cast<QToolButton*>(item)) {
                // Built as "name|tool tip" for tool buttons; every one also needs the fixed 46×38
                // size and a non-empty 32×32 icon.
                seen << button->objectName() + "|" + button->toolTip();
                QCOMPARE(button->size(), QSize(46, 38));
                QCOMPARE(button->iconSize(), QSize(32, 32));
                QVERIFY2(!button->icon().pixmap(32, 32).isNull(), qPrintable(button->objectName()));
            } else {
                // Any other widget kind in the tool bar fails the test.
                QFAIL("unexpected item in the tool bar");
            }
        }
        QCOMPARE(seen, expected);
    }

    void menusHoldTheirEntriesInOrder() {
        TestEnvironment env;
        ScriptedPrompter prompts;
        const std::unique_ptr<TFGlowna> main = createProgramWindows();

        // The entries are compared with their texts exactly as the menus show them, separators
        // included as "-".
        const QList<QPair<QString, QStringList>> expected{
            {"Plik",
             {"Nowy plik", "Otwórz plik", "-", "Importuj", "Importuj dane uczniów z SP 1-3", "-",
              "Odyskaj dane z kopii zapasowej", "-", "Zapisz", "Zapisz jako", "-",
              "Szablon danych szkoły", "-", "Koniec"}},
            {"Uczniowie",
             {"Dodaj nowego ucznia", "Edytuj dane wybranego ucznia", "Usuń wybranego ucznia"}},
            {"Świadectwa",
             {"Edytuj wybrane świadectwo / dokument", "Drukuj wybrane świadectwo",
              "Drukuj dla całej klasy", "-", "Oceny całej klasy", "Sprawdź przed drukiem",
              "Numeruj świadectwa"}},
            {"Ustawienia",
             {"Formatowanie podstawowe ( tylko zmienne )",
              "Formatowanie zaawansowane ( wszystkie obiekty )", "-",
              "Eksportuj ustawienia kalibracji", "Importuj ustawienia kalibracji"}},
            {"Pomoc",
             {"O programie", "Sprawdź czy jest nowa wersja", "-", "Instrukcja obsługi", "-",
              "Wyślij wiadomość", "-", "Logi programu"}},
        };

        QList<QPair<QString, QStringList>> seen;
        for (QAction* action : main->menuBar()->actions()) {
            QVERIFY(action->menu());
            seen.append({shownText(action), entryTexts(action->menu())});
        }
        QCOMPARE(seen, expected);
        // Every entry is enabled right after start, with no file open and nothing selected.
        for (QAction* action : main->menuBar()->actions()) {
            for (QAction* entry : action->menu()->actions()) {
                QVERIFY2(entry->isEnabled(), qPrintable(entry->text()));
            }
        }
    }

    // Every menu title and entry has a mnemonic of its own within its menu.
    void menusHaveUniqueMnemonics() {
        TestEnvironment env;
        ScriptedPrompter prompts;
        const std::unique_ptr<TFGlowna> main = createProgramWindows();
        // The menu bar's titles form one group and the tree's popup another; each drop-down menu
        // is added as a group of its own below.
        QList<QList<QAction*>> menus{main->menuBar()->actions(),
                                     main->treeViewPopupMenu()->actions()};
        for (QAction* title : main->menuBar()->actions()) menus << title->menu()->actions();
        for (const QList<QAction*>& menu : menus) {
            QSet<QChar> used;
            for (const QAction* action : menu) {
                if (action->isSeparator()) continue;
                const QString text = action->text();
                // The first '&' marks the mnemonic and must have a character after it. The key is
                // lowercased, so "&P" and "&p" in one menu collide.
                const qsizetype mark = text.indexOf(QLatin1Char('&'));
                QVERIFY2(mark >= 0 && mark + 1 < text.size(), qPrintable(text));
                const QChar key = text.at(mark + 1).toLower();
                QVERIFY2(!used.contains(key), qPrintable(text));
                used.insert(key);
            }
        }
    }

    // Alt+P opens "Plik"; the usual shortcuts run their commands.
    void keyboardReachesTheCommands_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("entry");  // the menu entry that shows the shortcut
        const int ctrl = Qt::ControlModifier;
        QTest::newRow("Ctrl+N new file") << int(Qt::Key_N) << ctrl << "Nowy plik";
        QTest::newRow("Ctrl+O open") << int(Qt::Key_O) << ctrl << "Otwórz plik";
        QTest::newRow("Ctrl+S save") << int(Qt::Key_S) << ctrl << "Zapisz";
        QTest::newRow("Ctrl+P print") << int(Qt::Key_P) << ctrl << "Drukuj wybrane świadectwo";
        QTest::newRow("F1 manual") << int(Qt::Key_F1) << 0 << "Instrukcja obsługi";
        // The empty entry marks the Alt+P row: instead of a shortcut it checks that the "Plik"
        // menu popped up.
        QTest::newRow("Alt+P menu Plik") << int(Qt::Key_P) << int(Qt::AltModifier) << "";
    }

    void keyboardReachesTheCommands() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, entry);
        TestEnvironment env;
        ScriptedPrompter prompts;
        ShellSpy shell;
        installProgramFiles();
        const std::unique_ptr<TFGlowna> main = createProgramWindows();
        // Unsaved changes make New and Open ask to save first, answered No. Save goes straight to
        // its file dialog.
        main->state().dirty = true;
        main->show();
        // Shortcuts only reach a window that is active, so the test waits for activation before
        // pressing the key.
        QApplication::setActiveWindow(main.get());
        QVERIFY(QTest::qWaitForWindowActive(main.get()));

        const QString classFiles = QStringLiteral("Podstawowa 4-6(*.smrk)|*.smrk");
        const QString saveChanges = QStringLiteral("Czy chcesz zapisać zmiany ?");
        if (key == Qt::Key_N) {
            prompts.expectMessage(saveChanges, "Edycja", PromptIcon::Question,
                                  PromptButtons::YesNo, PromptAnswer::No);
        } else if (key == Qt::Key_O) {
            // The Open question has an empty caption and no icon, unlike New's "Edycja" question
            // with a question icon.
            prompts.expectMessage(saveChanges, "", PromptIcon::None, PromptButtons::YesNo,
                                  PromptAnswer::No);
            prompts.expectOpenFile("Wczytaj plik", classFiles, "");
        } else if (key == Qt::Key_S) {
            prompts.expectSaveFile("Zapisz plik", classFiles, "");
        } else if (key == Qt::Key_P && modifiers == Qt::ControlModifier) {
            // With nothing selected in the tree, Ctrl+P only warns.
            prompts.expectMessage("Zaznacz świadectwo które chciesz wydrukować", "Brak wyboru",
                                  PromptIcon::Warning, PromptButtons::Ok);
        }
        QTest::keyClick(main.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

        QVERIFY_PROMPTS(prompts);
        if (key == Qt::Key_F1) {
            // F1 raises no prompt; the manual opens through the desktop handler as a local file in
            // the install folder.
            QCOMPARE(shell.opened,
                     QList<QUrl>{QUrl::fromLocalFile(env.installDir() + "/Rezizavevo.html")});
        }
        if (!entry.isEmpty()) {
            QAction* action = mainMenuAction(*main, entry);
            QVERIFY(action);
            // The key and modifier combine into one sequence, e.g. Qt::Key_N | Qt::ControlModifier
            // gives Ctrl+N.
            QCOMPARE(action->shortcut(), QKeySequence(key | modifiers));
        } else {
            // Alt+P leaves the "Plik" menu open as the active popup; it is closed so the test ends
            // cleanly.
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QCOMPARE(shownText(menu->menuAction()), QStringLiteral("Plik"));
            menu->close();
        }
    }

    void popupEntriesFollowTheSelection_data() {
        QTest::addColumn<QString>("selected");  // "", "pupil" or "document"
        QTest::addColumn<QStringList>("enabled");

        QTest::newRow("nothing") << "" << QStringList{"Dodaj ucznia"};
        QTest::newRow("pupil") << "pupil"
                               << QStringList{"Dodaj ucznia", "Edytuj dane ucznia",
                                              "Usuń dane ucznia"};
        QTest::newRow("document") << "document"
                                  << QStringList{"Dodaj ucznia", "Edytuj dane ucznia",
                                                 "Usuń dane ucznia", "Edytuj wybrane świadectwo",
                                                 "Drukuj wybrane świadectwo"};
    }

    void popupEntriesFollowTheSelection() {
        QFETCH(QString, selected);
        QFETCH(QStringList, enabled);
        TestEnvironment env;
        ScriptedPrompter prompts;
        const std::unique_ptr<TFGlowna> main = createProgramWindows();

        QMenu* popup = main->treeViewPopupMenu();
        QCOMPARE(popup->objectName(), QStringLiteral("TreeViewPopupMenu"));
        QCOMPARE(entryTexts(popup),
                 (QStringList{"Dodaj ucznia", "Edytuj dane ucznia", "Usuń dane ucznia", "-",
                              "Edytuj wybrane świadectwo", "-", "Drukuj wybrane świadectwo"}));

        // Items are made straight in the tree, a pupil at top level with a document under it,
        // without any stored pupil.
        auto* pupil = new QTreeWidgetItem(main->treeView(), QStringList{"Kowalski Jan"});
        auto* document = new QTreeWidgetItem(pupil, QStringList{"Świadectwo kl. 4"});
        if (selected == "pupil") pupil->setSelected(true);
        if (selected == "document") document->setSelected(true);
        // Must follow the selection change, because the popup's enabled entries are set here and
        // not on selection alone.
        main->vFunUpdatePopupMenu();

        QStringList seen;
        for (const QAction* action : popup->actions()) {
            if (!action->isSeparator() && action->isEnabled()) seen << shownText(action);
        }
        // Nothing selected enables only adding; a pupil adds edit and delete; a document enables
        // all five entries.
        QCOMPARE(seen, enabled);
    }

    void previewAreaTreeAndTimers() {
        TestEnvironment env;
        ScriptedPrompter prompts;
        const std::unique_ptr<TFGlowna> main = createProgramWindows();

        QCOMPARE(main->objectName(), QStringLiteral("FGlowna"));
        QTabWidget* pages = main->pageControl();
        QCOMPARE(pages->objectName(), QStringLiteral("PageControl"));
        QCOMPARE(pages->count(), 2);
        // Pages are counted from 1 while tab indexes start at 0, so page 2 is tab 1, named
        // "TabSheet2", holding "ScrollBox2" and "Image2".
        for (int page = 1; page <= 2; ++page) {
            QWidget* sheet = pages->widget(page - 1);
            QCOMPARE(pages->tabText(page - 1), QStringLiteral("Strona %1").arg(page));
            QCOMPARE(sheet->objectName(), QStringLiteral("TabSheet%1").arg(page));
            auto* box = sheet->findChild<QScrollArea*>(QStringLiteral("ScrollBox%1").arg(page));
            QVERIFY(box);
            QCOMPARE(box->widget()->objectName(), QStringLiteral("Image%1").arg(page));
        }

        QTreeWidget* tree = main->treeView();
        QCOMPARE(tree->objectName(), QStringLiteral("TreeView"));
        // Equal minimum and maximum widths keep the tree at exactly 265 pixels.
        QCOMPARE(tree->minimumWidth(), 265);
        QCOMPARE(tree->maximumWidth(), 265);
        QCOMPARE(tree->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(!tree->isSortingEnabled());

        QCOMPARE(main->aktualizacjaTimer()->objectName(), QStringLiteral("AktualizacjaTimer"));
        QCOMPARE(main->aktualizacjaTimer()->interval(), 1000);
        QVERIFY(!main->aktualizacjaTimer()->isActive());
        QCOMPARE(main->backupTimer()->objectName(), QStringLiteral("BackupTimer"));
        // 600000 ms is ten minutes. The backup timer runs from creation, while the update timer
        // waits, stopped, at one second.
        QCOMPARE(main->backupTimer()->interval(), 600000);
        QVERIFY(main->backupTimer()->isActive());

        main->setCurrentFilePath(QStringLiteral("/home/n/klasa 4a.smrk"));
        QCOMPARE(main->currentFilePath(), QStringLiteral("/home/n/klasa 4a.smrk"));
        // An empty path is stored as empty too, not kept from before.
        main->setCurrentFilePath(QString());
        QCOMPARE(main->currentFilePath(), QString());
    }

    void treeHasTheKeyboardAtStart() {
        TestEnvironment env;
        ScriptedPrompter prompts;
        const std::unique_ptr<TFGlowna> main = createProgramWindows();
        main->show();
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
        // The tree holds keyboard focus as soon as the window is active.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(main->treeView()));
    }

    void wheelScrollsBothPagesOnce() {
        TestEnvironment env;
        ScriptedPrompter prompts;
        const std::unique_ptr<TFGlowna> main = createProgramWindows();
        showTallPages(*main);
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));

        auto turn = [&](int page, int notches) {
            QWidget* viewport = main->scrollBox(page)->viewport();
            const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
            // One notch is an angle delta of 120, and a negative value scrolls down; sendEvent
            // delivers it at once.
            QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(viewport, &wheel);
        };
        auto position = [&](int page) {
            return main->scrollBox(page)->verticalScrollBar()->value();
        };
        auto show = [&](int page) { main->pageControl()->setCurrentIndex(page - 1); };

        turn(1, -1);
        // One notch down moves 120 pixels; two more give 120 + 240 = 360.
        QCOMPARE(position(1), 120);
        turn(1, -2);
        QCOMPARE(position(1), 360);
        show(2);
        // Page 2 already shows 360 when it is switched to, so both pages keep one position.
        QCOMPARE(position(2), 360);
        turn(2, 1);
        QCOMPARE(position(2), 240);
        // Scrolling page 2 up one notch, 360 − 120 = 240, moves page 1 as well, and page 1 still
        // shows 240 when switched back.
        QCOMPARE(position(1), 240);
        show(1);
        QCOMPARE(position(1), 240);
    }

    // Over the rest of the window the wheel scrolls the pages too, but the tree keeps its own
    // wheel, even when it has nothing more to scroll.
    void wheelOverTheWindowScrollsThePages_data() {
        QTest::addColumn<QString>("over");  // a widget's object name
        // 120 is one notch down; 0 means the pages do not move at all.
        QTest::addColumn<int>("moved");     // how far the pages move for one notch down
        QTest::newRow("tool bar button") << "SaveButton" << 120;
        QTest::newRow("switch") << "PrintNoDotsCheckBox" << 120;
        QTest::newRow("file path line") << "StatusBar" << 120;
        QTest::newRow("page tabs") << "PageTabs" << 120;
        QTest::newRow("page scroll bar") << "ScrollBox1Bar" << 120;
        QTest::newRow("tree") << "TreeView" << 0;
    }

    void wheelOverTheWindowScrollsThePages() {
        QFETCH(QString, over);
        QFETCH(int, moved);
        TestEnvironment env;
        ScriptedPrompter prompts;
        const std::unique_ptr<TFGlowna> main = createProgramWindows();
        showTallPages(*main);
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));

        QWidget* target = main->findChild<QWidget*>(over);
        // These two rows name no object: the page's scroll bar and the tab bar are fetched from
        // their owners instead.
        if (over == "ScrollBox1Bar") target = main->scrollBox(1)->verticalScrollBar();
        if (over == "PageTabs") target = main->pageControl()->tabBar();
        QVERIFY(target);
        // A tree too short to scroll: the wheel travels on to its parents.
        if (over == "TreeView") target = main->treeView()->viewport();
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        // One notch down at the widget's centre; the checks then read how far both pages moved.
        QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(target, &wheel);

        QCOMPARE(main->scrollBox(1)->verticalScrollBar()->value(), moved);
        // Wheeling over the tabs or anywhere else never changes the shown page.
        QCOMPARE(main->pageControl()->currentIndex(), 0);
        main->pageControl()->setCurrentIndex(1);
        // Page 2 must sit at the same position as page 1 once it is shown.
        QCOMPARE(main->scrollBox(2)->verticalScrollBar()->value(), moved);
        QVERIFY_PROMPTS(prompts);
    }

    void helpAndContactGoToTheDesktop_data() {
        QTest::addColumn<QString>("trigger");  // a tool button's object name or a menu entry
        QTest::addColumn<QString>("target");   // "help" or "contact"

        QTest::newRow("menu Instrukcja obsługi") << "Instrukcja obsługi"
                                                 << "help";
        QTest::newRow("tool button Pomoc") << "PomocToolButton"
                                           << "help";
        QTest::newRow("menu Wyślij wiadomość") << "Wyślij wiadomość"
                                               << "contact";
        QTest::newRow("tool button Kontakt") << "KontaktButton"
                                             << "contact";
    }

    void helpAndContactGoToTheDesktop() {
        QFETCH(QString, trigger);
        QFETCH(QString, target);
        TestEnvironment env;
        ScriptedPrompter prompts;
        ShellSpy shell;
        installProgramFiles();
        // Written before the windows are created, so the contact command opens this page.
        writeSetting(QStringLiteral("contact_page_url"),
                     QStringLiteral("https://kontakt.example/napisz"));
        const std::unique_ptr<TFGlowna> main = createProgramWindows();

        // A tool button is looked up by object name first; otherwise the trigger is taken as a
        // menu entry's text.
        if (auto* button = main->findChild<QToolButton*>(trigger)) {
            button->click();
        } else {
            QAction* entry = mainMenuAction(*main, trigger);
            QVERIFY(entry);
            entry->trigger();
        }

        // Help opens the manual from the install folder as a local file; contact opens the
        // configured page.
        const QUrl expected = target == "help"
                                  ? QUrl::fromLocalFile(env.installDir() + "/Rezizavevo.html")
                                  : QUrl(QStringLiteral("https://kontakt.example/napisz"));
        // Exactly one URL must be opened, so a command that fires twice also fails.
        QCOMPARE(shell.opened, QList<QUrl>{expected});
        QVERIFY_PROMPTS(prompts);
    }

    void switchClickStoresItsSetting_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("key");

        QTest::newRow("Wykreskuj puste pola") << "WykreskujPusteCheckBox"
                                              << "strike_empty_fields";
        QTest::newRow("Wyłącz kropki") << "PrintNoDotsCheckBox"
                                       << "print_without_dots";
        QTest::newRow("Ogranicz pola tekstowe") << "cbWordWrap"
                                                << "word_wrap";
    }

    void switchClickStoresItsSetting() {
        QFETCH(QString, box);
        QFETCH(QString, key);
        TestEnvironment env;
        ScriptedPrompter prompts;
        installProgramFiles();
        const std::unique_ptr<TFGlowna> main = createProgramWindows();
        auto* check = main->findChild<QCheckBox*>(box);
        QVERIFY(check);

        // Two clicks test both directions whatever the start state: each time the stored value is
        // 1 when checked and 0 when not.
        check->click();
        QCOMPARE(readSetting(key), check->isChecked() ? 1 : 0);
        check->click();
        QCOMPARE(readSetting(key), check->isChecked() ? 1 : 0);
        QVERIFY_PROMPTS(prompts);
    }

    void aboutWindowShowsConfiguredContact_data() {
        QTest::addColumn<bool>("settingsReadable");
        QTest::addColumn<QString>("contact");

        QTest::newRow("configured text") << true << "Szkoła Testowa\nul. Próbna 2\ntel. 1 2 3";
        QTest::newRow("settings unreadable") << false << "";
    }

    void aboutWindowShowsConfiguredContact() {
        QFETCH(bool, settingsReadable);
        QFETCH(QString, contact);
        TestEnvironment env;
        ScriptedPrompter prompts;
        installProgramFiles();
        // Without a settings file the contact text must come out empty rather than raise an error
        // prompt.
        if (settingsReadable) {
            writeSetting(QStringLiteral("about_contact_text"), contact);
        } else {
            ErrorStream err;
            QVERIFY(QFile::remove(strFunGetSettingsFilePath(err, false)));
        }
        const std::unique_ptr<TFGlowna> main = createProgramWindows();
        auto* about = main->programWindow<TFOProgramie>();
        QVERIFY(about);

        bool wasModal = false;
        QString shown;
        // Posted before the blocking command, so it runs inside the about window's modal loop. It
        // checks that the window is modal, reads the contact text and closes the window.
        QTimer::singleShot(0, about, [&] {
            wasModal = QApplication::activeModalWidget() == about;
            shown = about->contactText();
            about->findChild<QPushButton*>(QStringLiteral("ZamknijButton"))->click();
        });
        main->Oprogramie1Click();

        QVERIFY(wasModal);
        QVERIFY(!about->isVisible());
        QCOMPARE(shown, contact);
        QCOMPARE(about->windowTitle(), QStringLiteral("O programie"));
        QCOMPARE(about->findChild<QLabel*>(QStringLiteral("ProgramNameLabel"))->text(),
                 QStringLiteral("Orvento - Halvik, klasy 4-6"));
        QVERIFY(about->findChild<QLabel*>(QStringLiteral("VersionLabel"))
                    ->text()
                    .endsWith(QStringLiteral("1.8.0")));
        QVERIFY_PROMPTS(prompts);
    }

    void waitWindowCountsItems() {
        TestEnvironment env;
        ScriptedPrompter prompts;
        const std::unique_ptr<TFGlowna> main = createProgramWindows();
        auto* wait = main->programWindow<TFWait>();
        QVERIFY(wait);
        QVERIFY(!wait->isVisible());
        // Fixed at 186×51, frameless and kept on top, and hidden until shown.
        QCOMPARE(wait->size(), QSize(186, 51));
        QVERIFY(wait->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(wait->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

        wait->showNow();
        QVERIFY(wait->isVisible());
        // Three items: the bar starts at 0, and three advance() calls take it to its maximum.
        wait->setItemCount(3);
        QCOMPARE(wait->progressBar()->value(), 0);
        for (int i = 0; i < 3; ++i) wait->advance();
        QCOMPARE(wait->progressBar()->value(), wait->progressBar()->maximum());
        wait->close();
        QVERIFY(!wait->isVisible());
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
