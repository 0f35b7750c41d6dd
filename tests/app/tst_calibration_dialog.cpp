/*
 * Tests the calibration dialog end to end. Each test builds a fresh Program with the program files
 * installed and opens the dialog through one of the main window's two menu commands via
 * whileDialogOpen. It acts on the dialog's widgets by object name from a zero-delay timer that
 * fires inside the modal loop. Afterwards it checks the calibration file, read back with
 * bFunCalibLoadData, along with the main window's state and the preview drawing. Expected prompts
 * are scripted up front, and every test ends with QVERIFY_PROMPTS on the scripted prompter.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

#include "app/calibration_dialog.h"
#include "app/program_windows.h"
#include "app_fixture.h"
#include "forms/form_registry.h"
#include "pupil_fixture.h"
#include "render/calibration.h"
#include "render/page_picture.h"
#include "render/print_dialog.h"
#include "storage/database.h"
#include "storage/error_stream.h"
#include "storage/paths.h"
#include "support/recording_device.h"
#include "support/scripted_prompter.h"
#include "support/test_environment.h"

namespace {

// Name of the document node in the tree that loads the pupil into the forms.
const QString kCertificate = QStringLiteral("MEN-I/3a/2 świad. klasa IV");
// An entry present in the klasa_4a calibration table and also a field of the TFKlasa4a form model,
// so it serves both the geometry tests and the form test.
const QString kPupilName = QStringLiteral("ZMIENNA_ImieNazwisko_STR1_DATA_EDIT");

// Looked up again on each call; any error text is dropped.
QString calibrationPath() {
    ErrorStream err;
    return strFunGetCalibFilePath(err, false);
}

// A failed load is only warned about and yields an empty list, so the comparisons that follow fail
// rather than crash.
CalibrationList calibrationRows(const QString& table) {
    ErrorStream err;
    CalibrationList rows;
    if (!bFunCalibLoadData(err, calibrationPath(), table, rows)) qWarning("%s", qPrintable(err.text()));
    return rows;
}

// Returns the first row with that name, or a default-constructed entry (after a warning) when
// there is none.
CalibrationEntry calibrationRow(const QString& table, const QString& name) {
    for (const CalibrationEntry& e : calibrationRows(table)) {
        if (e.name == name) return e;
    }
    qWarning("no row %s in %s", qPrintable(name), qPrintable(table));
    return {};
}

// Changes the calibration file directly, outside the dialog, to set up a state the test then
// expects the program to show or keep.
void runSql(const QString& statement) {
    CppSQLite3DB db;
    db.open(calibrationPath());
    db.execute(statement);
    db.close();
}

// Looks the widget up by object name. Callers dereference the result, so after a rename the
// warning names the widget just before the test crashes.
template <class Widget>
Widget* field(QWidget& dialog, const char* name) {
    auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
    if (!widget) qWarning("no widget %s", name);
    return widget;
}

void click(QWidget& dialog, const char* button) {
    field<QAbstractButton>(dialog, button)->click();
}

// findText needs an exact match. On a miss the index is -1, which clears the selection after the
// warning.
void choose(QWidget& dialog, const char* list, const QString& text) {
    auto* box = field<QComboBox>(dialog, list);
    const int index = box->findText(text);
    if (index < 0) qWarning("%s offers no %s", list, qPrintable(text));
    box->setCurrentIndex(index);
}

QStringList items(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
}

// Opens the dialog by its menu command and plays the user in it; "Zamknij" closes it after.
void whileDialogOpen(TFGlowna& main, bool advanced, std::function<void(TFKalibracja&)> act) {
    auto* dialog = main.programWindow<TFKalibracja>();
    QVERIFY(dialog);
    bool ran = false;
    QTimer::singleShot(0, dialog, [&] {
        ran = dialog->isVisible() && dialog->isModal();
        act(*dialog);
        if (dialog->isVisible()) click(*dialog, "CloseButton");
    });
    // advanced selects Ustawieniaczcionki1Click ("Formatowanie zaawansowane"), otherwise
    // Formatowaniewiadectwapodstawowe1Click ("Formatowanie podstawowe"), as the captions checked
    // below show.
    if (advanced) {
        main.Ustawieniaczcionki1Click();
    } else {
        main.Formatowaniewiadectwapodstawowe1Click();
    }
    QVERIFY(ran);
    // Checked after the command returns, so a dialog still visible would mean the modal loop ended
    // without closing it.
    QVERIFY(!dialog->isVisible());
}

// The red outlines of the page as the preview shows it.
QList<QRectF> redOutlines(const PagePicture& page) {
    // The page is painted onto a recording device so the drawn rectangles can be inspected; only
    // those in pure red count as outlines.
    RecordingDevice device(96);
    {
        // The painter lives in its own scope so painting has ended before the recording is read.
        QPainter painter(&device);
        vFunDrawPagePicture(painter, page, QRectF(0, 0, kPageWidth, kPageHeight));
    }
    QList<QRectF> red;
    for (const DrawnShape& shape : device.drawing().rects) {
        if (shape.color == QColor(Qt::red)) red << shape.rect;
    }
    return red;
}

// Members are destroyed in reverse order, so the windows go before the prompter and the test
// environment they were built in.
struct Program {
    TestEnvironment env;
    ScriptedPrompter prompts;
    std::unique_ptr<TFGlowna> main;

    explicit Program(int printWithoutDots = 0) {
        installProgramFiles();
        // The setting is written before the windows are created, and the checkbox is set by hand
        // to the state start-up would give it: checked only for 1.
        writeSetting(QStringLiteral("print_without_dots"), printWithoutDots);
        main = createProgramWindows();
        main->printNoDotsCheckBox()->setChecked(printWithoutDots == 1);  // as at start-up
    }
};

}  // namespace

class CalibrationDialogTest : public QObject {
    Q_OBJECT

private slots:
    // Of the three entries inserted below, basic mode offers only the ZMIENNA_Klasa entry, while
    // advanced mode offers all three in insertion order.
    void modeDecidesTheEntriesOffered_data() {
        QTest::addColumn<bool>("advanced");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("basic") << false << "Formatowanie podstawowe"
                               << QStringList{"ZMIENNA_Klasa_STR1_DATA_EDIT"};
        QTest::newRow("advanced")
            << true << "Formatowanie zaawansowane"
            << QStringList{"STALY_SwiadectwoSzkolne_STR1_DATA_LABEL", "ZMIENNA_Klasa_STR1_DATA_EDIT",
                           "GRAFIKA: ORZELEK"};
    }
    void modeDecidesTheEntriesOffered() {
        QFETCH(bool, advanced);
        QFETCH(QString, caption);
        QFETCH(QStringList, offered);
        Program p;
        // The table is emptied and refilled with three rows that all have x1 100, so the first
        // entry, selected on opening, must show 100 in X1Edit.
        runSql("delete from `klasa_4`");
        for (const char* name : {"STALY_SwiadectwoSzkolne_STR1_DATA_LABEL",
                                    "ZMIENNA_Klasa_STR1_DATA_EDIT", "GRAFIKA: ORZELEK"}) {
            runSql(QStringLiteral("insert into `klasa_4` values('%1', 100, 200, 300, 220, "
                                  "'Arial', 12, 0, 0, 0, 0, 0)")
                       .arg(name));
        }
        bool highlightWhileOpen = false;
        whileDialogOpen(*p.main, advanced, [&](TFKalibracja& dialog) {
            QCOMPARE(dialog.windowTitle(), caption);
            // Highlighting is on while the dialog is open and must be off again after it closes.
            highlightWhileOpen = p.main->state().highlight;
            const QStringList tables = items(field<QComboBox>(dialog, "TypSwiadectwaComboBox"));
            QVERIFY(tables.contains("klasa_4"));
            // The certificate list must already come sorted.
            QStringList sorted = tables;
            sorted.sort();
            QCOMPARE(tables, sorted);
            choose(dialog, "TypSwiadectwaComboBox", "klasa_4");
            QCOMPARE(items(field<QComboBox>(dialog, "VariableComboBox")), offered);
            QCOMPARE(field<QComboBox>(dialog, "VariableComboBox")->currentIndex(), 0);
            QCOMPARE(field<QLineEdit>(dialog, "X1Edit")->text(), QStringLiteral("100"));
        });
        QVERIFY(highlightWhileOpen);
        QVERIFY(!p.main->state().highlight);
        QVERIFY_PROMPTS(p.prompts);
    }

    // The chosen table decides the no-dots switch. A _bk table turns it on, a plain class table
    // turns it off, and a grade sheet leaves it as it was. The setting must follow the checkbox.
    void tableSetsTheNoDotsSwitch_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("_bk table turns it on") << "klasa_4_bk" << 0 << 1;
        QTest::newRow("plain table turns it off") << "klasa_4" << 1 << 0;
        QTest::newRow("grade sheet leaves it on") << "arkusz_str1" << 1 << 1;
        QTest::newRow("grade sheet leaves it off") << "arkusz_str1" << 0 << 0;
    }
    void tableSetsTheNoDotsSwitch() {
        QFETCH(QString, table);
        QFETCH(int, before);
        QFETCH(int, after);
        Program p(before);
        QCOMPARE(p.main->printNoDotsCheckBox()->isChecked(), before == 1);
        whileDialogOpen(*p.main, true, [&](TFKalibracja& dialog) {
            choose(dialog, "TypSwiadectwaComboBox", table);
            QCOMPARE(p.main->printNoDotsCheckBox()->isChecked(), after == 1);
            QCOMPARE(readSetting("print_without_dots"), after);
            // The preview drew the chosen table, the first entry outlined.
            QCOMPARE(p.main->state().calibration.size(), calibrationRows(table).size());
            QVERIFY(!redOutlines(p.main->state().pages[0]).isEmpty() ||
                    !redOutlines(p.main->state().pages[1]).isEmpty());
        });
        QVERIFY_PROMPTS(p.prompts);
    }

    // The arrow keys in X1Edit move the entry, write it and redraw the outline at once.
    void arrowKeyMovesAndApplies_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::newRow("right") << int(Qt::Key_Right) << 1 << 0;
        QTest::newRow("left") << int(Qt::Key_Left) << -1 << 0;
        QTest::newRow("down") << int(Qt::Key_Down) << 0 << 1;
        QTest::newRow("up") << int(Qt::Key_Up) << 0 << -1;
    }
    // Each arrow key shifts both corners by one unit: Right adds 1 to x1 and x2 and leaves y1 and
    // y2 alone. The outline must move by exactly (dx, dy) at once, with no separate save.
    void arrowKeyMovesAndApplies() {
        QFETCH(int, key);
        QFETCH(int, dx);
        QFETCH(int, dy);
        Program p;
        // The row is read before the dialog opens, so the expected values are the stored ones plus
        // the step.
        const CalibrationEntry before = calibrationRow("klasa_4a", kPupilName);
        whileDialogOpen(*p.main, false, [&](TFKalibracja& dialog) {
            choose(dialog, "TypSwiadectwaComboBox", "klasa_4a");
            choose(dialog, "VariableComboBox", kPupilName);
            const QList<QRectF> outlineBefore = redOutlines(p.main->state().pages[0]);
            QCOMPARE(outlineBefore.size(), 1);
            auto* x1 = field<QLineEdit>(dialog, "X1Edit");
            x1->setFocus();
            QTest::keyClick(x1, Qt::Key(key));

            const CalibrationEntry after = calibrationRow("klasa_4a", kPupilName);
            QCOMPARE(QList<int>({after.x1, after.x2, after.y1, after.y2}),
                     QList<int>({before.x1 + dx, before.x2 + dx, before.y1 + dy, before.y2 + dy}));
            QCOMPARE(x1->text(), QString::number(before.x1 + dx));
            QCOMPARE(field<QLineEdit>(dialog, "Y2Edit")->text(), QString::number(before.y2 + dy));
            QCOMPARE(field<QComboBox>(dialog, "VariableComboBox")->currentText(), kPupilName);
            // Focus stays in X1Edit so that repeated presses keep moving the entry.
            QCOMPARE(dialog.focusWidget(), x1);
            const QList<QRectF> outlineAfter = redOutlines(p.main->state().pages[0]);
            QCOMPARE(outlineAfter.size(), 1);
            QCOMPARE(outlineAfter.first(), outlineBefore.first().translated(dx, dy));
        });
        QVERIFY_PROMPTS(p.prompts);
    }

    void applyWritesTheFields() {
        Program p;
        whileDialogOpen(*p.main, true, [&](TFKalibracja& dialog) {
            choose(dialog, "TypSwiadectwaComboBox", "klasa_4a");
            choose(dialog, "VariableComboBox", kPupilName);
            // Index -1 leaves no alignment chosen, which is stored as font_align -1.
            field<QComboBox>(dialog, "AdjustmentComboBox")->setCurrentIndex(-1);
            // One press of the size button must leave 15 stored.
            click(dialog, "UpFontSizeSpeedButton");
            field<QComboBox>(dialog, "FontsNameComboBox")->setCurrentText("Arial");
            field<QCheckBox>(dialog, "KursywaCheckBox")->setChecked(true);
            click(dialog, "SaveButton");
        });
        const CalibrationEntry stored = calibrationRow("klasa_4a", kPupilName);
        QCOMPARE(stored.font_align, -1);  // no alignment chosen: the renderer centres it
        QCOMPARE(stored.font_size, 15);
        QCOMPARE(stored.font_name, QStringLiteral("Arial"));
        QCOMPARE(stored.font_style_italic, 1);
        QCOMPARE(stored.font_style_bold, 0);
        QVERIFY_PROMPTS(p.prompts);
    }

    // Each row puts a non-integer into one field: letters, empty text, a fraction, a value too
    // large for an int, and "8o0" with a letter o. The last row presses an arrow key in X1Edit
    // while the bad text is in X2Edit, so the arrow path must check the other fields too.
    void numberFieldWithoutAnIntegerIsRefused_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("byArrowKey");  // else "Zastosuj"
        QTest::newRow("letters in X1") << "X1Edit" << "X1" << "12a" << false;
        QTest::newRow("empty Y2") << "Y2Edit" << "Y2" << "" << false;
        QTest::newRow("fraction in X2") << "X2Edit" << "X2" << "1.5" << false;
        QTest::newRow("beyond 32 bits in Y1") << "Y1Edit" << "Y1" << "99999999999" << false;
        QTest::newRow("font size") << "FontSizeEdit" << "Rozmiar czcionki" << "x" << false;
        QTest::newRow("letters in X2, right arrow") << "X2Edit" << "X2" << "8o0" << true;
    }
    void numberFieldWithoutAnIntegerIsRefused() {
        QFETCH(QString, edit);
        QFETCH(QString, label);
        QFETCH(QString, text);
        QFETCH(bool, byArrowKey);
        Program p;
        const CalibrationList before = calibrationRows("klasa_4a");
        // The label and the offending text are substituted into the message, which must appear
        // once as an error with only OK.
        const QString message = QStringLiteral("Pole „%1” musi zawierać liczbę całkowitą, a zawiera "
                                               "„%2”.\nNic nie zostało zapisane.")
                                    .arg(label, text);
        p.prompts.expectMessage(message, "Błąd", PromptIcon::Error, PromptButtons::Ok);
        whileDialogOpen(*p.main, true, [&](TFKalibracja& dialog) {
            choose(dialog, "TypSwiadectwaComboBox", "klasa_4a");
            choose(dialog, "VariableComboBox", kPupilName);
            dialog.findChild<QLineEdit*>(edit)->setText(text);
            if (byArrowKey) {
                QTest::keyClick(field<QLineEdit>(dialog, "X1Edit"), Qt::Key_Right);
            } else {
                click(dialog, "SaveButton");
            }
            // The bad text stays in the field so the user can correct it.
            QCOMPARE(dialog.findChild<QLineEdit*>(edit)->text(), text);  // left for correcting
        });
        QVERIFY_PROMPTS(p.prompts);
        // No coordinate or font size of any row may have changed.
        const CalibrationList after = calibrationRows("klasa_4a");
        QCOMPARE(after.size(), before.size());
        for (int i = 0; i < after.size(); ++i) {
            QCOMPARE(after.at(i).x1, before.at(i).x1);
            QCOMPARE(after.at(i).y1, before.at(i).y1);
            QCOMPARE(after.at(i).x2, before.at(i).x2);
            QCOMPARE(after.at(i).y2, before.at(i).y2);
            QCOMPARE(after.at(i).font_size, before.at(i).font_size);
        }
    }

    // No must keep the edited value, and Yes must bring back the value read before the edit.
    void restoreAsksThenReloads_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No keeps the change") << false;
        QTest::newRow("Yes brings the shipped values back") << true;
    }
    void restoreAsksThenReloads() {
        QFETCH(bool, yes);
        Program p;
        const CalibrationEntry shipped = calibrationRow("klasa_4a", kPupilName);
        // Sets x1 to 7 so that the two answers leave different values in the file.
        runSql(QStringLiteral("update `klasa_4a` set `x1`='7' where `name`='%1'").arg(kPupilName));
        p.prompts.expectMessage("Czy na pewno chcesz przywrócić oryginalne ustawienia ?",
                                "Przywracanie", PromptIcon::None, PromptButtons::YesNo,
                                yes ? PromptAnswer::Yes : PromptAnswer::No);
        whileDialogOpen(*p.main, true, [&](TFKalibracja& dialog) {
            choose(dialog, "TypSwiadectwaComboBox", "klasa_4a");
            choose(dialog, "VariableComboBox", kPupilName);
            // The chosen entry must not be the first one, so the restore's return to index 0 can
            // be observed.
            QVERIFY(field<QComboBox>(dialog, "VariableComboBox")->currentIndex() > 0);
            click(dialog, "PrzywrocUstawieniaButton");
            auto* entries = field<QComboBox>(dialog, "VariableComboBox");
            QCOMPARE(entries->currentIndex(), 0);
            QCOMPARE(field<QComboBox>(dialog, "TypSwiadectwaComboBox")->currentText(),
                     QStringLiteral("klasa_4a"));
            QCOMPARE(field<QLineEdit>(dialog, "X1Edit")->text(),
                     QString::number(p.main->state().calibration.first().x1));
        });
        QVERIFY_PROMPTS(p.prompts);
        QCOMPARE(calibrationRow("klasa_4a", kPupilName).x1, yes ? shipped.x1 : 7);
    }

    // The print dialog opened from inside the calibration dialog runs its own modal loop, so a
    // second zero-delay timer records that it was visible and modal and then rejects it. The
    // calibration dialog must still be open afterwards.
    void testSheetButtonOpensThePrintDialog() {
        Program p;
        auto* printDialog = p.main->programWindow<TFDrukuj>();
        QVERIFY(printDialog);
        bool shown = false;
        whileDialogOpen(*p.main, true, [&](TFKalibracja& dialog) {
            QTimer::singleShot(0, printDialog, [&] {
                shown = printDialog->isVisible() && printDialog->isModal();
                printDialog->reject();
            });
            click(dialog, "DrukujArkuszTestowyButton");
            QVERIFY(dialog.isVisible());  // back in the calibration dialog
        });
        QVERIFY(shown);
        QVERIFY_PROMPTS(p.prompts);
    }

    // The sample data of the preview must not stay in the forms, where an editing window's OK
    // would save it over the pupil.
    void formsHoldThePupilAgainAfterClosing_data() {
        QTest::addColumn<bool>("pupilLoaded");
        QTest::newRow("pupil loaded") << true;
        QTest::newRow("no pupil loaded") << false;
    }
    // With a stored pupil, and optionally loaded through the tree, the preview must fill the
    // certificate form with non-empty sample text that differs from the pupil's. Closing the
    // dialog must restore the form text and the loaded pupil table, and the tree must still list
    // the pupil surname first.
    void formsHoldThePupilAgainAfterClosing() {
        QFETCH(bool, pupilLoaded);
        Program p;
        storePupil("PESEL1", pupilRecords("Lis", "Ala", "1"));
        QVERIFY(p.main->bFunReloadStudentList());
        if (pupilLoaded) clickNode(*p.main, documentNode(*p.main->treeView(), 0, kCertificate));
        FormModel* certificate = p.main->forms().forModel("TFKlasa4a");
        QVERIFY(certificate);
        const QString before = certificate->text(kPupilName);
        QCOMPARE(before, pupilLoaded ? QStringLiteral("Ala Lis") : QString());
        QString duringDialog;
        whileDialogOpen(*p.main, false, [&](TFKalibracja&) {
            duringDialog = certificate->text(kPupilName);
        });
        QVERIFY(!duringDialog.isEmpty());
        QVERIFY(duringDialog != before);
        QCOMPARE(certificate->text(kPupilName), before);
        QCOMPARE(p.main->forms().pupilTable(), pupilLoaded ? QStringLiteral("PESEL1") : QString());
        QCOMPARE(pupilNames(*p.main->treeView()), QStringList{"Lis Ala"});
        QVERIFY_PROMPTS(p.prompts);
    }
};

// QTEST_MAIN supplies main() and runs every private slot. The moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(CalibrationDialogTest)
#include "tst_calibration_dialog.moc"
