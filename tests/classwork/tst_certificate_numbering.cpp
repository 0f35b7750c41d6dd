/*
 * Tests certificate numbering in two stages. strFunPlanNumbering takes the class pupils and a
 * request (start, format, overwrite). It returns a problem text, which is empty on success, and
 * fills the steps, each giving a table and its new number. bFunApplyNumbering writes those steps
 * into a store file. It returns false if any pupil fails and lists that pupil in `failed`, while
 * the other pupils are still saved. The tests also check that numbering changes only the number
 * fields and keeps the record order.
 */
#include <QTest>

#include "class_fixture.h"
#include "classwork/certificate_numbering.h"
#include "storage/database.h"
#include "storage/error_stream.h"
#include "storage/pupil_store.h"
#include "support/test_environment.h"

namespace {

// Three pupils in tree order; the second may already have a number.
ClassPupils threePupils(const QString& secondNumber) {
    // The first and third pupils have no number. The second pupil's number comes from the data
    // row.
    ClassPupils pupils;
    pupils.pupils << PupilFixture(QStringLiteral("Adamska"), QStringLiteral("08230512340"), "")
                         .build()
                  << PupilFixture(QStringLiteral("Bąk"), QStringLiteral("08230512357"),
                                  secondNumber)
                         .build()
                  << PupilFixture(QStringLiteral("Cichy"), QStringLiteral("99123100010"), "")
                         .build();
    return pupils;
}

// "(none)" tells a missing record apart from one with an empty value.
QString numberIn(const RecordList& records, const QString& id, const QString& component) {
    for (const FieldRecord& r : records) {
        if (r.id == id && r.compName == component) return r.value;
    }
    return QStringLiteral("(none)");
}

}  // namespace

// Numbering certificates: who gets which number, what is refused, and what is written.
class CertificateNumberingTest : public QObject {
    Q_OBJECT

private slots:
    void plan_data() {
        QTest::addColumn<QString>("secondNumber");  // the second pupil's number before
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<QStringList>("numbered");  // "table=number", in order
        QTest::addColumn<QString>("problemStart");

        // {n} is replaced by a running count from `start`, so 12, 13 and 14 follow tree order.
        QTest::newRow("all new, in tree order")
            << "" << 12 << "{n}/2026" << false
            << QStringList{"PESEL08230512340=12/2026", "PESEL08230512357=13/2026",
                           "PESEL99123100010=14/2026"}
            << "";
        // The numbered second pupil is left out and the count continues without a gap: 1, then 2.
        QTest::newRow("a pupil with a number is skipped")
            << "7" << 1 << "{n}" << false
            << QStringList{"PESEL08230512340=1", "PESEL99123100010=2"} << "";
        QTest::newRow("overwrite renumbers everyone")
            << "7" << 1 << "{n}" << true
            << QStringList{"PESEL08230512340=1", "PESEL08230512357=2", "PESEL99123100010=3"}
            << "";
        // The first pupil gets 1/2026, and the third would get 2/2026, which the second already
        // holds. The whole plan is refused.
        QTest::newRow("a kept number would be given again")
            << "2/2026" << 1 << "{n}/2026" << false << QStringList()
            << "Numer „2/2026” ma już uczeń Bąk Anna, więc nadanie go uczniowi Cichy Anna";
        // The kept " 1 " is compared after trimming, so it clashes with the 1 given to the first
        // pupil.
        QTest::newRow("a kept number with blanks around it counts too")
            << " 1 " << 1 << "{n}" << false << QStringList() << "Numer „1” ma już uczeń Bąk Anna";
        QTest::newRow("format without {n}") << "" << 1 << "2026" << false << QStringList()
                                            << "Format numeru musi zawierać {n}";
        QTest::newRow("character the file cannot hold")
            << "" << 1 << "{n}→" << false << QStringList()
            << "Format numeru zawiera znak, którego plik świadectw nie przechowa: „→”";
        // "1" plus 48 x's makes 49 characters, and the message starts with that number.
        QTest::newRow("number longer than the field")
            << "" << 1 << "{n}" + QString(48, QLatin1Char('x')) << false << QStringList()
            << "Numer „1xxx";
        // The tag check below replaces the class with one fixture pupil holding the default
        // 1/2026, so there is nothing to number and no problem is reported.
        QTest::newRow("everyone has one: nothing to do")
            << "" << 1 << "{n}" << false << QStringList() << "";
    }

