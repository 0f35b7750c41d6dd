/*
 * Runs the pre-print checks over one class file for `--check`. It opens the file, checks the
 * installation, loads the calibration and the pupils, prints one line per finding, and lists the
 * pupils that could not be read. The order matters because the findings depend on both the
 * calibration and the loaded pupils.
 */
#include "check_command.h"

#include "class_input.h"
#include "classwork/class_pupils.h"
#include "classwork/preprint_checks.h"
#include "console.h"
#include "print_switches.h"
#include "storage/error_stream.h"
#include "storage/install_check.h"
#include "storage/paths.h"

namespace {

// Every early exit goes through here: the Polish message goes to stderr and the run ends with the
// failure code.
int fail(const QString& message) {
    bFunWriteConsole(stderr, message + QLatin1Char('\n'));
    return kExitFailure;
}

}  // namespace

QStringList CheckCommand::description() const {
    return {QStringLiteral("Sprawdza klasę przed drukiem, jak „Sprawdź przed drukiem” w menu "
                           "Świadectwa: numer PESEL,"),
            QStringLiteral("puste pola wymagane, teksty szersze niż pole na wydruku, świadectwa "
                           "z wyróżnieniem"),
            QStringLiteral("i powtórzone numery świadectw. Każde znalezisko w osobnym wierszu:"),
            QStringLiteral("„uczeń — dokument — pole: opis”. Kod 1, gdy coś znaleziono.")};
}

int CheckCommand::run(const CommandLine& line) {
    ClassInput input;
    // `first()` has an element because parsing accepts only as many files as `fileNames()` lists,
    // and this command lists one.
    const QString problem = input.open(line.files.first());
    if (!problem.isEmpty()) return fail(problem);

    ErrorStream err;
    if (!bFunCheckFilesDir(err))
        return fail(QStringLiteral("Błąd podczas próby sprawdzenia wymaganych plików / "
                                   "katalogów.\n\n") +
                    err.text());
    PreprintCalibration calibration;
    // The dots switch comes from the saved settings, so widths are measured against the same table
    // a print would use now.
    if (!bFunLoadPreprintCalibration(err, strFunGetCalibFilePath(err, false),
                                     switchesFromSettings().printWithoutDots, calibration))
        return fail(QStringLiteral("Błąd podczas próby wczytania danych kalibracji.\n\n") +
                    err.text());

    ClassPupils pupils;
    // Only a failure of the load as a whole stops the run; single pupils that cannot be read land
    // in `pupils.unreadable` instead.
    if (!bFunLoadClassPupils(err, input.reader(), pupils)) return fail(err.text());

    QString report;
    const QList<PreprintFinding> findings = preprintFindings(pupils, calibration);
    for (const PreprintFinding& finding : findings) report += strFunFindingLine(finding) + '\n';
    // The whole report goes out in one write, and it is empty when nothing was found. A failed
    // write is a failure even with no findings.
    if (!bFunWriteConsole(stdout, report)) return kExitFailure;

    int status = findings.isEmpty() ? kExitSuccess : kExitFailure;
    // Unreadable pupils were never checked, so they turn a clean result into a failure; they are
    // listed on stderr after the findings.
    if (!pupils.unreadable.isEmpty()) {
        for (const UnreadablePupil& pupil : pupils.unreadable)
            bFunWriteConsole(stderr, strFunUnreadablePupilMessage(pupil.tableName, pupil.reason,
                                                                 input.path()) +
                                         QLatin1Char('\n'));
        status = kExitFailure;
    }
    return status;
}
