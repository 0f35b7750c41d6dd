/*
 * Tests ClassGrid, the table model built from one document type and a loaded class, with one row
 * per pupil and one column per editable field. Each grid test writes a class file into a fresh
 * TestEnvironment with writeClass, loads it with loadClass, and builds the grid. It then edits
 * through paste, setData or setCells, and checks cells, the change flags, or the records read back
 * from the file with storedRows. gridColumnsFor decides the columns, and tabBlockRows splits
 * pasted text into rows of cells. save hands each changed pupil's table and records to a saver
 * callback. The tests wrap gridSaverInto so they can record which tables were written or make one
 * of them fail.
 */
#include <QSet>
#include <QTest>

#include <algorithm>

#include "classwork/class_grid.h"
#include "classwork/class_pupils.h"
#include "classwork/grid_columns.h"
#include "classwork/tab_block.h"
#include "forms/document_types.h"
#include "support/class_fixture.h"
#include "support/registry_forms.h"
#include "support/test_environment.h"

namespace {

const QString kCertificate = QStringLiteral("TFKlasa4a");
// Polish and History are neighbouring columns on the certificate, and the paste test checks this
// before relying on it.
const QString kPolish = QStringLiteral("ZMIENNA_PolskiOcena_STR2_DATA_COMBOBOX");
const QString kHistory = QStringLiteral("ZMIENNA_HistoriaOcena_STR2_DATA_COMBOBOX");
const QString kBehaviour = QStringLiteral("ZMIENNA_ZachowanieOcena_STR2_DATA_COMBOBOX");

// Searches treeDocumentTypes linearly by form name. qFatal ends the process, so the end of the
// function after the loop is never reached and callers always get a real type.
const DocumentType& typeOf(const QString& formName) {
    for (const DocumentType* type : treeDocumentTypes()) {
        if (type->formName == formName) return *type;
    }
    qFatal("no tree document %s", qPrintable(formName));
}

// A failed load only logs a warning and returns whatever was filled so far. The failure then shows
// up later in the test, as a wrong row count or wrong cells.
ClassPupils loadClass(const QString& path) {
    ErrorStream err;
    ClassPupils pupils;
    if (!bFunLoadClassPupils(err, path, pupils)) qWarning("%s", qPrintable(err.text()));
    return pupils;
}

// Returns -1 when no column has the component, and indexing with -1 yields an invalid index.
int columnOf(const ClassGrid& grid, const QString& component) {
    for (int c = 0; c < grid.columnCount(); ++c) {
        if (grid.column(c).component == component) return c;
    }
    return -1;
}

// An empty QVariant turns into an empty QString, so cells that were never set compare equal to
// QString().
QString cell(const ClassGrid& grid, int row, int column) {
    return grid.data(grid.index(row, column)).toString();
}

// Flattens each stored record into "id|component|value" in load order. Comparing these lists
// therefore checks record order as well as content.
QStringList storedRows(const QString& path, const QString& table) {
    ErrorStream err;
    RecordList records;
    if (!bFunLoadCertData(err, path, table, records)) qWarning("%s", qPrintable(err.text()));
    QStringList out;
    for (const FieldRecord& r : records) out << r.id + QLatin1Char('|') + r.compName + QLatin1Char('|') + r.value;
    return out;
}

}  // namespace

