/*
 * Runs "Drukuj dla całej klasy". The class print dialog picks pupils, documents and a destination;
 * every chosen document is then tested for drawability, and the job goes to a printer, one PDF, or
 * one PDF per pupil. Each destination copies a ClassPrintSetup built from the window's switches
 * and paths, builds a ClassPrintJob whose loader reads each pupil from the working file, and picks
 * a print target. It then runs runClassPrint under a progress window and ends with one summary
 * message.
 */
#include "class_print_command.h"

#include <QCoreApplication>
#include <QDir>
#include <QTreeWidget>

#include <optional>

#include "class_print_dialog.h"
#include "class_print_progress.h"
#include "classwork/class_print.h"
#include "classwork/class_print_files.h"
#include "document_output.h"
#include "forms/document_types.h"
#include "forms/form_registry.h"
#include "forms/prompter.h"
#include "main_window.h"
#include "render/print_dialog.h"
#include "storage/file_problem.h"
#include "storage/paths.h"
#include "storage/pupil_order.h"

namespace {

const QString kCaption = QStringLiteral("Drukuj dla całej klasy");

void tell(QWidget* parent, const QString& text, PromptIcon icon) {
    prompter().message(parent, text, kCaption, icon, PromptButtons::Ok);
}

// The print switches, calibration path and data folder are read once per command and copied into
// each destination's setup.
ClassPrintSetup setupFromWindow(TFGlowna& window) {
    ErrorStream& err = window.state().err;
    ClassPrintSetup setup;
    setup.switches = printSwitchesOf(window);
    setup.calibrationPath = strFunGetCalibFilePath(err, false);
    setup.dataDir = strFunGetMainDirPath(err);
    setup.dialogParent = &window;
    return setup;
}

// The pupils as stored in the working database: every editing window's OK has saved there.
ClassPupilLoader workingDatabaseLoader(TFGlowna& window) {
    const QString path = strFunGetTmpFilePath(window.state().err);
    // The path is captured by value, and the loader is called once for each pupil; a failed read
    // returns false with a message naming the pupil and the read error.
    return [path](const StudentListEntry& pupil, RecordList& records, QString& problem) {
        // Each pupil gets a fresh ErrorStream, so the message carries only that pupil's error.
        ErrorStream err;
        if (bFunLoadCertData(err, path, pupil.tableName, records)) return true;
        problem = QStringLiteral("Nie wydrukowano ucznia %1: nie można odczytać jego danych.\n%2")
                      .arg(pupil.displayName, err.text());
        return false;
    };
}

ClassPrintJob jobFor(TFGlowna& window, const ClassPrintChoice& choice) {
    ClassPrintJob job;
    job.pupils = choice.pupils;
    job.documents = choice.documents;
    job.load = workingDatabaseLoader(window);
    return job;
}

// The run under the progress window. Events are let through after every page, so the window
// paints, "Przerwij" can be clicked, and the rest of the program stays blocked by its modality.
ClassPrintOutcome runWithProgress(TFGlowna& window, ClassPrintJob job, ClassPrintSetup setup,
                                  ClassPrintTarget& target, bool turnSheetsByHand) {
    // The job's callbacks hold this stack window by reference; the job is taken by value and ends
    // with this call, so they cannot outlive it.
    TFPostepDruku progress(&window);
    progress.show();
    // Lets the progress window paint before the first page is drawn.
    QCoreApplication::processEvents();
    job.progress = [&progress](const ClassPrintProgress& now) {
        progress.showProgress(now);
        QCoreApplication::processEvents();
    };
    job.cancelled = [&progress] { return progress.stopRequested(); };
    // Only printer runs pass true, which adds the prompt to turn the sheets over; PDF runs never
    // ask.
    if (turnSheetsByHand) {
        job.turnOver = [&progress] {
            prompter().message(&progress, strFunTurnOverPromptText(), QStringLiteral("Druk"),
                               PromptIcon::None, PromptButtons::Ok);
        };
    }
    // Messages raised during the run get the progress window as parent, so they appear above it.
    setup.dialogParent = &progress;
    const ClassPrintOutcome outcome = runClassPrint(job, setup, target);
    progress.hide();
    return outcome;
}

void showSummary(TFGlowna& window, const ClassPrintOutcome& outcome, int pupilCount,
                 const QString& where) {
    // For example, 24 pages for 12 of 13 pupils gives "Wydrukowano stron: 24 (uczniów: 12 z 13)."
    QString text = QStringLiteral("Wydrukowano stron: %1 (uczniów: %2 z %3).")
                       .arg(outcome.pagesPrinted)
                       .arg(outcome.pupilsPrinted)
                       .arg(pupilCount);
    // The destination is named only when a page was actually produced.
    if (!where.isEmpty() && outcome.pagesPrinted > 0) text += QLatin1Char('\n') + where;
    // The notes stack in this order: "Przerwano." first, the left-out list appended, and a failure
    // heading outermost; the icon rises from Information to Warning to Error.
    if (outcome.cancelled) text = QStringLiteral("Przerwano.\n") + text;
    if (!outcome.leftOut.isEmpty())
        text += QStringLiteral("\n\nPominięto:\n") + outcome.leftOut.join(QLatin1Char('\n'));
    PromptIcon icon = PromptIcon::Information;
    if (!outcome.leftOut.isEmpty()) icon = PromptIcon::Warning;
    if (outcome.failed()) {
        text = QStringLiteral("Drukowanie zostało przerwane przez błąd.\n\n") + outcome.error +
               QStringLiteral("\n\n") + text;
        icon = PromptIcon::Error;
    }
    tell(&window, text, icon);
}

// Through the print dialog: its printer, preset, duplex and manual two-sided choices, or its
// own PDF entry.
void printToPrinter(TFGlowna& window, const ClassPrintChoice& choice, const ClassPrintSetup& base) {
    auto* dialog = window.programWindow<TFDrukuj>();
    if (!dialog) return;
    std::optional<ClassPrintOutcome> outcome;
    QString where;
    // The callback runs inside dialog->exec when the user confirms; outcome and where are captured
    // by reference and read once exec returns.
    dialog->setPrintJob([&](const PrintChoices& chosen) {
        ClassPrintSetup setup = base;
        setup.page1 = chosen.page1;
        setup.page2 = chosen.page2;
        setup.duplex = chosen.target.duplex;
        setup.duplexEnabled = chosen.duplexEnabled;
        setup.rotateSecondPage = chosen.rotateSecondPage;
        if (chosen.toFile) {
            ClassPdfFile file(chosen.target.pdfPath);
            outcome = runWithProgress(window, jobFor(window, choice), setup, file, false);
            QString error;
            // finish gets true only when at least one page was printed without an error; an error
            // from finish replaces the run's error in the summary.
            if (!file.finish(outcome->pagesPrinted > 0 && !outcome->failed(), error))
                outcome->error = error;
            where = chosen.target.pdfPath;
        } else {
            const std::unique_ptr<PrintSink> sink = dialog->makeSink(chosen.target);
            // The whole class goes through this one sink, with SpoolJobs::Joined.
            SingleSinkTarget target(*sink, SpoolJobs::Joined);
            outcome = runWithProgress(window, jobFor(window, choice), setup, target, true);
        }
        return true;
    });
    dialog->exec();
    // Cleared because the job refers by reference to this function's locals.
    dialog->setPrintJob(nullptr);
    // outcome stays empty when the dialog ended without running the job, and then no summary is
    // shown.
    if (outcome) showSummary(window, *outcome, choice.pupils.size(), where);
}

ClassPrintSetup pdfSetup(const ClassPrintSetup& base, const ClassPrintChoice& choice) {
    ClassPrintSetup setup = base;
    setup.page1 = choice.page1;
    setup.page2 = choice.page2;
    // Both sides of a certificate one after the other, page 2 upright, as `--pdf` writes them.
    setup.duplex = DuplexMode::LongEdge;
    setup.duplexEnabled = true;
    return setup;
}

void printToOnePdf(TFGlowna& window, const ClassPrintChoice& choice, const ClassPrintSetup& base) {
    QString path;
    if (!bFunChoosePdfFile(&window, kCaption, path)) return;
    // The path is tested before anything is drawn, so an unwritable file costs no run.
    const QString problem = strFunWriteProblem(path);
    if (!problem.isEmpty()) {
        tell(&window, strFunCannotWriteMessage(path, problem), PromptIcon::Error);
        return;
    }
    ClassPdfFile file(path);
    ClassPrintOutcome outcome =
        runWithProgress(window, jobFor(window, choice), pdfSetup(base, choice), file, false);
    QString error;
    if (!file.finish(outcome.pagesPrinted > 0 && !outcome.failed(), error)) outcome.error = error;
    showSummary(window, outcome, choice.pupils.size(), QStringLiteral("Plik: ") + path);
}

void printToPupilPdfs(TFGlowna& window, const ClassPrintChoice& choice,
                      const ClassPrintSetup& base) {
    FileDialogRequest request;
    request.title = QStringLiteral("Folder na pliki PDF uczniów");
    const QString folder = prompter().folderName(&window, request);
    if (folder.isEmpty()) return;
    PupilPdfFiles files(folder, choice.pupils);
    const QString problem = files.writeProblem();
    if (!problem.isEmpty()) {
        tell(&window, problem, PromptIcon::Error);
        return;
    }
    // Asked once for all of them: thirty questions would be answered without reading.
    const QStringList existing = files.existingFiles();
    if (!existing.isEmpty()) {
        QStringList names;
        // Names are shown relative to the chosen folder.
        for (const QString& path : existing) names << QDir(folder).relativeFilePath(path);
        const PromptAnswer answer = prompter().message(
            &window,
            QStringLiteral("W wybranym folderze są już pliki o tych nazwach (%1):\n%2\n\n"
                           "Czy chcesz je zastąpić ?")
                .arg(existing.size())
                .arg(names.join(QLatin1Char('\n'))),
            QStringLiteral("Zapisz"), PromptIcon::Question, PromptButtons::YesNoDefaultNo);
        // Any answer but Yes cancels the whole run.
        if (answer != PromptAnswer::Yes) return;
    }
    const ClassPrintOutcome outcome =
        runWithProgress(window, jobFor(window, choice), pdfSetup(base, choice), files, false);
    // This counts files written, not pupils, so it can be lower when pupils are left out or the
    // run stops.
    showSummary(window, outcome, choice.pupils.size(),
                QStringLiteral("Zapisano plików PDF: %1 w folderze: %2")
                    .arg(files.writtenFiles().size())
                    .arg(folder));
}

const DocumentType* selectedDocument(const TFGlowna& window) {
    return documentTypeForCaption(window.strFunGetSelectedText(false));
}

}  // namespace

