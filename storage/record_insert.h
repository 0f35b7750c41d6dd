#pragma once

#include <QString>

#include "database.h"

// Adds (id, comp_name, value) rows to a table of a pupil's shape through one statement compiled
// for the whole list, which is what makes saving a pupil cheap. The texts are stored as given:
// cutting them to a record's limits is the caller's choice.
class RecordInsert {
public:
    // `db` must outlive this object.
    RecordInsert(CppSQLite3DB& db, const QString& table);

    // SQLite's change count: 0 when the engine refused the row without an error. The statement
    // is compiled at the first row, so an empty list touches nothing, as row-by-row texts did.
    int add(const QString& id, const QString& compName, const QString& value);

    // Finalises the statement ahead of a commit or close; the destructor does it otherwise.
    void finish() { m_insert.finalize(); }

private:
    CppSQLite3DB& m_db;
    QString m_table;
    CppSQLite3Statement m_insert;
    bool m_prepared = false;
};