// The grade grid: which fields become columns, pasting blocks from a spreadsheet, what a cell
// refuses, and saving the changed pupils through the whole-pupil save.
class ClassGridTest : public QObject {
    Q_OBJECT

private slots:
    // An empty header means the field must produce no column at all. maxLength and items are only
    // checked when a column exists.
    void columns_data() {
        QTest::addColumn<QString>("formName");
        QTest::addColumn<QString>("component");
        QTest::addColumn<QString>("header");  // "" = no column
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<int>("items");
        // "Unlimited" fields still carry FieldRecord::kMaxValueLength as their limit.
        const int unlimited = FieldRecord::kMaxValueLength;
        QTest::newRow("behaviour: printed caption, its list")
            << kCertificate << kBehaviour << u8("zachowanie") << unlimited << 6;
        QTest::newRow("Polish: caption the form does not print alone")
            << kCertificate << kPolish << u8("język polski") << unlimited << 6;
        QTest::newRow("attendance row numbered")
            << kCertificate << QStringLiteral("ZMIENNA_DodatkowyEduOcena2_STR2_DATA_COMBOBOX")
            << u8("zajęcia dodatkowe – ocena 2") << unlimited << 14;
        QTest::newRow("text field without a list")
            << kCertificate << QStringLiteral("ZMIENNA_RokSzkolny1_STR1_DATA_EDIT")
            << u8("rok szkolny 1") << unlimited << 0;
        QTest::newRow("name copied from the pupil data: none")
            << kCertificate << QStringLiteral("ZMIENNA_ImieNazwisko_STR1_DATA_EDIT") << QString() << 0 << 0;
        QTest::newRow("certificate number copied: none")
            << kCertificate << QStringLiteral("ZMIENNA_SwiadectwoNr_STR1_DATA_EDIT") << QString() << 0 << 0;
        QTest::newRow("ending from the sex: none")
            << kCertificate << QStringLiteral("ZMIENNA_OtrzymalA_STR1_DATA_EDIT") << QString() << 0 << 0;
        QTest::newRow("note keeps its limit")
            << QStringLiteral("TFWywiadowka") << QStringLiteral("ZMIENNA_ReligiaOcn_DATA_EDIT")
            << u8("religia / etyka") << 42 << 0;
        QTest::newRow("year page: one column, no number")
            << QStringLiteral("TFArkuszStr6b") << QStringLiteral("ZMIENNA_WfOcn1_DATA_COMBOBOX")
            << u8("Wychowanie fizyczne") << unlimited << 6;
        QTest::newRow("year page: row and final column")
            << QStringLiteral("TFArkuszStr8b") << QStringLiteral("ZMIENNA_DodatkowyOcn22_DATA_COMBOBOX")
            << u8("zajęcia obowiązkowe – ocena 2 (kol. 2)") << unlimited << 6;
        QTest::newRow("year page memo: none")
            << QStringLiteral("TFArkuszStr6b") << QStringLiteral("ZMIENNA_Szczegolne1_DATA_MEMO")
            << QString() << 0 << 0;
    }

    void columns() {
        QFETCH(QString, formName);
        QFETCH(QString, component);
        QFETCH(QString, header);
        QFETCH(int, maxLength);
        QFETCH(int, items);
        FormRegistry forms;
        // A default FormRegistry supplies the form whose fields gridColumnsFor turns into columns.
        const QList<GridColumn> columns = gridColumnsFor(form(forms, formName));
        const auto found = std::find_if(columns.begin(), columns.end(), [&](const GridColumn& c) {
            return c.component == component;
        });
        if (header.isEmpty()) {
            QVERIFY(found == columns.end());
            return;
        }
        QVERIFY(found != columns.end());
        QCOMPARE(found->header, header);
        QCOMPARE(found->maxLength, maxLength);
        QCOMPARE(found->items.size(), items);
        // A column offers suggestions exactly when its list is non-empty.
        QCOMPARE(found->suggests, items > 0);
    }

    void everyTreeDocumentHasDistinctReadableHeaders() {
        FormRegistry forms;
        for (const DocumentType* type : treeDocumentTypes()) {
            const QList<GridColumn> columns = gridColumnsFor(form(forms, type->formName));
            QVERIFY2(!columns.isEmpty(), qPrintable(type->caption));
            QSet<QString> headers;
            for (const GridColumn& c : columns) {
                // Every component name used here contains an underscore, so a header with one
                // looks like a raw component name.
                QVERIFY2(!c.header.contains(QLatin1Char('_')), qPrintable(c.header));
                headers.insert(c.header);
            }
            // The set collapses duplicate headers, so two columns sharing a header make the sizes
            // differ.
            QVERIFY2(headers.size() == columns.size(), qPrintable(type->caption));
        }
    }

