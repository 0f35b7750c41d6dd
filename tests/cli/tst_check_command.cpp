/*
 * Runs the built program with --check on a class file written through the storage functions. It
 * judges the exit status, standard output, standard error and the file's bytes afterwards. Each
 * row changes one thing: a valid or mistyped PESEL for the second pupil, an extra table that
 * cannot be read, or a path to no file. Findings go to standard output and an unreadable table to
 * standard error, each with exit status 1. Bytes read before the run must match those after it
 * whenever the file can be opened.
 */
#include <QTest>

#include "classwork/class_fixture.h"
#include "storage/database.h"
#include "storage/error_stream.h"
#include "storage/pupil_store.h"
#include "support/headless_process.h"
#include "support/test_environment.h"

namespace {

const QString kMissing = QStringLiteral("(missing)");

// A class file of the pupils, written as the window writes them.
QString writeClass(const TestEnvironment& env, const QList<ClassPupil>& pupils) {
    const QString path = env.dataHome() + QStringLiteral("/klasa.smrk");
    ErrorStream err;
    iFunCheckIsStudentExists(err, path, QStringLiteral("PESEL"), true);
    for (const ClassPupil& p : pupils) {
        if (!bFunReplaceCertData(err, path, QString(), p.entry.tableName, p.records))
            qWarning("%s", qPrintable(err.text()));
    }
    return path;
}

ClassPupil filledPupil(const QString& surname, const QString& pesel) {
    // The register number is the surname's first letter, so the two pupils never share a
    // certificate number and no duplicate finding appears.
    PupilFixture pupil(surname, pesel, surname.left(1));
    pupil.fillCertificate(QStringLiteral("TFKlasa4a"), QStringLiteral("dobry"));
    return pupil.build();
}

}  // namespace

// `semrik --check PLIK.smrk` as the user runs it: its lines, its exit status, and that the
// file is only read.
class CheckCommandTest : public QObject {
    Q_OBJECT

private slots:
    void check_data() {
        QTest::addColumn<QString>("wrongPesel");  // the second pupil's PESEL; kMissing: no file
        QTest::addColumn<bool>("unreadableTable");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("errStart");

        // The first ten digits of 08230512449, weighted 1,3,7,9 repeating, sum to 121, so the
        // check digit is 9. 08230512448 differs only in that digit and fails.
        QTest::newRow("clean class") << "08230512449" << false << 0 << "" << "";
        QTest::newRow("a mistyped PESEL")
            << "08230512448" << false << 1
            << "Bąk Anna — dane ucznia — numer PESEL: cyfra kontrolna numeru PESEL się nie "
               "zgadza: numer jest błędnie wpisany\n"
            << "";
        QTest::newRow("a table that cannot be read") << "08230512449" << true << 1 << ""
                                                     << "Nie można odczytać ucznia z tabeli PESEL1";
        QTest::newRow("no such file") << kMissing << false << 1 << "" << "Plik";
    }

    void check() {
        QFETCH(QString, wrongPesel);
        QFETCH(bool, unreadableTable);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, errStart);
        TestEnvironment env;
        ClassPupil second = filledPupil(QStringLiteral("Bąk"), wrongPesel);
        QString path = writeClass(env, {filledPupil(QStringLiteral("Adamska"),
                                                    QStringLiteral("08230512340")),
                                        second});
        if (unreadableTable) {
            CppSQLite3DB db;
            db.open(path);
            // The table has a pupil-style name but no value column, so the loader reports it as
            // unreadable.
            db.execute("CREATE TABLE `PESEL1` (id TEXT, comp_name TEXT)");
            db.close();
        }
        // The class is still written first; only the path handed to the command changes.
        if (wrongPesel == kMissing) path = env.dataHome() + QStringLiteral("/brak.smrk");
        const QByteArray before = [&] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();

        const HeadlessRun run =
            runHeadless(QStringLiteral(SEMRIK_EXECUTABLE), {QStringLiteral("--check"), path});
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.out, out);
        QVERIFY2(errStart.isEmpty() ? run.err.isEmpty() : run.err.startsWith(errStart),
                 qPrintable(run.err));
        QFile after(path);
        // A missing file cannot be opened, so the byte comparison is skipped for that row.
        if (after.open(QIODevice::ReadOnly)) QCOMPARE(after.readAll(), before);
    }
};

QTEST_MAIN(CheckCommandTest)
#include "tst_check_command.moc"
