/*
 * Checks the order of pupils for the tree. pupilSortKey turns a display name into a byte key, with
 * ASCII letters upper-cased and Polish letters folded to their base letter. sortedForTree orders a
 * StudentList by that key and keeps store order among equal keys.
 */
#include <QTest>

#include "storage/pupil_order.h"

class PupilOrderTest : public QObject {
    Q_OBJECT

private slots:
    void sortKeyFoldsCaseAndPolishLetters_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("key");

        QTest::newRow("Ż and ą") << "Żuraw A" << QByteArray("ZURAW A");
        QTest::newRow("every Polish letter")
            << "ąĄćĆęĘłŁńŃśŚóÓżŻźŹ" << QByteArray("AACCEELLNNSSOOZZZZ");
        // Letters outside the folded set keep their own byte and case: É stays as it is, and ü is
        // not upper-cased.
        QTest::newRow("other letters stay") << "Éva ü" << QByteArray("\xC9VA \xFC");
    }

    void sortKeyFoldsCaseAndPolishLetters() {
        QFETCH(QString, name);
        QFETCH(QByteArray, key);
        QCOMPARE(pupilSortKey(name), key);
    }

    void pupilsSortByKey_data() {
        QTest::addColumn<QStringList>("stored");  // display names in store order
        QTest::addColumn<QStringList>("shown");

        QTest::newRow("Ż sorts as Z") << QStringList{"Żuraw A", "Zając B", "Adamek E"}
                                      << QStringList{"Adamek E", "Zając B", "Żuraw A"};
        QTest::newRow("Ł sorts as L")
            << QStringList{"Maj E", "Łoś B", "Lis A"} << QStringList{"Lis A", "Łoś B", "Maj E"};
        // Bytes above 'Z' (é is 0xE9) come after every plain letter; lower-case a-z never do.
        QTest::newRow("unfolded letters last") << QStringList{"émile A", "zenon B", "Zenon A"}
                                               << QStringList{"Zenon A", "zenon B", "émile A"};
    }

    void pupilsSortByKey() {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, shown);
        StudentList students;
        // Each table name is built from its display name, so the check below catches any entry
        // whose two halves the sort separated.
        for (const QString& name : stored) students.append({name, "PESEL" + name});

        QStringList seen;
        for (const StudentListEntry& entry : sortedForTree(students)) {
            QCOMPARE(entry.tableName, "PESEL" + entry.displayName);
            seen << entry.displayName;
        }
        // In the last row, Zenon A and zenon B both fold to ZENON and are ordered by their last
        // letter, while émile's key starts with byte 0xE9 and sorts after them.
        QCOMPARE(seen, shown);
    }

    void equalKeysKeepTheirStoreOrder() {
        // "Łoś B", "Los B" and "LOS B" share one key; so do the two "Nowak Jan".
        const StudentList students{{"Łoś B", "PESEL1"}, {"Nowak Jan", "PESEL2"},
                                   {"Los B", "PESEL3"}, {"Nowak Jan", "PESEL4"},
                                   {"LOS B", "PESEL5"}, {"Adam A", "PESEL6"}};
        QStringList tables;
        for (const StudentListEntry& entry : sortedForTree(students)) tables << entry.tableName;
        // The keys ADAM A, LOS B and NOWAK JAN sort in that order, and inside each key the tables
        // keep their place in the input.
        QCOMPARE(tables, (QStringList{"PESEL6", "PESEL1", "PESEL3", "PESEL5", "PESEL2", "PESEL4"}));
    }
};

QTEST_APPLESS_MAIN(PupilOrderTest)
#include "tst_pupil_order.moc"