    // A trailing line break adds no empty row, and CRLF splits the same as LF. A lone "\n" is one
    // row holding one empty cell, and empty text gives no rows.
    void tabBlocks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("lastRowCells");
        QTest::newRow("LF, trailing line break") << QStringLiteral("a\tb\nc\td\n") << 2 << 2;
        QTest::newRow("CRLF") << QStringLiteral("a\tb\r\nc\td\r\n") << 2 << 2;
        QTest::newRow("no trailing line break") << QStringLiteral("a\tb\nc") << 2 << 1;
        QTest::newRow("one empty cell") << QStringLiteral("\n") << 1 << 1;
        QTest::newRow("nothing") << QString() << 0 << 0;
    }

    void tabBlocks() {
        QFETCH(QString, text);
        QFETCH(int, rows);
        QFETCH(int, lastRowCells);
        const QList<QStringList> block = tabBlockRows(text);
        QCOMPARE(block.size(), rows);
        // Guarded because last() on an empty list is not allowed.
        if (rows > 0) QCOMPARE(block.last().size(), lastRowCells);
    }

    // Five pupils, and a block of 3 rows by 2 columns pasted at row 1, Polish. It fills rows 1–3
    // in the Polish and History columns and leaves rows 0 and 4 untouched.
    void aThreeByTwoBlockGoesIntoTheCellsFromTheSelectedOne() {
        TestEnvironment env;
        const QString path = env.dataHome() + QStringLiteral("/klasa.smrk");
        writeClass(path, 5);
        ClassGrid grid(typeOf(kCertificate), loadClass(path));
        QCOMPARE(grid.rowCount(), 5);
        const int polish = columnOf(grid, kPolish);
        const int history = columnOf(grid, kHistory);
        // The block's second column lands in the column to the right, so History has to be Polish
        // + 1 for the checks below to hold.
        QCOMPARE(history, polish + 1);

        const GridPasteOutcome outcome = grid.paste(
            grid.index(1, polish),
            u8("celujący\tdobry\r\nbardzo dobry\tdostateczny\r\n5\t4\r\n"));
        QVERIFY(outcome.pasted);
        QVERIFY(strFunPasteLeftOutText(outcome).isEmpty());
        QCOMPARE(cell(grid, 1, polish), u8("celujący"));
        QCOMPARE(cell(grid, 1, history), u8("dobry"));
        QCOMPARE(cell(grid, 2, polish), u8("bardzo dobry"));
        QCOMPARE(cell(grid, 3, history), u8("4"));
        // Nothing around the block moved.
        QCOMPARE(cell(grid, 0, polish), QString());
        QCOMPARE(cell(grid, 4, polish), QString());
        QCOMPARE(cell(grid, 1, history + 1), QString());
        QCOMPARE(grid.isRowChanged(0), false);
        // Row 3 received "5" and "4", so it counts as changed.
        QCOMPARE(grid.isRowChanged(3), true);
        QCOMPARE(grid.isRowChanged(4), false);

        // Copy gives the same block back.
        QModelIndexList cells;
        // Cells are listed row by row. Copy joins the cells of a row with tabs and ends every row
        // with LF, even though the block was pasted with CRLF.
        for (int r = 1; r <= 3; ++r) cells << grid.index(r, polish) << grid.index(r, history);
        QCOMPARE(grid.strFunCopyText(cells),
                 u8("celujący\tdobry\nbardzo dobry\tdostateczny\n5\t4\n"));
    }

    // The grid has 4 rows, and the block is always 3 by 3. Starting at row 2, rows 2–3 fit and 1
    // row is left out. Starting in the last column, 1 column fits and 2 are left out. Starting at
    // row 3, only row 3 fits, leaving 2 rows and 2 columns out.
    void aBlockLargerThanTheGridPastesWhatFitsAndCountsTheRest_data() {
        QTest::addColumn<int>("startRow");
        QTest::addColumn<bool>("lastColumn");
        QTest::addColumn<int>("rowsLeftOut");
        QTest::addColumn<int>("columnsLeftOut");
        QTest::newRow("rows below the last pupil") << 2 << false << 1 << 0;
        QTest::newRow("columns right of the last") << 0 << true << 0 << 2;
        QTest::newRow("both") << 3 << true << 2 << 2;
    }

    void aBlockLargerThanTheGridPastesWhatFitsAndCountsTheRest() {
        QFETCH(int, startRow);
        QFETCH(bool, lastColumn);
        QFETCH(int, rowsLeftOut);
        QFETCH(int, columnsLeftOut);
        TestEnvironment env;
        const QString path = env.dataHome() + QStringLiteral("/klasa.smrk");
        writeClass(path, 4);
        ClassGrid grid(typeOf(kCertificate), loadClass(path));
        const int startColumn = lastColumn ? grid.columnCount() - 1 : 0;

        // Three rows of three cells, each row ending in a line break.
        const GridPasteOutcome outcome =
            grid.paste(grid.index(startRow, startColumn), QStringLiteral("x\ty\tz\nx\ty\tz\nx\ty\tz\n"));
        // A block that only partly fits still counts as pasted. The overflow is only reported.
        QVERIFY(outcome.pasted);
        QCOMPARE(outcome.rowsLeftOut, rowsLeftOut);
        QCOMPARE(outcome.columnsLeftOut, columnsLeftOut);
        const QString told = strFunPasteLeftOutText(outcome);
        QVERIFY(!told.isEmpty());
        // The message for the user must carry each non-zero count as a number.
        if (rowsLeftOut) QVERIFY2(told.contains(QString::number(rowsLeftOut)), qPrintable(told));
        if (columnsLeftOut) QVERIFY2(told.contains(QString::number(columnsLeftOut)), qPrintable(told));
        QCOMPARE(cell(grid, startRow, startColumn), QStringLiteral("x"));
        // min(startRow + 2, 3) is the last row the block reached. A start at 0 gives row 2, a
        // start at 2 gives 4, which is clamped to 3, and a start at 3 gives 3.
        QCOMPARE(cell(grid, std::min(startRow + 2, 3), startColumn), QStringLiteral("x"));
    }

    // The first pasted row "4\t4" is acceptable. The second row holds the bad value in column
    // badCell, and the refusal must quote the offending character or state the limit.
    void aCellTheFieldCannotHoldRefusesThePasteWhole_data() {
        QTest::addColumn<QString>("formName");
        QTest::addColumn<QString>("secondRow");
        QTest::addColumn<QString>("named");  // what the message must contain
        QTest::addColumn<int>("badCell");
        QTest::newRow("outside Windows-1250") << kCertificate << u8("dobry\tść→ok") << u8("„→”") << 1;
        QTest::newRow("a character of two halves") << kCertificate << u8("😀\tdobry") << u8("„😀”") << 0;
        // Thirteen characters are pasted into the first column of TFWywiadowka, and the refusal
        // must state a limit of 12.
        QTest::newRow("over the field's limit (the note's class)")
            << QStringLiteral("TFWywiadowka") << QString(QStringLiteral("5").repeated(13) + QStringLiteral("\t1"))
            << QStringLiteral("najwyżej 12 znaków") << 0;
    }

    void aCellTheFieldCannotHoldRefusesThePasteWhole() {
        QFETCH(QString, formName);
        QFETCH(QString, secondRow);
        QFETCH(QString, named);
        QFETCH(int, badCell);
        TestEnvironment env;
        const QString path = env.dataHome() + QStringLiteral("/klasa.smrk");
        writeClass(path, 3);
        ClassGrid grid(typeOf(formName), loadClass(path));

        const GridPasteOutcome outcome =
            grid.paste(grid.index(0, 0), QStringLiteral("4\t4\n") + secondRow + QStringLiteral("\n"));
        QVERIFY(!outcome.pasted);
        QVERIFY2(outcome.refusal.contains(named), qPrintable(outcome.refusal));
        // The refusal names the pupil on row 1. The fixture names row i "UczenNN Anna", as row 17
        // below is "Uczen17 Anna".
        QVERIFY2(outcome.refusal.contains(QStringLiteral("Uczen01 Anna")), qPrintable(outcome.refusal));
        // Nothing changed, not even the acceptable first row: one bad cell refuses the whole
        // paste.
        QVERIFY(!grid.hasChanges());
        // Typing it into one cell is refused the same way.
        QVERIFY(!grid.setData(grid.index(1, badCell), secondRow.section(QLatin1Char('\t'), badCell, badCell)));
        QVERIFY(!grid.hasChanges());
    }

    // Each column accepts text up to its own limit. The TFWywiadowka field takes 42 characters but
    // not 43. The certificate's "unlimited" field stops between 2047 and 2048.
    void aCellTakesTextUpToItsFieldsLimit() {
        TestEnvironment env;
        const QString path = env.dataHome() + QStringLiteral("/klasa.smrk");
        writeClass(path, 1);
        ClassGrid note(typeOf(QStringLiteral("TFWywiadowka")), loadClass(path));
        const int marks = columnOf(note, QStringLiteral("ZMIENNA_JPolskiOcn_DATA_EDIT"));
        QVERIFY(note.setData(note.index(0, marks), QStringLiteral("5").repeated(42)));
        QVERIFY(!note.setData(note.index(0, marks), QStringLiteral("5").repeated(43)));
        ClassGrid certificate(typeOf(kCertificate), loadClass(path));
        const int polish = columnOf(certificate, kPolish);
        QVERIFY(certificate.setData(certificate.index(0, polish), QStringLiteral("x").repeated(2047)));
        QVERIFY(!certificate.setData(certificate.index(0, polish), QStringLiteral("x").repeated(2048)));
    }

    void deleteClearsTheSelectedCells() {
        TestEnvironment env;
        const QString path = env.dataHome() + QStringLiteral("/klasa.smrk");
        writeClass(path, 2, [](FormRegistry& forms, int) {
            form(forms, kCertificate).setText(kPolish, u8("dobry"));
        });
        ClassGrid grid(typeOf(kCertificate), loadClass(path));
        const int polish = columnOf(grid, kPolish);
        QCOMPARE(cell(grid, 1, polish), u8("dobry"));
        // An empty string clears the cells, and an empty return means no cell refused it.
        QVERIFY(grid.setCells({grid.index(0, polish), grid.index(1, polish)}, QString()).isEmpty());
        QCOMPARE(cell(grid, 0, polish), QString());
        QCOMPARE(cell(grid, 1, polish), QString());
        QVERIFY(grid.hasChanges());
    }

    // Each pupil gets values on the certificate, on TFKlasa5a, which uses the same Polish
    // component, and in a memo on TFArkuszStr6b. These records must survive a save that rewrites
    // the pupil's whole table.
    void onlyChangedPupilsAreWrittenAndEveryOtherRecordIsKept() {
        TestEnvironment env;
        const QString path = env.dataHome() + QStringLiteral("/klasa.smrk");
        writeClass(path, 3, [](FormRegistry& forms, int i) {
            form(forms, kCertificate).setText(kBehaviour, u8("wzorowe"));
            form(forms, kCertificate).setText(kPolish, QStringLiteral("dobry"));
            form(forms, QStringLiteral("TFKlasa5a")).setText(kPolish, QStringLiteral("bardzo dobry"));
            form(forms, QStringLiteral("TFArkuszStr6b"))
                .appendLine(QStringLiteral("ZMIENNA_Szczegolne1_DATA_MEMO"), QStringLiteral("konkurs %1").arg(i));
        });
        QStringList before[3];
        for (int i = 0; i < 3; ++i) before[i] = storedRows(path, classTable(i));

        ClassGrid grid(typeOf(kCertificate), loadClass(path));
        const int polish = columnOf(grid, kPolish);
        QVERIFY(grid.setData(grid.index(0, polish), u8("celujący")));
        QVERIFY(grid.setData(grid.index(2, polish), u8("dopuszczający")));
        // Setting the value already stored leaves pupil 1 unchanged, so it is not saved.
        QVERIFY(grid.setData(grid.index(1, polish), QStringLiteral("dobry")));  // as stored

        QStringList written;
        const GridPupilSaver intoFile = gridSaverInto(path);
        const GridSaveOutcome outcome =
            grid.save([&](ErrorStream& err, const QString& table, const RecordList& records) {
                written << table;
                return intoFile(err, table, records);
            });
        QCOMPARE(outcome.saved, 2);
        QVERIFY(outcome.failures.isEmpty());
        // Only the changed pupils 0 and 2 are written, in row order.
        QCOMPARE(written, QStringList({classTable(0), classTable(2)}));
        QVERIFY(!grid.hasChanges());

        const QString id = typeOf(kCertificate).documentId;
        // The prefix includes the certificate's documentId. The TFKlasa5a record with the same
        // component has another id, so it is not matched.
        const QString changedRow = id + QLatin1Char('|') + kPolish + QLatin1Char('|');
        QStringList expected0 = before[0];
        // The expected table is the old one with exactly the Polish value replaced, in the same
        // position. Every other record stays as before.
        expected0.replace(expected0.indexOf(changedRow + QStringLiteral("dobry")), changedRow + u8("celujący"));
        QCOMPARE(storedRows(path, classTable(0)), expected0);
        QCOMPARE(storedRows(path, classTable(1)), before[1]);
        QStringList expected2 = before[2];
        expected2.replace(expected2.indexOf(changedRow + QStringLiteral("dobry")), changedRow + u8("dopuszczający"));
        QCOMPARE(storedRows(path, classTable(2)), expected2);
    }

    void aSaveThatFailsForOnePupilSavesTheOthersAndNamesIt() {
        TestEnvironment env;
        const QString path = env.dataHome() + QStringLiteral("/klasa.smrk");
        // Thirty pupils. Row 17 is the one whose save is made to fail below.
        writeClass(path, 30);
        ClassGrid grid(typeOf(kCertificate), loadClass(path));
        QCOMPARE(grid.rowCount(), 30);
        const int behaviour = columnOf(grid, kBehaviour);
        QString column;
        // Thirty lines, each ending in a line break, parse into exactly 30 one-cell rows, filling
        // the Behaviour column from row 0 down.
        for (int i = 0; i < 30; ++i) column += QStringLiteral("bardzo dobre\n");
        QVERIFY(grid.paste(grid.index(0, behaviour), column).pasted);
        const QStringList failingBefore = storedRows(path, classTable(17));

        const GridPupilSaver intoFile = gridSaverInto(path);
        const GridSaveOutcome outcome =
            grid.save([&](ErrorStream& err, const QString& table, const RecordList& records) {
                // The saver fails table 17 with an error text and passes every other table
                // through.
                if (table == classTable(17)) {
                    err << QStringLiteral("SQLITE_FULL");
                    return false;
                }
                return intoFile(err, table, records);
            });
        QCOMPARE(outcome.saved, 29);
        // Each failure reads "pupil name: error text".
        QCOMPARE(outcome.failures, QStringList{QStringLiteral("Uczen17 Anna: SQLITE_FULL")});
        const QString told = strFunSaveFailureText(outcome);
        QVERIFY2(told.contains(QStringLiteral("Uczen17 Anna")), qPrintable(told));

        // The failing pupil's table is as it was, its edit still in the grid; the others hold theirs.
        QCOMPARE(storedRows(path, classTable(17)), failingBefore);
        QVERIFY(grid.isRowChanged(17));
        QVERIFY(!grid.isRowChanged(16));
        QCOMPARE(cell(grid, 17, behaviour), QStringLiteral("bardzo dobre"));
        const ClassPupils reloaded = loadClass(path);
        // Reloading from the file shows what was actually stored: rows 0 and 29 hold the new
        // value, and row 17 holds nothing.
        ClassGrid fresh(typeOf(kCertificate), reloaded);
        QCOMPARE(cell(fresh, 0, behaviour), QStringLiteral("bardzo dobre"));
        QCOMPARE(cell(fresh, 29, behaviour), QStringLiteral("bardzo dobre"));
        QCOMPARE(cell(fresh, 17, behaviour), QString());

        // A second save, once the fault is gone, writes just the one left.
        const GridSaveOutcome retry = grid.save(intoFile);
        QCOMPARE(retry.saved, 1);
        QVERIFY(!grid.hasChanges());
    }
};

QTEST_GUILESS_MAIN(ClassGridTest)
#include "tst_class_grid.moc"