void vFunPrintClass(TFGlowna& window) {
    // Pupils go to the dialog in tree order.
    const StudentList pupils = sortedForTree(window.studentList());
    if (pupils.isEmpty()) {
        tell(&window, QStringLiteral("Brak uczniów do wydrukowania."), PromptIcon::Information);
        return;
    }
    // selectedDocument looks the type up by the caption of the main window's selected item.
    TFDrukKlasy dialog(pupils, selectedDocument(window), &window);
    if (dialog.exec() != QDialog::Accepted) return;
    const ClassPrintChoice choice = dialog.choice();

    const ClassPrintSetup setup = setupFromWindow(window);
    // The calibration and the marks are the same for every pupil: a document that cannot be
    // drawn now could be drawn for nobody, and a class set with a document missing is of no use.
    const FormRegistry blank;
    // The test uses a default-constructed FormRegistry, without any pupil's data.
    const QList<const DocumentType*> undrawable =
        undrawableDocuments(setup, blank, choice.documents);
    if (!undrawable.isEmpty()) {
        QStringList captions;
        for (const DocumentType* type : undrawable) captions << QStringLiteral("„%1”").arg(type->caption);
        tell(&window,
             QStringLiteral("Nic nie zostało wydrukowane: tych dokumentów nie da się wydrukować:\n") +
                 captions.join(QLatin1Char('\n')),
             PromptIcon::Error);
        return;
    }

    switch (choice.destination) {
        case ClassPrintDestination::Printer:
            printToPrinter(window, choice, setup);
            return;
        case ClassPrintDestination::OnePdf:
            printToOnePdf(window, choice, setup);
            return;
        case ClassPrintDestination::PdfPerPupil:
            printToPupilPdfs(window, choice, setup);
            return;
    }
}
