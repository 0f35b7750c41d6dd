/*
 * Checks the loader that turns one class file into pupils, each with its entry and records, plus
 * the tables it could not read. The same fixture is loaded both by path and through an open
 * ClassFileReader, and both results must agree. A two-column table added to the file must land in
 * the unreadable list while the two real pupils still load. A missing file must fail with a
 * message.
 */
#include <QFile>
#include <QTest>

#include "classwork/class_pupils.h"
#include "storage/database.h"
#include "support/test_environment.h"

// The class as the class-wide work sees it: tree order, every pupil's records, and a table that
// cannot be read named instead of hidden.
class ClassPupilsTest : public QObject {
    Q_OBJECT

private slots:
    void pupilsComeInTreeOrderWithTheirRecordsByPathAndReader() {
        TestEnvironment env;
        const QString path = env.fixture(QStringLiteral("klasa_cp1250.smrk"));

        ErrorStream err;
        ClassPupils byPath;
        QVERIFY(bFunLoadClassPupils(err, path, byPath));
        ClassFileReader reader;
        // The reader must be opened before it is handed to the loader; 1000 is passed through as
        // given.
        QVERIFY(reader.open(err, path, 1000));
        ClassPupils byReader;
        QVERIFY(bFunLoadClassPupils(err, reader, byReader));

        // Both loads are held to the same expectations, so the path form and the reader form
        // cannot drift apart.
        for (const ClassPupils* loaded : {&byPath, &byReader}) {
            QCOMPARE(loaded->pupils.size(), 2);
            QCOMPARE(loaded->pupils.at(0).entry.displayName, QStringLiteral("Gęślą Jaźmina"));
            QCOMPARE(loaded->pupils.at(1).entry.tableName, QStringLiteral("PESEL02270803628"));
            QVERIFY(!loaded->pupils.at(0).records.isEmpty());
            QVERIFY(loaded->unreadable.isEmpty());
        }
    }

    void aTableShapedLikeAPupilsButUnreadableIsNamed() {
        TestEnvironment env;
        const QString path = env.fixture(QStringLiteral("klasa_cp1250.smrk"));
        {
            CppSQLite3DB db;
            db.open(path);
            // The new table has a pupil-style name but no value column, so the loader reports it
            // instead of skipping it.
            db.execute("CREATE TABLE `PESEL99999999999` (id TEXT, comp_name TEXT)");
            db.close();
        }
        ErrorStream err;
        ClassPupils loaded;
        QVERIFY(bFunLoadClassPupils(err, path, loaded));
        QCOMPARE(loaded.pupils.size(), 2);
        QCOMPARE(loaded.unreadable.size(), 1);
        QCOMPARE(loaded.unreadable.at(0).tableName, QStringLiteral("PESEL99999999999"));
    }

    void aMissingFileIsAFailure() {
        TestEnvironment env;
        ErrorStream err;
        ClassPupils loaded;
        QVERIFY(!bFunLoadClassPupils(err, env.dataHome() + QStringLiteral("/brak.smrk"), loaded));
        QVERIFY(!err.text().isEmpty());
    }
};

QTEST_GUILESS_MAIN(ClassPupilsTest)
#include "tst_class_pupils.moc"
