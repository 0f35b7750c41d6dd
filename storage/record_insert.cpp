/*
 * Keeps one insert statement for the table, compiled at the first add, then rebinds its three
 * parameters for each row and returns the engine's change count.
 */
#include "record_insert.h"

#include "sql_text.h"

RecordInsert::RecordInsert(CppSQLite3DB& db, const QString& table) : m_db(db), m_table(table) {}

int RecordInsert::add(const QString& id, const QString& compName, const QString& value) {
    if (!m_prepared) {
        m_insert = m_db.prepare(QStringLiteral("insert into ") + sql::quotedTable(m_table) +
                                QStringLiteral("( id, comp_name, value ) values( ?, ?, ? )"));
        m_prepared = true;
    }
    m_insert.bind(1, id);
    m_insert.bind(2, compName);
    m_insert.bind(3, value);
    return m_insert.execute();
}
