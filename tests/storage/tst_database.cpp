/*
 * Exercises the CppSQLite3 wrapper and the cp1250 codec against real database files. Each test
 * opens a fresh file, drives CppSQLite3DB, CppSQLite3Query or CppSQLite3Statement, and compares
 * any thrown CppSQLite3Exception as text through thrownText. Errors are expected as "NAME[code]:
 * message". The wrapper's own checks use code 1000, and SQLite's codes are passed through
 * otherwise. Text crosses into SQLite as Windows-1250 bytes, so the codec tests and the hex()
 * checks pin the stored bytes, not just the text read back.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "storage/cp1250.h"
#include "storage/database.h"
#include "storage/sql_text.h"
#include "support/fresh_paths.h"

// The database layer: its error texts, the reading of finished queries, and the Windows-1250
// conversion at its border.
class TestDatabase : public QObject {
    Q_OBJECT

private:
    // Each test that opens a database takes a new path from next().
    FreshPaths m_files{QStringLiteral("db%1.sqdb")};

    // Runs `action` and returns the text of the exception it throws ("" when none).
    template <typename Action>
    static QString thrownText(Action action) {
        try {
            action();
        } catch (const CppSQLite3Exception& e) {
            return QString::fromUtf8(e.errorMessage());
        }
        return QString();
    }

private slots:
    void codeNames_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        // Codes in SQLite's own name table get their constant names, while 29, 42 and -1 fall
        // outside it and give UNKNOWN_ERROR. The step results 100 and 101 and the wrapper's 1000
        // are still named.
        QTest::newRow("ok") << 0 << "SQLITE_OK";
        QTest::newRow("error") << 1 << "SQLITE_ERROR";
        QTest::newRow("busy") << 5 << "SQLITE_BUSY";
        QTest::newRow("readonly") << 8 << "SQLITE_READONLY";
        QTest::newRow("range") << 25 << "SQLITE_RANGE";
        QTest::newRow("not a database") << 26 << "SQLITE_NOTADB";
        QTest::newRow("past the table") << 29 << "UNKNOWN_ERROR";
        QTest::newRow("42") << 42 << "UNKNOWN_ERROR";
        QTest::newRow("negative") << -1 << "UNKNOWN_ERROR";
        QTest::newRow("row") << 100 << "SQLITE_ROW";
        QTest::newRow("done") << 101 << "SQLITE_DONE";
        QTest::newRow("layer") << 1000 << "CPPSQLITE_ERROR";
    }
    void codeNames() {
        QFETCH(int, code);
        QFETCH(QString, name);
        QCOMPARE(QString::fromLatin1(CppSQLite3Exception::codeName(code)), name);
    }

    void exceptionText() {
        // The message is prefixed with the code's name and the number in brackets; a null message
        // leaves nothing after the colon and space.
        const CppSQLite3Exception engine(1, "near \"x\": syntax error");
        QCOMPARE(QString::fromUtf8(engine.errorMessage()), QStringLiteral("SQLITE_ERROR[1]: near \"x\": syntax error"));
        const CppSQLite3Exception layer(CppSQLite3Exception::kLayerError, nullptr);
        QCOMPARE(QString::fromUtf8(layer.errorMessage()), QStringLiteral("CPPSQLITE_ERROR[1000]: "));

        // Copy assignment must take over both the code and the message of the right-hand side, so
        // the copy of engine ends up reading exactly like layer.
        CppSQLite3Exception copy = engine;
        copy = layer;
        QCOMPARE(copy.errorCode(), 1000);
        QCOMPARE(QString::fromUtf8(copy.errorMessage()), QStringLiteral("CPPSQLITE_ERROR[1000]: "));
    }

    void layerErrors_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("text");
        // Each row's number selects one case of the switch in layerErrors. All but the last hit
        // the wrapper's own checks with code 1000; the last is an SQLite error passed through.
        QTest::newRow("closed connection") << 0 << "CPPSQLITE_ERROR[1000]: Database not open";
        QTest::newRow("scalar without row") << 1 << "CPPSQLITE_ERROR[1000]: Invalid scalar query";
        QTest::newRow("unknown column name") << 2 << "CPPSQLITE_ERROR[1000]: Invalid field name requested";
        QTest::newRow("column names are case-sensitive") << 3
                                                         << "CPPSQLITE_ERROR[1000]: Invalid field name requested";
        QTest::newRow("column index too large") << 4 << "CPPSQLITE_ERROR[1000]: Invalid field index requested";
        QTest::newRow("negative column index") << 5 << "CPPSQLITE_ERROR[1000]: Invalid field index requested";
        QTest::newRow("empty query") << 6 << "CPPSQLITE_ERROR[1000]: Null Virtual Machine pointer";
        QTest::newRow("released query") << 7 << "CPPSQLITE_ERROR[1000]: Null Virtual Machine pointer";
        QTest::newRow("engine error") << 8 << "SQLITE_ERROR[1]: no such table: missing";
    }
    void layerErrors() {
        QFETCH(int, which);
        QFETCH(QString, text);
        CppSQLite3DB db;
        // Case 0 needs a closed connection, so only the other cases open a file. Table t gets one
        // row and table empty none, which case 1 relies on.
        if (which != 0) {
            db.open(m_files.next());
            db.execute(QStringLiteral("create table t( a INTEGER ); create table empty( a INTEGER ); insert into t values( 1 );"));
        }
        const QString thrown = thrownText([&] {
            switch (which) {
                case 0: db.execute(QStringLiteral("select 1")); break;
                case 1: db.scalar(QStringLiteral("select a from empty")); break;
                case 2: db.query(QStringLiteral("select a from t")).columnInt(QStringLiteral("b")); break;
                // Case 3 asks for A though the column is a: lookup by name in a query row is
                // exact, unlike SQL identifiers.
                case 3: db.query(QStringLiteral("select a from t")).columnInt(QStringLiteral("A")); break;
                case 4: db.query(QStringLiteral("select a from t")).columnType(1); break;
                case 5: db.query(QStringLiteral("select a from t")).columnInt(-1); break;
                // A default-constructed query holds no statement, and case 7 releases its
                // statement first; both reach the same null-statement check.
                case 6: CppSQLite3Query().atEnd(); break;
                case 7: {
                    CppSQLite3Query q = db.query(QStringLiteral("select a from t"));
                    q.release();
                    q.advance();
                    break;
                }
                case 8: db.execute(QStringLiteral("delete from missing")); break;
            }
        });
        QCOMPARE(thrown, text);
    }

    void changesAndFinishedQueries() {
        CppSQLite3DB db;
        db.open(m_files.next());
        // execute returns the changed-row count: 0 for a create and for an update that matches
        // nothing.
        QCOMPARE(db.execute(QStringLiteral("create table t( a INTEGER, b TEXT )")), 0);
        QCOMPARE(db.execute(QStringLiteral("update t set a = 1 where b = 'x'")), 0);
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from t")), 0);

        CppSQLite3Query empty = db.query(QStringLiteral("select a, b from t"));
        QVERIFY(empty.atEnd());
        // On a finished query, the accessors given a default return that default instead of
        // throwing, and columnText without one gives a null string.
        QCOMPARE(empty.columnInt(0, 0), 0);
        QCOMPARE(empty.columnInt(QStringLiteral("a"), 7), 7);
        QVERIFY(empty.columnText(QStringLiteral("b")).isNull());
        QCOMPARE(empty.columnTextOr(QStringLiteral("b"), QStringLiteral("-")), QStringLiteral("-"));

        // Two one-row inserts in one text return 1, not 2, so the count is the last statement's
        // rather than a sum. The update then touches both rows, making a 11 and 12.
        QCOMPARE(db.execute(QStringLiteral("insert into t values( 1, 'x' ); insert into t values( 2, NULL );")), 1);
        QCOMPARE(db.execute(QStringLiteral("update t set a = a + 10")), 2);
        // The row with a = 12 is the one inserted with b NULL, so scalar returns its given
        // default, -5.
        QCOMPARE(db.scalar(QStringLiteral("select b from t where a = 12"), -5), -5);
    }

    // A prepared text is one whole statement: a second one would never run and a text cut at a
    // NUL would run short, so both are refused rather than half done.
    void prepareTakesOneWholeStatement_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("text");  // "" when it prepares
        const QString oneOnly =
            QStringLiteral("CPPSQLITE_ERROR[1000]: More than one statement to prepare");
        // A trailing semicolon and whitespace after the one statement are accepted; the empty
        // expected text means prepare threw nothing.
        QTest::newRow("closing semicolon and blanks") << "insert into t values( ? );\n\t "
                                                      << "";
        QTest::newRow("two statements") << "insert into t values( ? ); delete from t" << oneOnly;
        // The NUL is part of the QString, so what follows it counts as a second statement instead
        // of being dropped.
        QTest::newRow("cut at a NUL") << QStringLiteral("insert into t values( ? )") + QChar(0) +
                                             QStringLiteral("; delete from t")
                                      << oneOnly;
        QTest::newRow("nothing to run") << " ; "
                                        << "CPPSQLITE_ERROR[1000]: Empty statement";
        QTest::newRow("engine error") << "insert into missing values( ? )"
                                      << "SQLITE_ERROR[1]: no such table: missing";
    }
    void prepareTakesOneWholeStatement() {
        QFETCH(QString, sql);
        QFETCH(QString, text);
        CppSQLite3DB db;
        db.open(m_files.next());
        db.execute(QStringLiteral("create table t( v TEXT )"));
        QCOMPARE(thrownText([&] { db.prepare(sql); }), text);
        // Prepare alone runs nothing, so even the accepted insert leaves the table empty.
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from t")), 0);
        db.close();  // nothing left open by a refused text
    }

    // One statement serves row after row, also after a row it refused, and counts its changes.
    void preparedStatementRunsRowAfterRow() {
        CppSQLite3DB db;
        db.open(m_files.next());
        db.execute(QStringLiteral("create table t( v TEXT unique )"));
        CppSQLite3Statement insert = db.prepare(QStringLiteral("insert into t values( ? )"));
        CppSQLite3Statement update =
            db.prepare(QStringLiteral("update t set v = v || '+' where v = ?"));
        for (const char* v : {"a", "b"}) {
            insert.bind(1, QString::fromLatin1(v));
            QCOMPARE(insert.execute(), 1);
        }
        insert.bind(1, QStringLiteral("a"));
        // The unique violation surfaces with SQLite's code 19, yet the same statement stays
        // usable: binding c next inserts normally.
        QCOMPARE(thrownText([&] { insert.execute(); }),
                 QStringLiteral("SQLITE_CONSTRAINT[19]: UNIQUE constraint failed: t.v"));
        insert.bind(1, QStringLiteral("c"));
        QCOMPARE(insert.execute(), 1);
        // A one-marker statement has no parameter 2, and SQLite's range code comes straight from
        // bind.
        QCOMPARE(thrownText([&] { insert.bind(2, QStringLiteral("x")); }),
                 QStringLiteral("SQLITE_RANGE[25]: column index out of range"));
        update.bind(1, QStringLiteral("none"));
        QCOMPARE(update.execute(), 0);
        update.bind(1, QStringLiteral("b"));
        QCOMPARE(update.execute(), 1);
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from t where v in ('a', 'b+', 'c')")),
                 3);

        insert.finalize();
        // After finalize the object holds no statement, so execute stops at the wrapper's
        // null-statement check before reaching SQLite.
        QCOMPARE(thrownText([&] { insert.execute(); }),
                 QStringLiteral("CPPSQLITE_ERROR[1000]: Null Virtual Machine pointer"));
        update.finalize();
        db.close();
    }

    // A statement that SQLite has finished starts over when stepped again; the cursor must not.
    void advancePastTheEndStaysAtEnd() {
        CppSQLite3DB db;
        db.open(m_files.next());
        db.execute(QStringLiteral("create table t( a INTEGER ); insert into t values( 1 );"));
        CppSQLite3Query q = db.query(QStringLiteral("select a from t"));
        QVERIFY(!q.atEnd());
        q.advance();
        QVERIFY(q.atEnd());
        // Stepping the finished statement again would restart it and show the row with 1 again,
        // unless the cursor keeps its ended state.
        q.advance();
        QVERIFY(q.atEnd());
    }

    // A reader that fails half-way leaves no statement open: the connection still closes.
    void forEachRowReleasesItsStatement() {
        CppSQLite3DB db;
        db.open(m_files.next());
        db.execute(QStringLiteral("create table t( a INTEGER ); insert into t values( 1 ), ( 2 ), ( 3 );"));
        QList<int> seen;
        db.forEachRow(QStringLiteral("select a from t"),
                      [&seen](const CppSQLite3Query& row) { seen << row.columnInt(0); });
        QCOMPARE(seen, QList<int>({1, 2, 3}));

        seen.clear();
        const QString text = thrownText([&] {
            db.forEachRow(QStringLiteral("select a from t"), [&seen](const CppSQLite3Query& row) {
                seen << row.columnInt(0);
                // Asking for a missing column on the second row throws out of the callback, and
                // the seen list shows the third row is never visited.
                if (seen.size() == 2) row.columnInt(QStringLiteral("missing"));
            });
        });
        QVERIFY(!text.isEmpty());
        QCOMPARE(seen, QList<int>({1, 2}));
        // That close throws nothing shows forEachRow freed its statement even though the callback
        // threw.
        QCOMPARE(thrownText([&] { db.close(); }), QString());
    }

    void movedQueryKeepsItsRow() {
        CppSQLite3DB db;
        db.open(m_files.next());
        db.execute(QStringLiteral("create table t( a INTEGER ); insert into t values( 5 ); insert into t values( 6 );"));
        CppSQLite3Query target = db.query(QStringLiteral("select a from t where a = 6"));
        CppSQLite3Query source = db.query(QStringLiteral("select a from t order by a"));
        // The move hands target source's cursor as it stands, on its first row, 5; advancing then
        // gives 6.
        target = std::move(source);
        QCOMPARE(target.columnInt(0), 5);
        target.advance();
        QCOMPARE(target.columnInt(0), 6);
        // The moved-from query no longer holds a statement, so the connection can close.
        target.release();
        db.close();
        QVERIFY(!db.isOpen());
    }

    void hasTable_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("exists");
        QTest::newRow("table") << "settings" << true;
        QTest::newRow("other letter case") << "SETTINGS" << true;  // SQLite's own rule
        QTest::newRow("missing") << "margin" << false;
        // An index is not a table, even though its name sits in the same catalogue and starts with
        // the table's name.
        QTest::newRow("index") << "settings_by_name" << false;
        QTest::newRow("apostrophe") << "it's" << false;
    }
    void hasTable() {
        QFETCH(QString, name);
        QFETCH(bool, exists);
        CppSQLite3DB db;
        db.open(m_files.next());
        // The table is created under a backquoted name, which must still be found by its plain
        // name.
        db.execute(QStringLiteral("create table `settings`( name TEXT ); create index settings_by_name on settings( name );"));
        QCOMPARE(db.hasTable(name), exists);
    }

    void codecRoundTripsEveryByte() {
        QByteArray bytes;
        // All 256 byte values decode to one character each and encode back to the same bytes, so
        // the codec loses nothing in its byte range.
        for (int b = 0; b < 256; ++b) bytes.append(static_cast<char>(b));
        const QString text = cp1250::toUnicode(bytes);
        QCOMPARE(text.size(), 256);
        QCOMPARE(cp1250::fromUnicode(text), bytes);
        QVERIFY(cp1250::canEncode(text));
        // At least one character here has no Windows-1250 byte, so canEncode is false. fromUnicode
        // writes ? for such a character, as aŋb shows.
        QVERIFY(!cp1250::canEncode(QStringLiteral("€ ok, ñ not")));
        QCOMPARE(cp1250::fromUnicode(QStringLiteral("aŋb")), QByteArray("a?b"));
    }

    // Bytes 1..255 stored by a statement, read back and written again must come out unchanged.
    void databaseRoundTripsEveryByte() {
        QByteArray bytes;
        for (int b = 1; b < 256; ++b) bytes.append(static_cast<char>(b));
        CppSQLite3DB db;
        db.open(m_files.next());
        db.execute(QStringLiteral("create table t( id INTEGER, v TEXT )"));
        // The text goes into the statement between apostrophes, so the apostrophe byte among the
        // bytes must come out of sql::escaped in a form the literal can hold.
        db.execute(QStringLiteral("insert into t values( 1, '") + sql::escaped(cp1250::toUnicode(bytes)) + QStringLiteral("' )"));

        QString read;
        {
            CppSQLite3Query q = db.query(QStringLiteral("select v from t where id = 1"));
            read = q.columnText(QStringLiteral("v"));
        }
        QCOMPARE(read, cp1250::toUnicode(bytes));
        // Row 2 is written from the text read back, so any change made by reading would show as a
        // different hex in the second row.
        db.execute(QStringLiteral("insert into t values( 2, '") + sql::escaped(read) + QStringLiteral("' )"));

        CppSQLite3Query stored = db.query(QStringLiteral("select hex(v) as h from t order by id"));
        // hex() shows the stored bytes themselves; matching the source bytes proves the column
        // holds the Windows-1250 bytes rather than another encoding.
        QCOMPARE(stored.columnText(QStringLiteral("h")), QString::fromLatin1(bytes.toHex().toUpper()));
        stored.advance();
        QCOMPARE(stored.columnText(QStringLiteral("h")), QString::fromLatin1(bytes.toHex().toUpper()));
    }

    void polishTextIsStoredAsWindows1250() {
        CppSQLite3DB db;
        db.open(m_files.next());
        db.execute(QStringLiteral("create table t( v TEXT ); insert into t values( 'Zażółć gęślą jaźń' );"));
        CppSQLite3Query q = db.query(QStringLiteral("select v, hex(v) as h from t"));
        // The literal in the statement text is converted at the border, so the stored bytes are
        // the phrase's Windows-1250 form, and reading v converts them back.
        QCOMPARE(q.columnText(QStringLiteral("h")), QStringLiteral("5A61BFF3B3E62067EA9C6CB9206A619FF1"));
        QCOMPARE(q.columnText(QStringLiteral("v")), QStringLiteral("Zażółć gęślą jaźń"));
    }
};

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
