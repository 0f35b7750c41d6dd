/*
 * Runs the PDF command in a fixed order: choose the documents, open the class file, check the
 * output against it, choose the pupils, read the print setup, then render every chosen pupil and
 * document into a temporary PDF. OutputFile puts that PDF in place only after it proves complete.
 * Checks that need no rendering come first, so a bad option or an unusable target fails before any
 * page is drawn. Pupils or documents that cannot be drawn are reported on stderr and left out. The
 * file is still committed in that case, but the exit code is a failure.
 */
#include "pdf_command.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "storage/pupil_order.h"
#include "class_input.h"
#include "class_print_setup.h"
#include "classwork/class_print.h"
#include "console.h"
#include "console_prompter.h"
#include "forms/document_types.h"
#include "output_file.h"
#include "classwork/pdf_completeness.h"
#include "render/print_output.h"
#include "storage/file_problem.h"
#include "storage/settings_store.h"

namespace {

// Both names are keys of line.values; each value given under one of them names one document or one
// pupil.
const QString kDocumentOption = QStringLiteral("--document");
const QString kPupilOption = QStringLiteral("--pupil");

// Every error path of run ends here: the message and a line feed go to stderr, and the exit code
// is kExitFailure.
int fail(const QString& message) {
    bFunWriteConsole(stderr, message + QLatin1Char('\n'));
    return kExitFailure;
}

// A number 0 to 20, or a caption compared exactly as the tree's dispatch compares it.
const DocumentType* documentNamed(const QString& text) {
    // A text that parses as an integer in range picks by position in documentTypes(), so "3" picks
    // the fourth entry. Anything else, including "-1" or an out-of-range number, falls through to
    // the caption lookup.
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    if (isNumber && number >= 0 && number < documentTypes().size())
        return &documentTypes().at(number);
    return documentTypeForCaption(text);
}

QString chooseDocuments(const QStringList& texts, QList<const DocumentType*>& documents) {
    // Without --document the tree's documents are used in tree order. Given names keep the order
    // they were typed in, repeats included.
    if (texts.isEmpty()) {
        documents = treeDocumentTypes();
        return QString();
    }
    for (const QString& text : texts) {
        const DocumentType* type = documentNamed(text);
        // The first unknown name ends the choice; documents may already hold earlier entries, but
        // run fails and discards them.
        if (!type) return QStringLiteral("Nieznany dokument: ") + text;
        documents << type;
    }
    return QString();
}

bool isUnreadable(const ClassInput& input, const QString& table) {
    const UnreadablePupilList& list = input.unreadable();
    return std::any_of(list.cbegin(), list.cend(),
                       [&table](const UnreadablePupil& pupil) { return pupil.tableName == table; });
}

// A pupil whose table cannot be read has been reported already and is left out here.
QString choosePupils(const ClassInput& input, const QStringList& pesels, StudentList& pupils) {
    // Without --pupil every readable pupil is used, in tree order. With it, the command line's
    // order and repeats are kept.
    if (pesels.isEmpty()) {
        pupils = sortedForTree(input.pupils());
        return QString();
    }
    for (const QString& pesel : pesels) {
        // Tables are named "PESEL" plus the number, so "12345" is looked up as table "PESEL12345".
        const QString table = QStringLiteral("PESEL") + pesel;
        const auto found =
            std::find_if(input.pupils().cbegin(), input.pupils().cend(),
                         [&table](const StudentListEntry& s) { return s.tableName == table; });
        if (found != input.pupils().cend()) {
            pupils << *found;
        } else if (!isUnreadable(input, table)) {
            return QStringLiteral("Nie ma ucznia o numerze PESEL: ") + pesel;
        }
    }
    return QString();
}

// The pupils and documents into the PDF sink. What cannot be drawn is reported as it happens
// and left out; only a failure of the PDF itself stops the run.
ClassPrintOutcome printClass(ClassInput& input, const ClassPrintSetup& setup, PrintSink& sink,
                             const StudentList& pupils,
                             const QList<const DocumentType*>& documents) {
    // load reads each pupil through the opened class file. leftOut prints each skipped pupil or
    // document as it happens, so afterwards run only tests whether print.leftOut is empty.
    ClassPrintJob job;
    job.pupils = pupils;
    job.documents = documents;
    job.load = classInputLoader(input);
    job.leftOut = [](const QString& message) {
        bFunWriteConsole(stderr, message + QLatin1Char('\n'));
    };
    // One sink serves the whole class, so all pages land in the one PDF.
    SingleSinkTarget target(sink);
    return runClassPrint(job, setup, target);
}

}  // namespace

QList<CommandOption> PdfCommand::options() const {
    return {{kDocumentOption, QStringLiteral("NAZWA|NUMER"),
             QStringLiteral("dokument o tej nazwie z drzewa albo o tym numerze")},
            {kPupilOption, QStringLiteral("PESEL"), QStringLiteral("uczeń o tym numerze PESEL")}};
}

