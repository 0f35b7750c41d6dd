/*
 * Drives the class file store end to end on real files. Each pupil is a table named after a PESEL,
 * holding id, comp_name and value rows. The table is created with iFunCheckIsStudentExists and
 * bFunSaveCertData and rewritten by bFunReplaceCertData. Every store call takes an ErrorStream and
 * the file path, and the helpers below open and close a connection of their own for each use.
 * Failures are checked three ways: the boolean or -1 result, the ErrorStream text, and the
 * function name in the newest row of the log database's error table.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "storage/database.h"
#include "storage/error_stream.h"
#include "storage/paths.h"
#include "storage/pupil_store.h"
#include "storage/sql_text.h"
#include "support/file_size_limit.h"
#include "support/fresh_paths.h"
#include "support/test_environment.h"

namespace {

// kPupilData marks the two records from which the listing takes a pupil's name.
const QString kPupilData = QStringLiteral("DANE UCZNIA");
const QString kMeeting = QStringLiteral("WYWIADOWKA SZKOLA PODSTAWOWA 4-6");
const QString kCertificate4 = QStringLiteral("SWIADECTWO UKONCZENIA KLASY 4 SZKOLY PODST.");

FieldRecord record(const QString& id, const QString& compName, const QString& value) {
    return FieldRecord{id, compName, value};
}

// The listing shows a pupil as surname, space, first name, as in Nowak Jan, built from these two
// records.
RecordList pupil(const QString& surname, const QString& firstName) {
    return {record(kPupilData, QStringLiteral("Nazwisko_DATA_EDIT"), surname),
            record(kPupilData, QStringLiteral("Imie_DATA_EDIT"), firstName)};
}

// Records as comparable text, so a failed comparison shows which record differs.
QStringList rows(const RecordList& records) {
    QStringList out;
    for (const FieldRecord& r : records)
        out << r.id + QLatin1Char('|') + r.compName + QLatin1Char('|') + r.value;
    return out;
}

QStringList rows(const StudentList& students) {
    QStringList out;
    for (const StudentListEntry& s : students)
        out << s.displayName + QLatin1Char('|') + s.tableName;
    return out;
}

// Picks the store call that reportedFailures makes.
enum class Operation { Check, TableList, StudentsList, Load, Delete, Save, Replace };

}  // namespace

// Registered so the data columns can hold a RecordList and an Operation.
Q_DECLARE_METATYPE(RecordList)
Q_DECLARE_METATYPE(Operation)

// The class file store: what it writes is what it reads back, in order and byte for byte, a
// failed save leaves the previous pupil where it was, and files from elsewhere (foreign tables,
// odd table names, Windows-1250 text) list and load safely.
class TestPupilStore : public QObject {
    Q_OBJECT

private:
    // Supplies fixture paths for the test that reads a file written by another tool.
    TestEnvironment m_env{false};
    FreshPaths m_files{QStringLiteral("klasa%1.smrk")};
    QString m_path;  // a fresh class file path per test, not yet created
    // Used by the tests' own store calls and cleared in init; the helpers use a local stream so
    // their errors never mix into it.
    ErrorStream m_err;

    // Runs raw SQL on the class file as another program would, closing its connection again before
    // returning.
    void sql(const QString& statement) {
        CppSQLite3DB db;
        db.open(m_path);
        db.execute(statement);
        db.close();
    }

    QString scalarText(const QString& statement) {
        CppSQLite3DB db;
        db.open(m_path);
        CppSQLite3Query query = db.query(statement);
        // Takes the first column of the first row as text; the query is released before close so
        // the connection ends with no statement open.
        const QString text = query.columnTextOr(0);
        query.release();
        db.close();
        return text;
    }

    // As the pupil dialog does: the class file comes into being with its first pupil.
    void createPupilTable(const QString& table, const RecordList& records) {
        // 0 means the file now exists and the table does not, which the save that follows needs.
        QCOMPARE(iFunCheckIsStudentExists(m_err, m_path, table, true), 0);
        QVERIFY2(bFunSaveCertData(m_err, m_path, table, records), qPrintable(m_err.text()));
    }

    RecordList load(const QString& table) {
        RecordList records;
        ErrorStream err;
        // A failed load only warns and returns what it has, which reportedFailures shows to be
        // nothing.
        if (!bFunLoadCertData(err, m_path, table, records)) qWarning() << err.text();
        return records;
    }

    bool exists(const QString& table) {
        ErrorStream err;
        // Only 1 counts as present; -1 (no file) and 0 (no such table) both read as absent.
        return iFunCheckIsStudentExists(err, m_path, table, false) == 1;
    }

    StudentList list() {
        StudentList students;
        ErrorStream err;
        if (!bFunGetStudentsList(err, m_path, students)) qWarning() << err.text();
        return students;
    }

    QString lastLoggedFun() {
        ErrorStream err;
        CppSQLite3DB db;
        // The newest row of the log database's error table, by rowid, names the function that
        // logged the last failure.
        db.open(strFunGetLogFilePath(err));
        CppSQLite3Query query =
            db.query(QStringLiteral("select fun from error order by rowid desc limit 1"));
        const QString fun = query.columnTextOr(0);
        query.release();
        db.close();
        return fun;
    }

private slots:
    void init() {
        // Runs before every test and every data row, so each gets a path not yet created and an
        // empty error stream.
        m_path = m_files.next();
        m_err.clear();
    }

    void emptyDatabaseListsNothing() {
        // With create set, the check makes an empty file, after which both listings succeed empty
        // and add nothing to m_err.
        QCOMPARE(iFunCheckIsStudentExists(m_err, m_path, QStringLiteral("PESEL1"), true), 0);
        QStringList tables;
        StudentList students;
        QVERIFY(bFunGetTableList(m_err, m_path, tables));
        QVERIFY(bFunGetStudentsList(m_err, m_path, students));
        QVERIFY(tables.isEmpty());
        QVERIFY(students.isEmpty());
        QVERIFY(m_err.isEmpty());
    }

    void checkCreatesTheDatabaseOnlyWhenAsked() {
        // Without create, a missing file gives -1 and is not created; with it, the file appears
        // and the table is absent. Once PESEL1 exists the check gives 1, and another PESEL gives 0
        // even without create.
        QCOMPARE(iFunCheckIsStudentExists(m_err, m_path, QStringLiteral("PESEL1"), false), -1);
        QVERIFY(!QFile::exists(m_path));
        QCOMPARE(iFunCheckIsStudentExists(m_err, m_path, QStringLiteral("PESEL1"), true), 0);
        QVERIFY(QFile::exists(m_path));
        createPupilTable(QStringLiteral("PESEL1"),
                         pupil(QStringLiteral("Nowak"), QStringLiteral("Jan")));
        QCOMPARE(iFunCheckIsStudentExists(m_err, m_path, QStringLiteral("PESEL1"), true), 1);
        QCOMPARE(iFunCheckIsStudentExists(m_err, m_path, QStringLiteral("PESEL2"), false), 0);
    }

    void saveAndLoadRoundTrip_data() {
        QTest::addColumn<RecordList>("records");
        RecordList documents = pupil(QStringLiteral("Nowak"), QStringLiteral("Jan"));
        // The memo lines share an id and differ by comp_name, and the empty second one must keep
        // its place, because the load has to match the saved list in order.
        documents << record(kMeeting, QStringLiteral("ZMIENNA_Uwagi_DATA_MEMO01"),
                            QStringLiteral("pierwsza"))
                  << record(kMeeting, QStringLiteral("ZMIENNA_Uwagi_DATA_MEMO02"),
                            QStringLiteral(""))
                  << record(kMeeting, QStringLiteral("ZMIENNA_Uwagi_DATA_MEMO03"),
                            QStringLiteral("trzecia"))
                  << record(kCertificate4, QStringLiteral("ZMIENNA_ImieNazwisko_STR1_DATA_EDIT"),
                            QStringLiteral("Jan Nowak"))
                  << record(kPupilData, QStringLiteral("NrDziennika_DATA_EDIT"),
                            QStringLiteral("12"));
        QTest::newRow("documents and memo lines in list order") << documents;
        RecordList apostrophes = pupil(QStringLiteral("O'Brien"), QStringLiteral("Ann"));
        // Apostrophes appear in value, id and comp_name, including a doubled one, so quoting
        // applied twice or not at all would change the loaded rows.
        apostrophes << record(kPupilData, QStringLiteral("UrodzonyMiasto_DATA_COMBOBOX"),
                              QStringLiteral("O'Hara''s '"))
                    << record(QStringLiteral("it's"), QStringLiteral("Pole'_DATA_EDIT"),
                              QStringLiteral("'"));
        QTest::newRow("apostrophes in values, ids and names") << apostrophes;
        RecordList polish = pupil(QStringLiteral("Żółć"), QStringLiteral("Łukasz"));
        polish << record(kPupilData, QStringLiteral("UrodzonyMiasto_DATA_COMBOBOX"),
                         QStringLiteral("Kędzierzyn-Koźle"));
        QTest::newRow("Polish letters") << polish;
        QTest::newRow("no records") << RecordList();
    }
    void saveAndLoadRoundTrip() {
        QFETCH(RecordList, records);
        const QStringList original = rows(records);
        QCOMPARE(iFunCheckIsStudentExists(m_err, m_path, QStringLiteral("PESEL1"), true), 0);

        int written = 0;
        // The callback runs once per record written, so written must end at the list's size, which
        // is 0 for the empty row.
        QVERIFY2(
            bFunSaveCertData(m_err, m_path, QStringLiteral("PESEL1"), records, [&] { ++written; }),
            qPrintable(m_err.text()));
        QCOMPARE(written, records.size());
        QCOMPARE(rows(records), original);  // the caller's list is not escaped in place
        QCOMPARE(rows(load(QStringLiteral("PESEL1"))), original);

        // The whole-pupil save of the same list again: still stored once, not doubled.
        written = 0;
        // A replace onto the same table must leave each record stored once, so the load still
        // equals the list.
        QVERIFY2(bFunReplaceCertData(m_err, m_path, QStringLiteral("PESEL1"),
                                     QStringLiteral("PESEL1"), records, [&] { ++written; }),
                 qPrintable(m_err.text()));
        QCOMPARE(written, records.size());
        QCOMPARE(rows(records), original);
        QCOMPARE(rows(load(QStringLiteral("PESEL1"))), original);
    }

    // Values reach the file as bound Windows-1250 bytes, exactly the bytes a value between
    // apostrophes stored; a NUL, which cut a statement text short, is kept with what follows.
    void awkwardValuesAreStoredByteForByte_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("storedHex");
        QTest::newRow("apostrophes")
            << QStringLiteral("O'Hara''s '") << QByteArray("4F27486172612727732027");
        QTest::newRow("Polish letters") << QStringLiteral("Zażółć gęślą jaźń")
                                        << QByteArray("5A61BFF3B3E62067EA9C6CB9206A619FF1");
        // Three characters give three bytes: the two C1 controls stand for bytes without a letter
        // of their own and are stored as those bytes, and the euro sign has its own byte.
        QTest::newRow("C1 controls of undefined bytes, euro sign")
            << QString(QChar(0x81)) + QChar(0x98) + QChar(0x20AC) << QByteArray("819880");
        // An empty value is still stored as text, not NULL, as the typeof check below confirms.
        QTest::newRow("empty, still a text") << QStringLiteral("") << QByteArray("");
        // SQLite parameter syntax inside a value is stored literally and never taken as a
        // parameter.
        QTest::newRow("parameter marks are plain text")
            << QStringLiteral("?1 ? :a @b $c") << QByteArray("3F31203F203A61204062202463");
        // The NUL and the two letters after it all reach the file: five bytes, not two.
        QTest::newRow("NUL inside")
            << QStringLiteral("ab") + QChar(0) + QStringLiteral("cd") << QByteArray("6162006364");
        // The 2050 copies of ą take one byte each and are cut to kMaxValueLength, which the
        // expected hex shows is 2047.
        QTest::newRow("over-long, cut to 2047 characters")
            << QString(2050, QChar(0x0105)) << QByteArray("B9").repeated(2047);
    }
    void awkwardValuesAreStoredByteForByte() {
        QFETCH(QString, value);
        QFETCH(QByteArray, storedHex);
        const QString table = QStringLiteral("PESEL1");
        createPupilTable(table, pupil(QStringLiteral("Nowak"), QStringLiteral("Jan")));
        RecordList records = pupil(QStringLiteral("Nowak"), QStringLiteral("Jan"));
        records << record(kPupilData, QStringLiteral("UrodzonyMiasto_DATA_COMBOBOX"), value);
        const QStringList original = rows(records);

        // The replace writes three records onto the same table; the caller's list is then checked
        // to be unchanged.
        QVERIFY2(bFunReplaceCertData(m_err, m_path, table, table, records),
                 qPrintable(m_err.text()));
        QCOMPARE(rows(records), original);
        const QString where =
            QStringLiteral(" from `PESEL1` where comp_name = 'UrodzonyMiasto_DATA_COMBOBOX'");
        QCOMPARE(scalarText(QStringLiteral("select typeof(value)") + where),
                 QStringLiteral("text"));
        QCOMPARE(scalarText(QStringLiteral("select hex(value)") + where),
                 QString::fromLatin1(storedHex));

        // Read back as written, and written again unchanged.
        const RecordList loaded = load(table);
        // The load returns the two name records plus the town record, whose value equals the input
        // cut to the value limit, so only the over-long row changes.
        QCOMPARE(loaded.size(), 3);
        QCOMPARE(loaded[2].value, value.left(FieldRecord::kMaxValueLength));
        // Writing the loaded records back must reproduce the same bytes, so reading and writing
        // invert each other exactly for these values.
        QVERIFY2(bFunReplaceCertData(m_err, m_path, table, table, loaded),
                 qPrintable(m_err.text()));
        QCOMPARE(scalarText(QStringLiteral("select hex(value)") + where),
                 QString::fromLatin1(storedHex));
    }

    void saveOntoExistingTableFails() {
        const RecordList first = pupil(QStringLiteral("Nowak"), QStringLiteral("Jan"));
        createPupilTable(QStringLiteral("PESEL1"), first);
        // A plain save never overwrites: on an existing table it fails, reports in m_err, logs
        // under bFunSaveCertData(), and the first pupil loads unchanged.
        QVERIFY(!bFunSaveCertData(m_err, m_path, QStringLiteral("PESEL1"),
                                  pupil(QStringLiteral("Lis"), QStringLiteral("Ewa"))));
        QCOMPARE(m_err.text(), QStringLiteral("Tablica już istnieje: PESEL1"));
        QCOMPARE(lastLoggedFun(), QStringLiteral("bFunSaveCertData()"));
        QCOMPARE(rows(load(QStringLiteral("PESEL1"))), rows(first));
    }

    void overlongTextsAreCut() {
        const QString longId(600, QLatin1Char('i'));
        const QString longName(600, QLatin1Char('n'));
        const QString longValue(3000, QLatin1Char('v'));
        // Our own save cuts id, name and value to the record limits before writing; the length
        // check below shows the stored value as 2047 characters.
        createPupilTable(QStringLiteral("PESEL1"), {record(longId, longName, longValue)});
        // Written by another program: longer than any record field.
        sql(QStringLiteral("insert into `PESEL1` values( '%1', '%2', '%3' )")
                .arg(longId, longName, longValue));

        // The two rows are our cut one and the full-length foreign one, and load cuts the second
        // to the same limits, so both equal the cut texts.
        const RecordList loaded = load(QStringLiteral("PESEL1"));
        QCOMPARE(loaded.size(), 2);
        for (const FieldRecord& r : loaded) {
            QCOMPARE(r.id, longId.left(FieldRecord::kMaxIdLength));
            QCOMPARE(r.compName, longName.left(FieldRecord::kMaxNameLength));
            QCOMPARE(r.value, longValue.left(FieldRecord::kMaxValueLength));
        }
        // What we write ourselves fits the fields of programs that read it into fixed buffers.
        QCOMPARE(scalarText(QStringLiteral("select length(value) from `PESEL1` where rowid = 1")),
                 QStringLiteral("2047"));
    }

    void replaceMovesThePupilInOneStep_data() {
        QTest::addColumn<QString>("oldTable");
        QTest::addColumn<QString>("newTable");
        QTest::addColumn<QStringList>("listed");
        const QString one = QStringLiteral("PESEL1");
        const QString two = QStringLiteral("PESEL2");
        const QString three = QStringLiteral("PESEL3");
        // A recreated table joins the end of the catalogue; the tree sorts by name anyway.
        QTest::newRow("same PESEL")
            << one << one << QStringList{"Kos Ewa|PESEL2", "Nowak Jan|PESEL1"};
        QTest::newRow("new PESEL")
            << one << three << QStringList{"Kos Ewa|PESEL2", "Nowak Jan|PESEL3"};
        // Moving onto PESEL2 replaces Kos Ewa there and removes PESEL1, which leaves one pupil.
        QTest::newRow("onto another pupil's PESEL")
            << one << two << QStringList{"Nowak Jan|PESEL2"};
        // An empty old table turns the replace into a plain add, so both earlier pupils stay.
        QTest::newRow("new pupil")
            << QString() << three
            << QStringList{"Stary Adam|PESEL1", "Kos Ewa|PESEL2", "Nowak Jan|PESEL3"};
    }
    void replaceMovesThePupilInOneStep() {
        QFETCH(QString, oldTable);
        QFETCH(QString, newTable);
        QFETCH(QStringList, listed);
        createPupilTable(QStringLiteral("PESEL1"),
                         pupil(QStringLiteral("Stary"), QStringLiteral("Adam")));
        createPupilTable(QStringLiteral("PESEL2"),
                         pupil(QStringLiteral("Kos"), QStringLiteral("Ewa")));

        const RecordList edited = pupil(QStringLiteral("Nowak"), QStringLiteral("Jan"));
        // The listing comes back in catalogue order, unsorted, which is why each row's expected
        // list shows where the new table landed.
        QVERIFY2(bFunReplaceCertData(m_err, m_path, oldTable, newTable, edited),
                 qPrintable(m_err.text()));
        QCOMPARE(rows(list()), listed);
        QCOMPARE(rows(load(newTable)), rows(edited));
    }

    void failedSaveKeepsThePreviousTables_data() {
        QTest::addColumn<QString>("oldTable");  // empty: a plain save
        QTest::addColumn<QString>("newTable");
        QTest::addColumn<bool>("diskFull");
        const QString one = QStringLiteral("PESEL1");
        const QString two = QStringLiteral("PESEL2");
        QTest::newRow("replace, same PESEL, disk full") << one << one << true;
        QTest::newRow("replace, new PESEL, disk full") << one << two << true;
        QTest::newRow("replace onto a name an index holds") << one << two << false;
        QTest::newRow("save, disk full") << QString() << two << true;
    }
    void failedSaveKeepsThePreviousTables() {
        QFETCH(QString, oldTable);
        QFETCH(QString, newTable);
        QFETCH(bool, diskFull);
        const RecordList previous = pupil(QStringLiteral("Nowak"), QStringLiteral("Jan"));
        createPupilTable(QStringLiteral("PESEL1"), previous);
        // A damaged file: an index of a foreign table carries the name the pupil moves to.
        if (!diskFull) {
            sql(QStringLiteral(
                "create table notatki( tekst TEXT ); create index PESEL2 on notatki( tekst )"));
        }

        RecordList edited = pupil(QStringLiteral("Kowalski"), QStringLiteral("Piotr"));
        // 600 records of 2000 single-byte characters, about 1.2 million bytes, cannot fit in the
        // 64 KiB of growth the limit allows past the file's current size.
        for (int i = 0; i < 600; ++i) {
            edited << record(kMeeting, QStringLiteral("ZMIENNA_Uwagi_DATA_MEMO%1").arg(i),
                             QString(2000, QLatin1Char('x')));
        }
        bool saved = false;
        {
            // The block limits the size cap to the save alone. In the row that is not disk full,
            // no cap applies and the failure comes from the index named PESEL2.
            const FileSizeLimit limit(diskFull ? QFileInfo(m_path).size() + 64 * 1024
                                               : RLIM_INFINITY);
            saved = oldTable.isEmpty()
                        ? bFunSaveCertData(m_err, m_path, newTable, edited)
                        : bFunReplaceCertData(m_err, m_path, oldTable, newTable, edited);
        }
        // Whatever the cause, the save reports an SQLite failure logged under
        // bFunSqlSaveCertData(), PESEL1 loads as it was, and no pupil table PESEL2 exists, so the
        // change is all or nothing.
        QVERIFY(!saved);
        QVERIFY2(m_err.text().startsWith(QStringLiteral("SQLite exception: SQLITE_")),
                 qPrintable(m_err.text()));
        QCOMPARE(lastLoggedFun(), QStringLiteral("bFunSqlSaveCertData()"));
        QCOMPARE(rows(load(QStringLiteral("PESEL1"))), rows(previous));
        QCOMPARE(rows(list()), QStringList{QStringLiteral("Nowak Jan|PESEL1")});
        QVERIFY(!exists(QStringLiteral("PESEL2")));
    }

    void listingSkipsWhatIsNotAPupil() {
        createPupilTable(QStringLiteral("PESEL1"),
                         pupil(QStringLiteral("Adamek"), QStringLiteral("Ola")));
        // Adds foreign objects of every kind: an index, a view, a trigger, an autoincrement table
        // that makes SQLite add sqlite_sequence, a table without a value column, and a pupil-named
        // table without one.
        sql(
            QStringLiteral("create table notatki( tekst TEXT );"
                           "create index notatki_tekst on notatki( tekst );"
                           "create view widok as select * from PESEL1;"
                           "create trigger wyzwalacz after insert on notatki begin select 1; end;"
                           "create table licznik( n integer primary key autoincrement );"
                           "insert into licznik default values;"
                           "create table bez_wartosci( id TEXT, comp_name TEXT );"
                           "create table PESEL9( id TEXT, comp_name TEXT );"));
        createPupilTable(QStringLiteral("PESEL2"),
                         pupil(QStringLiteral("Zając"), QStringLiteral("Piotr")));
        createPupilTable(QStringLiteral("PESEL3"),
                         pupil(QStringLiteral("Zając"), QStringLiteral("Piotr")));

        QStringList tables;
        QVERIFY(bFunGetTableList(m_err, m_path, tables));
        // The table list holds every name in the catalogue in creation order, with indexes, views,
        // triggers and sqlite_sequence included.
        QCOMPARE(tables,
                 (QStringList{"PESEL1", "notatki", "notatki_tekst", "widok", "wyzwalacz", "licznik",
                              "sqlite_sequence", "bez_wartosci", "PESEL9", "PESEL2", "PESEL3"}));

        StudentList students;
        UnreadablePupilList unreadable;
        // The listing still succeeds with one unreadable table, reporting it through unreadable,
        // m_err and the log.
        QVERIFY(bFunGetStudentsList(m_err, m_path, students, &unreadable));
        // One display name, two pupils: both listed, told apart by their tables.
        QCOMPARE(rows(students),
                 (QStringList{"Adamek Ola|PESEL1", "Zając Piotr|PESEL2", "Zając Piotr|PESEL3"}));
        // A table named as a pupil's that cannot be read is reported; foreign ones are not.
        QCOMPARE(unreadable.size(), 1);
        QCOMPARE(unreadable.first().tableName, QStringLiteral("PESEL9"));
        QCOMPARE(unreadable.first().reason, QStringLiteral("CPPSQLITE_ERROR"));
        // The reason is the bare code name, which m_err carries after an SQL exception line.
        QCOMPARE(m_err.text(), QStringLiteral("SQL exception: \nCPPSQLITE_ERROR"));
        QCOMPARE(lastLoggedFun(), QStringLiteral("bFunGetStudentsList"));
    }

    void oddTableNamesNeitherBreakNorInject_data() {
        QTest::addColumn<QString>("table");
        // Each name tries to close the quoted identifier and run a drop of PESEL2. PESEL2 still
        // listing at the end shows that no part of a name ran as SQL.
        QTest::newRow("backquote") << "PESEL9`; drop table `PESEL2";
        QTest::newRow("apostrophe") << "PESEL9'; drop table PESEL2; --";
        QTest::newRow("both") << "PESEL`9'x";
    }
    void oddTableNamesNeitherBreakNorInject() {
        // sql::identifier turns the name into what goes between the backquotes, so the foreign
        // table really gets the odd name.
        QFETCH(QString, table);
        // As a damaged or foreign file would hold it.
        sql(QStringLiteral("create table `%1`( id TEXT, comp_name TEXT, value TEXT );"
                           "insert into `%1` values( 'DANE UCZNIA', 'Nazwisko_DATA_EDIT', 'Obcy' );"
                           "insert into `%1` values( 'DANE UCZNIA', 'Imie_DATA_EDIT', 'Jan' );")
                .arg(sql::identifier(table)));
        createPupilTable(QStringLiteral("PESEL2"),
                         pupil(QStringLiteral("Kos"), QStringLiteral("Ewa")));

        // The foreign table was created first, so it lists before PESEL2, and its name comes back
        // exactly as given.
        QCOMPARE(rows(list()), (QStringList{"Obcy Jan|" + table, "Kos Ewa|PESEL2"}));
        QCOMPARE(load(table).size(), 2);
        // Check, load, replace and delete must each take the name as it is.
        QCOMPARE(iFunCheckIsStudentExists(m_err, m_path, table, false), 1);

        const RecordList edited = pupil(QStringLiteral("Obcy"), QStringLiteral("Adam"));
        QVERIFY2(bFunReplaceCertData(m_err, m_path, table, table, edited),
                 qPrintable(m_err.text()));
        QCOMPARE(rows(load(table)), rows(edited));

        QVERIFY2(bFunDeleteTable(m_err, m_path, table), qPrintable(m_err.text()));
        QCOMPARE(rows(list()), QStringList{QStringLiteral("Kos Ewa|PESEL2")});
    }

    void reportedFailures_data() {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QString>("fileContent");  // null: no file at all
        QTest::addColumn<QString>("message");      // "%1" stands for the path
        QTest::addColumn<QString>("loggedAs");
        const QString missing = QStringLiteral("Plik nie istnieje: \n%1");
        QTest::newRow("check, no file")
            << Operation::Check << QString() << missing << "iFunCheckIsStudentExists";
        QTest::newRow("table list, no file")
            << Operation::TableList << QString() << "Plik nie istnieje: \n:%1"
            << "bFunGetTableList";
        QTest::newRow("listing, no file")
            << Operation::StudentsList << QString() << "Plik nie istnieje: \n:%1"
            << "bFunGetTableList";
        QTest::newRow("load, no file")
            << Operation::Load << QString() << missing << "bFunLoadCertData";
        QTest::newRow("delete, no file")
            << Operation::Delete << QString() << missing << "bFunDeleteTable";
        QTest::newRow("save, no file")
            << Operation::Save << QString() << missing << "bFunSaveCertData()";
        QTest::newRow("replace, no file")
            << Operation::Replace << QString() << missing << "bFunSaveCertData()";
        // This row writes an empty file, which SQLite opens as a database without tables, so the
        // load fails on the missing table rather than on the file.
        QTest::newRow("load, no such pupil") << Operation::Load << ""
                                             << "Tablica nie istnieje: \nPESEL1"
                                             << "bFunLoadCertData";
        // Not an SQLite file at all: the listing must not show it as an empty class.
        const QString damaged = QStringLiteral("to nie jest baza danych, tylko tekst");
        QTest::newRow("listing, damaged file")
            << Operation::StudentsList << damaged << "SQLite exception: \nSQLITE_NOTADB"
            << "bFunSqlGetTableList()";
        // The load reports the same code under its own prefix and logs its name with parentheses.
        QTest::newRow("load, damaged file")
            << Operation::Load << damaged << "SQL exception: \nSQLITE_NOTADB"
            << "bFunLoadCertData()";
    }
    void reportedFailures() {
        QFETCH(Operation, operation);
        QFETCH(QString, fileContent);
        QFETCH(QString, message);
        QFETCH(QString, loggedAs);
        if (!fileContent.isNull()) {
            QFile file(m_path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The QFile closes when the block ends, so the content is on disk before the store
            // opens the file.
            file.write(fileContent.toUtf8());
        }
        const QString table = QStringLiteral("PESEL1");
        QStringList tables;
        StudentList students;
        RecordList records;
        bool ok = true;
        switch (operation) {
            case Operation::Check:
                // The check signals failure by -1 rather than by a boolean.
                ok = iFunCheckIsStudentExists(m_err, m_path, table, false) != -1;
                break;
            case Operation::TableList:
                ok = bFunGetTableList(m_err, m_path, tables);
                break;
            case Operation::StudentsList:
                ok = bFunGetStudentsList(m_err, m_path, students);
                break;
            case Operation::Load:
                ok = bFunLoadCertData(m_err, m_path, table, records);
                break;
            case Operation::Delete:
                ok = bFunDeleteTable(m_err, m_path, table);
                break;
            case Operation::Save:
                ok = bFunSaveCertData(m_err, m_path, table, pupil("A", "B"));
                break;
            case Operation::Replace:
                ok = bFunReplaceCertData(m_err, m_path, table, table, pupil("A", "B"));
                break;
        }
        QVERIFY(!ok);
        // replace changes the fetched message in place, putting this test's path where %1 stands.
        QCOMPARE(m_err.text(), message.replace(QStringLiteral("%1"), m_path));
        QCOMPARE(lastLoggedFun(), loggedAs);
        // A failed call hands back no partly read list or records.
        QVERIFY(students.isEmpty() && records.isEmpty());
    }

    void readsAFileWrittenInWindows1250ByAnotherTool() {
        // This fixture was written elsewhere in Windows-1250, and the listing must turn its bytes
        // into these Polish names.
        m_path = m_env.fixture(QStringLiteral("klasa_cp1250.smrk"));
        QCOMPARE(rows(list()),
                 (QStringList{"Żółć Łukasz|PESEL02270803628", "Gęślą Jaźmina|PESEL03311204561"}));

        const RecordList records = load(QStringLiteral("PESEL02270803628"));
        QCOMPARE(records.size(), 7);
        // Records come back in their stored order, so fixed indexes pick out the town, a memo text
        // and the second memo's name.
        QCOMPARE(records[3].value, QStringLiteral("Kędzierzyn-Koźle"));
        QCOMPARE(records[5].value, QStringLiteral("Zachowanie wzorowe, ćwiczy grę na skrzypcach"));
        QCOMPARE(records[6].compName, QStringLiteral("ZMIENNA_Uwagi_DATA_MEMO02"));

        // Saved back, the bytes are the same Windows-1250 the other tool wrote.
        const QString townHex = QStringLiteral(
            "select hex(value) from `PESEL02270803628` where comp_name = "
            "'UrodzonyMiasto_DATA_COMBOBOX'");
        const QString before = scalarText(townHex);
        // These are the town's bytes as the other tool stored them. After the replace they must be
        // identical, so nothing was converted twice.
        QCOMPARE(before, QStringLiteral("4BEA647A6965727A796E2D4B6F9F6C65"));
        QVERIFY2(bFunReplaceCertData(m_err, m_path, QStringLiteral("PESEL02270803628"),
                                     QStringLiteral("PESEL02270803628"), records),
                 qPrintable(m_err.text()));
        QCOMPARE(scalarText(townHex), before);
    }
};

QTEST_GUILESS_MAIN(TestPupilStore)
#include "tst_pupil_store.moc"
