#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "render/page_drawing.h"
#include "render/print_output.h"
#include "storage/field_record.h"
#include "storage/pupil_store.h"

class FormRegistry;
class QWidget;
struct DocumentType;

// Printing chosen documents of chosen pupils in one run, the same for the main window and for
// `--pdf`: each pupil is loaded, applied to a registry of forms of its own, and every chosen
// document is drawn and planned onto the pupil's print target exactly as one document is
// printed from the window. What cannot be printed is reported and left out; the rest goes on.

// Everything a print takes besides the pupils and documents.
struct ClassPrintSetup {
    PrintSwitches switches;
    MarginRect page1, page2;
    DuplexMode duplex = DuplexMode::LongEdge;
    bool duplexEnabled = true;
    bool rotateSecondPage = false;
    QString calibrationPath;          // the working calibration database
    QString dataDir;                  // the program data directory (pictures of the marks)
    QWidget* dialogParent = nullptr;  // parent of the renderer's message boxes
};

// Where a run stands, after each page.
struct ClassPrintProgress {
    QString pupilName;
    int pupilIndex = 0;    // 0-based among the chosen pupils
    int pupilCount = 0;
    int pagesPrinted = 0;  // in the whole run, this page included
    int pagesPlanned = 0;  // every chosen document of every chosen pupil
};

// Where each pupil's pages go: one sink for all (a printer, one PDF) or one per pupil.
class ClassPrintTarget {
public:
    virtual ~ClassPrintTarget() = default;
    // The sink for this pupil's pages; nullptr when it cannot be had (the reason in `error`),
    // which ends the run.
    virtual PrintSink* beginPupil(const StudentListEntry& pupil, QString& error) = 0;
    // The pupil's pages are done; `complete` is false when the run stopped among them or
    // nothing was printed for the pupil (documents that cannot be drawn are reported, not
    // counted against it). False: what was printed could not be kept (`error`).
    virtual bool endPupil(bool complete, QString& error) = 0;
    // A printer: consecutive documents go to its spooler as one job (see JoinedPrintJob), not
    // one job each. Only a target that keeps one sink for every pupil can join them.
    virtual bool joinsDocuments() const { return false; }
};

// How documents reach one sink: each as its own job (the single document's plan), or joined.
enum class SpoolJobs { PerDocument, Joined };

// Every pupil's pages into one sink the caller owns.
class SingleSinkTarget : public ClassPrintTarget {
public:
    explicit SingleSinkTarget(PrintSink& sink, SpoolJobs jobs = SpoolJobs::PerDocument)
        : m_sink(sink), m_jobs(jobs) {}
    PrintSink* beginPupil(const StudentListEntry&, QString&) override { return &m_sink; }
    bool endPupil(bool, QString&) override { return true; }
    bool joinsDocuments() const override { return m_jobs == SpoolJobs::Joined; }

private:
    PrintSink& m_sink;
    SpoolJobs m_jobs;
};

// Loads a pupil's stored records; false with the message naming the pupil in `problem`.
using ClassPupilLoader =
    std::function<bool(const StudentListEntry& pupil, RecordList& records, QString& problem)>;

struct ClassPrintJob {
    StudentList pupils;                      // in print order
    QList<const DocumentType*> documents;    // in print order
    ClassPupilLoader load;
    std::function<void()> turnOver;          // between the two halves of a manual two-sided sheet
    std::function<void(const ClassPrintProgress&)> progress;  // after every page
    // Asked when a document's pages are done (`progress` has seen each of them): the run stops
    // there, so a two-sided sheet is finished first. A duplex job cut in half is dropped whole
    // by the spooler, and a certificate printed on one side only is wasted anyway.
    std::function<bool()> cancelled;
    std::function<void(const QString&)> leftOut;  // each left-out pupil or document, as it happens
};

struct ClassPrintOutcome {
    int pagesPrinted = 0;
    int pupilsPrinted = 0;     // pupils whose pages were all printed
    bool cancelled = false;
    QStringList leftOut;       // the messages given to `leftOut`, in order
    QString error;             // non-empty: the target failed and the run ended there
    bool failed() const { return !error.isEmpty(); }
};

ClassPrintOutcome runClassPrint(const ClassPrintJob& job, const ClassPrintSetup& setup,
                                ClassPrintTarget& target);

// The chosen documents that cannot be drawn whole (a calibration table missing or empty, a mark
// missing). Neither depends on the pupil, so `forms` may be empty; the renderer reports why.
QList<const DocumentType*> undrawableDocuments(const ClassPrintSetup& setup,
                                               const FormRegistry& forms,
                                               const QList<const DocumentType*>& documents);

// "Nie wydrukowano dokumentu nr N „CAPTION” dla żadnego ucznia."
QString strFunDocumentLeftOutMessage(const DocumentType& type);
