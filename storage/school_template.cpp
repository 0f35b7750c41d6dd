/*
 * Writes and reads a template table of (id, comp_name, value) rows in a file that must already
 * exist. The write replaces the table inside one transaction: it drops the table, creates it
 * again, inserts each record through RecordInsert and commits. A refused row or an engine error
 * rolls the transaction back. The read returns every row of the table, returns an empty list when
 * the table is absent, and clears the list on an error, so callers never get a partial template.
 */
#include "school_template.h"

#include <QFileInfo>

#include "database.h"
#include "record_insert.h"
#include "sql_text.h"
#include "store_failure.h"

namespace {

// Function names passed with each report so the log shows where the message came from; the
// engine-error path uses kWriteSqlFun, the other write failures kWriteFun.
const char* const kWriteFun = "bFunSqlTemplateWriteData()";
const char* const kWriteSqlFun = "bFunSqlWriteTemplateData()";
const char* const kReadFun = "bFunSqlTemplateReadData()";

// The row as a statement text, for the message when the row is refused.
QString insertStatement(const QString& table, const FieldRecord& stored) {
    // Built only for the failure message and never executed; each value goes through sql::escaped
    // so the shown text reads as a valid statement.
    return QStringLiteral("insert into ") + sql::quotedTable(table) +
           QStringLiteral("( `id`, `comp_name`, `value` ) values( '") + sql::escaped(stored.id) +
           QStringLiteral("', '") + sql::escaped(stored.compName) + QStringLiteral("', '") +
           sql::escaped(stored.value) + QStringLiteral("')");
}

}  // namespace

bool bFunSqlTemplateWriteData(ErrorStream& err, QString path, QString table,
                              const RecordList& records) {
    // A missing path or a directory is refused here, before the engine opens anything.
    if (!QFileInfo(path).isFile())
        return store::missingFile(err, "Plik nie istnieje.\n\n", path, kWriteFun);
    CppSQLite3DB db;
    try {
        db.open(path);
        // The drop joins the transaction: until the commit the previous template stays, so a
        // write that fails half-way leaves it as it was.
        db.execute(QStringLiteral("begin transaction;"));
        // A failed drop gets its own message naming the table instead of the engine's text, and
        // the transaction is rolled back first.
        try {
            if (db.hasTable(table)) db.execute(QStringLiteral("drop table ") + sql::quotedTable(table));
        } catch (const CppSQLite3Exception&) {
            store::rollbackAndClose(db);
            store::report(err,
                          QStringLiteral("Błąd podczas próby kasowania tablicy \"") + table +
                              QLatin1Char('"'),
                          kWriteFun);
            return false;
        }
        db.execute(QStringLiteral("create table ") + sql::quotedTable(table) +
                   QStringLiteral("( id TEXT, comp_name TEXT, value TEXT )"));
        RecordInsert insert(db, table);
        for (const FieldRecord& record : records) {
            // Cut as the pupil store writes them; the caller's record stays as it was.
            const FieldRecord stored = FieldRecord::make(record.id, record.compName, record.value);
            // A change count of 0 means the engine refused the row without throwing, so this case
            // is checked here rather than in the catch below.
            if (insert.add(stored.id, stored.compName, stored.value) == 0) {
                // The statement is finalised before the rollback and close, as RecordInsert
                // expects ahead of either.
                insert.finish();
                store::rollbackAndClose(db);
                store::report(
                    err, QStringLiteral("Błąd zapisu danych.\n\n") + insertStatement(table, stored),
                    kWriteFun);
                return false;
            }
        }
        insert.finish();
        db.execute(QStringLiteral("commit transaction;"));
        db.close();
        return true;
    } catch (const CppSQLite3Exception& e) {
        store::rollbackAndClose(db);
        store::reportSqlError(err, "SqlException\n", e, kWriteSqlFun);
        return false;
    }
}

bool bFunSqlTemplateReadData(ErrorStream& err, QString path, QString table, RecordList& records) {
    // Cleared first, so a missing file or a missing table leaves the caller with an empty list.
    records.clear();
    if (!QFileInfo(path).isFile())
        return store::missingFile(err, "Plik nie istnieje.\n", path, kReadFun);
    CppSQLite3DB db;
    try {
        db.open(path);
        // An absent table is not an error: the read succeeds with no records.
        if (db.hasTable(table)) {
            db.forEachRow(QStringLiteral("select * from ") + sql::quotedTable(table),
                          [&records](const CppSQLite3Query& row) {
                              records.append(FieldRecord::make(
                                  row.columnTextOr(QStringLiteral("id"), QStringLiteral("")),
                                  row.columnTextOr(QStringLiteral("comp_name"), QStringLiteral("")),
                                  row.columnTextOr(QStringLiteral("value"), QStringLiteral(""))));
                          });
        }
        db.close();
        return true;
    } catch (const CppSQLite3Exception& e) {
        store::closeQuietly(db);
        // Removes any rows appended before the error.
        records.clear();
        store::reportSqlError(err, "SqlException\n", e, kReadFun);
        return false;
    }
}
