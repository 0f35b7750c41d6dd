/*
 * Builds the benchmarks' shared world once per process: a test environment with a bench scratch
 * folder, a scripted prompter in place of dialogs, and class files of any size. The first class
 * request runs the tests' Python script to write a .srk class, imports it into a .smrk file, and
 * caches that path under 30. Other sizes copy those 30 pupils' records round-robin under new table
 * names into one file, cached by pupil count. Any failure in setup ends the process through
 * benchFail.
 */
#include "bench_world.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <cstdio>
#include <cstdlib>

#include "exchange/srk_import.h"
#include "storage/error_stream.h"
#include "storage/install_check.h"
#include "storage/pupil_store.h"
#include "storage/settings_store.h"
#include "support/scripted_prompter.h"
#include "support/test_environment.h"

void benchFail(const QString& message) {
    std::fprintf(stderr, "semrik_bench: %s\n", qPrintable(message));
    std::exit(1);
}

BenchWorld& BenchWorld::instance() {
    // A function-local static, built at the first call and destroyed after main returns.
    static BenchWorld world;
    return world;
}

BenchWorld::BenchWorld()
    : m_environment(std::make_unique<TestEnvironment>()),
      m_prompts(std::make_unique<ScriptedPrompter>()) {
    ErrorStream err;
    if (!bFunCheckFilesDir(err)) benchFail(QStringLiteral("no program data folder: ") + err.text());
    // A first start announces the new file format once; every start measured here is a later one.
    if (!bFunSqlSettingWriteValue(err, QStringLiteral("import_alert"), 0)) benchFail(err.text());
    // Creates the bench folder itself, the scratch path with no file name, where class files and
    // PDFs are written.
    QDir().mkpath(scratch(QString()));
}

BenchWorld::~BenchWorld() = default;

QString BenchWorld::scratch(const QString& name) const {
    return m_environment->dataHome() + QStringLiteral("/bench/") + name;
}

QString BenchWorld::unexpectedDialogs() const {
    // The prompter's report is returned only while it is not finished.
    return m_prompts->finished() ? QString() : m_prompts->report();
}

QString BenchWorld::importedClass() {
    const QString srk = scratch(QStringLiteral("klasa.srk"));
    const QString smrk = scratch(QStringLiteral("klasa30.smrk"));
    QProcess script;
    // A run taking more than 60 seconds, or a non-zero exit code, stops the benchmark with the
    // script's stderr.
    script.start(QStringLiteral("python3"),
                 {QStringLiteral(SEMRIK_CLASS_SCRIPT), srk, QStringLiteral("--clean")});
    if (!script.waitForFinished(60000) || script.exitCode() != 0)
        benchFail(QStringLiteral("make_srk_class.py failed: ") +
                  QString::fromLocal8Bit(script.readAllStandardError()));
    ErrorStream err;
    QFile(smrk).open(QIODevice::WriteOnly);  // the import writes into an existing file
    if (!bFunImportSrkInto(err, srk, smrk)) benchFail(QStringLiteral("import: ") + err.text());
    return smrk;
}

QString BenchWorld::classFile(int pupils) {
    if (m_classes.contains(pupils)) return m_classes.value(pupils);
    // Every size derives from the imported 30-pupil class, so that class is imported first, and
    // only once.
    if (!m_classes.contains(30)) m_classes.insert(30, importedClass());
    if (pupils == 30) return m_classes.value(30);

    const QString source = m_classes.value(30);
    const QString target = scratch(QStringLiteral("klasa%1.smrk").arg(pupils));
    ErrorStream err;
    StudentList thirty;
    // The copy below indexes modulo 30, so the source must list exactly 30 pupils.
    if (!bFunGetStudentsList(err, source, thirty) || thirty.size() != 30)
        benchFail(QStringLiteral("the imported class does not list 30 pupils: ") + err.text());
    // Removed so the target holds only the pupils written now.
    QFile::remove(target);
    // For 80 pupils, pupils 0 to 29 are written twice and 0 to 19 a third time, under tables
    // PESEL90000000000 to PESEL90000000079.
    for (int i = 0; i < pupils; ++i) {
        RecordList records;
        if (!bFunLoadCertData(err, source, thirty.at(i % 30).tableName, records))
            benchFail(err.text());
        // Another table name is another pupil to the program; the texts may repeat.
        const QString table = QStringLiteral("PESEL9%1").arg(i, 10, 10, QLatin1Char('0'));
        // The existence check runs once, before the first save into the freshly removed target;
        // only a negative result counts as failure.
        if (i == 0 && iFunCheckIsStudentExists(err, target, table, true) < 0) benchFail(err.text());
        if (!bFunSaveCertData(err, target, table, records)) benchFail(err.text());
    }
    m_classes.insert(pupils, target);
    return target;
}