    void plan() {
        QFETCH(QString, secondNumber);
        QFETCH(int, start);
        QFETCH(QString, format);
        QFETCH(bool, overwrite);
        QFETCH(QStringList, numbered);
        QFETCH(QString, problemStart);
        ClassPupils pupils = threePupils(secondNumber);
        if (QByteArray(QTest::currentDataTag()).startsWith("everyone")) {
            pupils.pupils = {PupilFixture(QStringLiteral("Dudek")).build()};
        }
        QList<NumberingStep> steps;
        const QString problem =
            strFunPlanNumbering(pupils, NumberingRequest{start, format, overwrite}, steps);
        // Only the start of the message is pinned; the rest is printed if the check fails.
        QVERIFY2(problemStart.isEmpty() ? problem.isEmpty() : problem.startsWith(problemStart),
                 qPrintable(problem));
        QStringList planned;
        for (const NumberingStep& s : steps) planned << s.table + "=" + s.newNumber;
        // When a problem is reported, no steps may be returned.
        QCOMPARE(planned, problem.isEmpty() ? numbered : QStringList());
    }

    void numbersAreWrittenAndEverythingElseStays() {
        TestEnvironment env;
        const QString path = env.dataHome() + QStringLiteral("/klasa.smrk");
        ClassPupils pupils = threePupils(QStringLiteral("7"));
        // Something of every kind the pupil has: a certificate and a foreign document.
        PupilFixture filled(QStringLiteral("Adamska"), QStringLiteral("08230512340"), "");
        // A filled certificate gives apply records it must leave alone.
        filled.fillCertificate(QStringLiteral("TFKlasa4a"), QStringLiteral("dobry"));
        pupils.pupils[0] = filled.build();
        ErrorStream err;
        QVERIFY(iFunCheckIsStudentExists(err, path, QStringLiteral("PESEL"), true) == 0);
        for (const ClassPupil& p : pupils.pupils) {
            // Each pupil's records are written under its own table name.
            QVERIFY2(bFunReplaceCertData(err, path, QString(), p.entry.tableName, p.records),
                     qPrintable(err.text()));
        }
        // The store's copy as written, with the certificate's copied number still empty.
        RecordList before;
        QVERIFY(bFunLoadCertData(err, path, QStringLiteral("PESEL08230512340"), before));

        QList<NumberingStep> steps;
        // Start 5 with format {n}/A: the first pupil gets 5/A, the second keeps 7 and is skipped,
        // and the third gets 6/A.
        QVERIFY(strFunPlanNumbering(pupils, NumberingRequest{5, QStringLiteral("{n}/A"), false},
                                    steps)
                    .isEmpty());
        // A pupil whose table cannot be written (a view stands in its place): the others are saved
        // and it is named.
        {
            // The third pupil's table is replaced by a view, so writing its number fails while the
            // other pupils' writes can still succeed.
            CppSQLite3DB db;
            db.open(path);
            db.execute("DROP TABLE `PESEL99123100010`");
            db.execute("CREATE VIEW `PESEL99123100010` AS SELECT 1");
            db.close();
        }
        QStringList failed;
        // A failure is reported as the display name followed by ": " and the reason.
        QVERIFY(!bFunApplyNumbering(path, pupils, steps, failed));
        QCOMPARE(failed.size(), 1);
        QVERIFY2(failed.first().startsWith(QStringLiteral("Cichy Anna: ")), qPrintable(failed.first()));

        RecordList after;
        QVERIFY(bFunLoadCertData(err, path, QStringLiteral("PESEL08230512340"), after));
        const QString data = QStringLiteral("DANE UCZNIA");
        const QString cert = QStringLiteral("SWIADECTWO UKONCZENIA KLASY 4a SZKOLY PODST. MEN-I/3a/2");
        QCOMPARE(numberIn(after, data, QStringLiteral("NrDziennika_DATA_EDIT")), QStringLiteral("5/A"));
        // Every certificate prints the pupil's number, so each carries it once saved.
        QCOMPARE(numberIn(after, cert, QStringLiteral("ZMIENNA_SwiadectwoNr_STR1_DATA_EDIT")),
                 QStringLiteral("5/A"));
        // The comparison goes by position, so apply must keep both the number of records and their
        // order.
        QCOMPARE(after.size(), before.size());
        for (int i = 0; i < before.size(); ++i) {
            const FieldRecord& b = before.at(i);
            if (b.compName == QLatin1String("NrDziennika_DATA_EDIT") ||
                b.compName == QLatin1String("ZMIENNA_SwiadectwoNr_STR1_DATA_EDIT"))
                continue;
            QCOMPARE(after.at(i).id, b.id);
            QCOMPARE(after.at(i).compName, b.compName);
            QCOMPARE(after.at(i).value, b.value);
        }

        // The skipped pupil keeps its number.
        RecordList skipped;
        QVERIFY(bFunLoadCertData(err, path, QStringLiteral("PESEL08230512357"), skipped));
        QCOMPARE(numberIn(skipped, data, QStringLiteral("NrDziennika_DATA_EDIT")), QStringLiteral("7"));
    }
};

QTEST_MAIN(CertificateNumberingTest)
#include "tst_certificate_numbering.moc"