QStringList PdfCommand::description() const {
    return {
        QStringLiteral(
            "Drukuje wybrane dokumenty wybranych uczniów do jednego pliku PDF, bez okna"),
        QStringLiteral(
            "programu. Bez --pupil: wszyscy uczniowie w kolejności drzewa; bez --document:"),
        QStringLiteral(
            "jedenaście dokumentów drzewa, w jego kolejności. Oba przełączniki można podać"),
        QStringLiteral(
            "wiele razy. Świadectwo zajmuje dwie strony. Położenie na kartce wyznaczają"),
        QStringLiteral(
            "pierwsze ustawienia wydruku i kalibracja programu; przełączniki \"Wykreskuj"),
        QStringLiteral("puste pola\", \"Wyłącz kropki\" i \"Ogranicz pola tekstowe\" działają jak"),
        QStringLiteral("w programie. Ucznia lub dokumentu, którego nie da się wydrukować, nie ma"),
        QStringLiteral("w pliku PDF: opis mówi, czego brakuje, a kod wyjścia to 1. Plik świadectw"),
        QStringLiteral("jest tylko czytany; WYNIK.pdf nie może być nim ani plikiem specjalnym."),
    };
}

int PdfCommand::run(const CommandLine& line) {
    // Whatever the renderer or the store would show in a window goes to stderr.
    const ConsolePrompter console;

    // Documents are chosen before any file is opened, so an unknown name fails without touching
    // the disk.
    QList<const DocumentType*> documents;
    QString error = chooseDocuments(line.values.value(kDocumentOption), documents);
    if (!error.isEmpty()) return fail(error);

    ClassInput input;
    error = input.open(line.files.at(1));
    if (!error.isEmpty()) return fail(error);
    OutputFile output;
    // files.at(1) is the class file and files.at(0) the PDF. The class file is passed as an input,
    // so the PDF can be neither that file nor a link to it.
    error = output.check(line.files.at(0), {input.path()});
    if (!error.isEmpty()) return fail(error);

    // Unreadable pupils are reported once here; they stay out of the PDF and make the final exit
    // code 1.
    if (!input.unreadable().isEmpty()) bFunWriteConsole(stderr, input.unreadableReport());
    StudentList pupils;
    error = choosePupils(input, line.values.value(kPupilOption), pupils);
    if (!error.isEmpty()) return fail(error);
    // Also reached when every PESEL given belongs to an unreadable table.
    if (pupils.isEmpty()) return fail(QStringLiteral("Brak uczniów w pliku: ") + input.path());

    ClassPrintSetup setup;
    error = strFunCommandLinePrintSetup(setup);
    if (!error.isEmpty()) return fail(error);

    // The temporary file is created only after every check has passed, so a failed check leaves
    // nothing on disk.
    error = output.create();
    if (!error.isEmpty()) return fail(error);
    ClassPrintOutcome print;
    {
        // The sink lives in its own scope: leaving the scope destroys the sink and finishes the
        // PDF before it is checked or committed.
        const std::unique_ptr<PrintSink> sink = makePdfSink(output.temporaryPath());
        print = printClass(input, setup, *sink, pupils, documents);
        if (print.failed()) {
            error = QStringLiteral("Błąd zapisu pliku PDF.\n\n") + print.error;
            // On a full disk, the system's out-of-space reason for the target replaces the
            // renderer's message.
            if (bFunDiskFull(output.temporaryPath()))
                error = strFunCannotWriteMessage(output.targetPath(),
                                                 strFunSystemErrorReason(ENOSPC));
            // Returning without commit() lets OutputFile's destructor remove the temporary file.
            return fail(error);
        }
    }  // the PDF is complete once its sink is gone
    // If every pupil and document was left out, the file is refused rather than committed with no
    // pages.
    if (print.pagesPrinted == 0) {
        return fail(strFunCannotWriteMessage(output.targetPath(),
                                             QStringLiteral("Nie wydrukowano żadnej strony")));
    }
    // The finished file is checked on disk; any reason returned stops the commit.
    const QString incomplete = strFunIncompletePdfReason(output.temporaryPath());
    if (!incomplete.isEmpty())
        return fail(strFunCannotWriteMessage(output.targetPath(), incomplete));
    error = output.commit();
    if (!error.isEmpty()) return fail(error);

    // The commit comes first and the failure after it, so the pages that did print are kept even
    // though the exit code is 1.
    if (!print.leftOut.isEmpty() || !input.unreadable().isEmpty()) {
        return fail(QStringLiteral("Plik ") + output.targetPath() +
                    QStringLiteral(" nie zawiera uczniów ani dokumentów wymienionych wyżej."));
    }
    return kExitSuccess;
}
