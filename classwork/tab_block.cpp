/*
 * Splits clipboard text into rows of tab-separated cells and joins rows back into such text; the
 * two functions share no state.
 */
#include "tab_block.h"

QList<QStringList> tabBlockRows(const QString& text) {
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (normalised.endsWith(QLatin1Char('\n'))) normalised.chop(1);
    QList<QStringList> rows;
    // A text that is empty after normalising has no rows only if it held no line break at all. For
    // example, "\n" becomes "" but still yields one row with one empty cell, and "a\tb\r\nc\r\n"
    // yields [["a","b"],["c"]].
    if (normalised.isEmpty() && !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return rows;
    for (const QString& line : normalised.split(QLatin1Char('\n')))
        rows << line.split(QLatin1Char('\t'));
    return rows;
}

QString strFunTabBlockText(const QList<QStringList>& rows) {
    QString text;
    for (const QStringList& row : rows) text += row.join(QLatin1Char('\t')) + QLatin1Char('\n');
    return text;
}
