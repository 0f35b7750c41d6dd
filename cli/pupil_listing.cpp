/*
 * Prints the pupils in tree order to stdout, one per line as display name, tab, table name, and
 * reports a failed write on stderr.
 */
#include "pupil_listing.h"

#include <cerrno>

#include "storage/pupil_order.h"
#include "console.h"

bool bFunPrintPupilListing(const StudentList& pupils) {
    QString listing;
    for (const StudentListEntry& pupil : sortedForTree(pupils))
        listing += pupil.displayName + QLatin1Char('\t') + pupil.tableName + QLatin1Char('\n');
    if (bFunWriteConsole(stdout, listing)) return true;
    // errno is saved before the second write, which could change it.
    const int writeError = errno;
    bFunWriteConsole(stderr, QStringLiteral("Nie można wypisać listy uczniów: ") +
                                 strFunConsoleErrorReason(writeError) + QLatin1Char('\n'));
    return false;
}
