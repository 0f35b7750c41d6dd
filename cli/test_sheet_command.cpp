/*
 * Writes the two-page print test sheet as a PDF, through the same OutputFile steps as the PDF
 * command. The steps run in order: check the target, read the first margin preset, create the
 * temporary file, render, check completeness, commit. Any return before commit leaves the target
 * as it was.
 */
#include "test_sheet_command.h"

#include <cerrno>
#include <memory>

#include "console.h"
#include "first_margin_preset.h"
#include "output_file.h"
#include "classwork/pdf_completeness.h"
#include "render/margins.h"
#include "render/print_output.h"
#include "render/test_sheet.h"
#include "storage/error_stream.h"
#include "storage/file_problem.h"

namespace {

// Every failure goes through here: the message and a line feed go to stderr, and the exit code is
// kExitFailure.
int fail(const QString& message) {
    bFunWriteConsole(stderr, message + QLatin1Char('\n'));
    return kExitFailure;
}

}  // namespace

QStringList TestSheetCommand::description() const {
    return {
        QStringLiteral("Zapisuje do pliku PDF arkusz testowy ustawień wydruku: dwie strony"),
        QStringLiteral("z krzyżykami i podziałką milimetrową, opisanymi odległością od lewej"),
        QStringLiteral("i górnej krawędzi kartki A4. Położenie i opisy wyznaczają pierwsze"),
        QStringLiteral("ustawienia wydruku, jak w --pdf. Wydruk arkusza na zwykłym papierze"),
        QStringLiteral("i pomiar linijką pokazują, o ile poprawić X1, Y1, X2 i Y2."),
    };
}

int TestSheetCommand::run(const CommandLine& line) {
    OutputFile output;
    // The sheet reads no input file, so only the target itself is checked.
    QString error = output.check(line.files.at(0), {});
    if (!error.isEmpty()) return fail(error);

    MarginPreset preset;
    error = strFunReadFirstMarginPreset(preset);
    if (!error.isEmpty()) return fail(error);

    PrintRequest request;
    // Each page takes its margin rectangle from the preset's position of that number, and
    // testSheetPages draws its marks against those same rectangles.
    request.page1 = marginRectOf(preset, 1);
    request.page2 = marginRectOf(preset, 2);
    request.pages = testSheetPages(request.page1, request.page2);
    request.pageCount = 2;
    // Both sides in one job, side 2 upright, as --pdf writes a certificate.
    request.duplex = DuplexMode::LongEdge;
    request.duplexEnabled = true;

    error = output.create();
    if (!error.isEmpty()) return fail(error);
    {
        ErrorStream err;
        // The sink is destroyed at the end of this scope, which completes the PDF before it is
        // checked.
        const std::unique_ptr<PrintSink> sink = makePdfSink(output.temporaryPath());
        if (!printDocument(*sink, request, {}, err)) {
            // On a full disk, the out-of-space reason replaces whatever err collected.
            if (bFunDiskFull(output.temporaryPath()))
                return fail(strFunCannotWriteMessage(output.targetPath(),
                                                     strFunSystemErrorReason(ENOSPC)));
            return fail(QStringLiteral("Błąd zapisu pliku PDF.\n\n") + err.text());
        }
    }  // the PDF is complete once its sink is gone
    const QString incomplete = strFunIncompletePdfReason(output.temporaryPath());
    if (!incomplete.isEmpty())
        return fail(strFunCannotWriteMessage(output.targetPath(), incomplete));
    // Only here does the sheet replace the target; the earlier returns leave the temporary file to
    // be removed.
    error = output.commit();
    if (!error.isEmpty()) return fail(error);
    return kExitSuccess;
}
