/*
 * Prepares what a command-line print needs: margins, duplex, switches and paths from the program
 * data. It also builds a loader that reads each pupil's certificate records through the class
 * file's reader.
 */
#include "class_print_setup.h"

#include "class_input.h"
#include "first_margin_preset.h"
#include "print_switches.h"
#include "render/margins.h"
#include "storage/error_stream.h"
#include "storage/paths.h"

QString strFunCommandLinePrintSetup(ClassPrintSetup& setup) {
    MarginPreset first;
    // Without the first margin preset there is nothing to print with, so its message is returned
    // before anything in `setup` is set.
    const QString problem = strFunReadFirstMarginPreset(first);
    if (!problem.isEmpty()) return problem;
    ErrorStream err;
    setup.page1 = marginRectOf(first, 1);
    setup.page2 = marginRectOf(first, 2);
    setup.duplex = DuplexMode::LongEdge;
    setup.duplexEnabled = true;
    setup.switches = switchesFromSettings();
    setup.calibrationPath = strFunGetCalibFilePath(err, false);
    setup.dataDir = strFunGetMainDirPath(err);
    return QString();
}

ClassPupilLoader classInputLoader(ClassInput& input) {
    // The lambda keeps a reference to `input`, so `input` must outlive the returned loader.
    return [&input](const StudentListEntry& pupil, RecordList& records, QString& problem) {
        ErrorStream err;
        if (input.reader().loadCertData(err, pupil.tableName, records)) return true;
        const QString code = input.reader().failureCode();
        // The reader's failure code is preferred when it has one; otherwise the error stream's
        // text explains the failure.
        problem = strFunUnreadablePupilMessage(pupil.tableName, code.isEmpty() ? err.text() : code,
                                               input.path());
        return false;
    };
}
