#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Text exchanged with spreadsheets through the clipboard: cells separated by tabs, rows by line
// breaks.

// Rows of cells. CRLF and CR count as line breaks (spreadsheets on Windows copy CRLF) and the
// line break after the last row is not a row of its own. An empty text has no rows.
QList<QStringList> tabBlockRows(const QString& text);

// The rows joined back: tabs between cells, "\n" after every row, as spreadsheets paste it.
QString strFunTabBlockText(const QList<QStringList>& rows);
