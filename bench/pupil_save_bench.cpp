// The whole-pupil save (bFunReplaceCertData, what OK in a pupil's window runs) beside a prepared
// bulk insert of the same rows in one transaction.

#include <QFile>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "bench_world.h"
#include "storage/error_stream.h"
#include "storage/pupil_store.h"

namespace {

// Everything one save benchmark needs, prepared once outside the timed loop: the copied file, the
// first pupil's table, and that pupil's records as read back from the copy.
struct SaveCase {
    QString path;  // a copy of the 30-pupil class the iterations write into
    QString table;
    RecordList records;
};

// QFile::copy does not overwrite an existing file, so any earlier copy is removed first. The pupil
// list and the first pupil's records are then read from the fresh copy. A failed read, or a class
// with no pupils, ends the run through benchFail.
SaveCase saveCase(const QString& copyName) {
    BenchWorld& world = BenchWorld::instance();
    SaveCase c;
    c.path = world.scratch(copyName);
    QFile::remove(c.path);
    QFile::copy(world.classFile(30), c.path);
    ErrorStream err;
    StudentList pupils;
    if (!bFunGetStudentsList(err, c.path, pupils) || pupils.isEmpty()) benchFail(err.text());
    c.table = pupils.first().tableName;
    if (!bFunLoadCertData(err, c.path, c.table, c.records)) benchFail(err.text());
    return c;
}

void PupilSave(benchmark::State& state) {
    // Every iteration writes the same records into the same table, so each pass replaces identical
    // content and the timings stay comparable.
    const SaveCase c = saveCase(QStringLiteral("save.smrk"));
    for (auto _ : state) {
        ErrorStream err;
        if (!bFunReplaceCertData(err, c.path, c.table, c.table, c.records)) benchFail(err.text());
    }
    // Both benchmarks write the same records, so this row count lets the two be compared per row.
    state.counters["rows"] = double(c.records.size());
}
BENCHMARK(PupilSave)->UseRealTime()->Unit(benchmark::kMillisecond);

// Both codes count as success: exec and prepare return SQLITE_OK, while stepping a finished insert
// returns SQLITE_DONE. Any other code stops the benchmark with the connection's error message.
void check(int code, sqlite3* db) {
    if (code != SQLITE_OK && code != SQLITE_DONE)
        benchFail(QString::fromUtf8(sqlite3_errmsg(db)));
}

// The least a save must do: open the file, replace the table in one transaction with a
// prepared insert bound row by row, and close it.
void PupilSaveBaseline(benchmark::State& state) {
    // This uses its own scratch copy, so its writes never touch the file PupilSave times.
    const SaveCase c = saveCase(QStringLiteral("save-baseline.smrk"));
    const QByteArray path = QFile::encodeName(c.path);
    // Backticks quote the table name as an identifier, so the SQL parses even with spaces in the
    // name.
    const QByteArray table = "`" + c.table.toLatin1() + "`";
    for (auto _ : state) {
        sqlite3* db = nullptr;
        check(sqlite3_open(path.constData(), &db), db);
        // A single transaction wraps the drop, the create and every insert, so the changes are
        // committed once instead of once per row.
        check(sqlite3_exec(db, "begin transaction", nullptr, nullptr, nullptr), db);
        check(sqlite3_exec(db, ("drop table if exists " + table).constData(), nullptr, nullptr,
                           nullptr),
              db);
        check(sqlite3_exec(db,
                           ("create table " + table + "( id TEXT, comp_name TEXT, value TEXT )")
                               .constData(),
                           nullptr, nullptr, nullptr),
              db);
        // The insert is prepared once per iteration and reused for every row, so parsing it is no
        // part of the per-row cost.
        sqlite3_stmt* insert = nullptr;
        check(sqlite3_prepare_v2(db,
                                 ("insert into " + table + " values( ?, ?, ? )").constData(), -1,
                                 &insert, nullptr),
              db);
        for (const FieldRecord& record : c.records) {
            // SQLITE_TRANSIENT makes SQLite copy the bound bytes, so these arrays may go out of
            // scope after the step.
            const QByteArray texts[3] = {record.id.toUtf8(), record.compName.toUtf8(),
                                         record.value.toUtf8()};
            for (int i = 0; i < 3; ++i)
                sqlite3_bind_text(insert, i + 1, texts[i].constData(), int(texts[i].size()),
                                  SQLITE_TRANSIENT);
            check(sqlite3_step(insert), db);
            // Resetting returns the statement to its start; the next row's binds then replace this
            // row's values.
            sqlite3_reset(insert);
        }
        // The statement is finalized before commit and close, so no prepared statement is left
        // open on the connection.
        sqlite3_finalize(insert);
        check(sqlite3_exec(db, "commit transaction", nullptr, nullptr, nullptr), db);
        sqlite3_close(db);
    }
    state.counters["rows"] = double(c.records.size());
}
BENCHMARK(PupilSaveBaseline)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
