#include "class_print.h"

#include <QHash>
#include <QSet>

#include <memory>

#include "forms/document_types.h"
#include "forms/form_registry.h"
#include "joined_print_job.h"
#include "render/calibration.h"
#include "render/page_renderer.h"

namespace {

RenderResult renderForPrint(const ClassPrintSetup& setup, const FormRegistry& forms,
                            const DocumentType& type,
                            const CalibrationList* calibration = nullptr) {
    ErrorStream err;
    RenderRequest render;
    render.form = forms.forModel(type.formName);
    render.type = type.number;
    render.print = true;
    render.pages = type.pages;
    render.switches = setup.switches;
    render.calibrationPath = setup.calibrationPath;
    render.calibration = calibration;
    render.dataDir = setup.dataDir;
    render.dialogParent = setup.dialogParent;
    return renderDocumentPages(err, render);
}

// Passes every call on and tells the run after each finished page, so a window can paint and
// take a click on its stop button between pages.
class PageCountingSink : public PrintSink {
public:
    PageCountingSink(PrintSink& inner, std::function<void()> afterPage)
        : m_inner(inner), m_afterPage(std::move(afterPage)) {}

    bool startJob(const QString& jobName) override { return m_inner.startJob(jobName); }
    bool startPage() override { return m_inner.startPage(); }
    void drawPage(const PagePicture& page, const MarginRect& margins) override {
        m_inner.drawPage(page, margins);
    }
    void endPage() override {
        m_inner.endPage();
        m_afterPage();
    }
    void endJob() override { m_inner.endJob(); }
    void abortJob() override { m_inner.abortJob(); }
    int lastErrorCode() const override { return m_inner.lastErrorCode(); }

private:
    PrintSink& m_inner;
    std::function<void()> m_afterPage;
};

class ClassPrintRun {
public:
    ClassPrintRun(const ClassPrintJob& job, const ClassPrintSetup& setup, ClassPrintTarget& target)
        : m_job(job), m_setup(setup), m_target(target) {
        int pagesPerPupil = 0;
        for (const DocumentType* type : job.documents) pagesPerPupil += type->pages;
        m_progress.pupilCount = static_cast<int>(job.pupils.size());
        m_progress.pagesPlanned = pagesPerPupil * m_progress.pupilCount;
    }

    ClassPrintOutcome run() {
        for (int index = 0; index < m_job.pupils.size() && !m_out.cancelled && !m_out.failed();
             ++index)
            printPupil(index, m_job.pupils.at(index));
        sendJoinedJob();
        return m_out;
    }

private:
    void leftOut(const QString& message) {
        m_out.leftOut << message;
        if (m_job.leftOut) m_job.leftOut(message);
    }

    bool cancelRequested() const { return m_job.cancelled && m_job.cancelled(); }

    void printPupil(int index, const StudentListEntry& pupil) {
        RecordList records;
        QString problem;
        if (!m_job.load(pupil, records, problem)) {
            leftOut(problem);
            return;
        }
        // Applying a pupil sets every form anew, so one registry serves the whole run.
        m_forms.applyPupil(records, pupil.tableName);

        m_progress.pupilName = pupil.displayName;
        m_progress.pupilIndex = index;
        PrintSink* sink = m_target.beginPupil(pupil, m_out.error);
        if (!sink) return;
        JoinedPrintJob* joined = m_target.joinsDocuments() ? &joinedJobFor(*sink) : nullptr;

        bool complete = true;
        const int pagesBefore = m_out.pagesPrinted;
        for (int d = 0; d < m_job.documents.size(); ++d) {
            const DocumentType& type = *m_job.documents.at(d);
            if (m_undrawable.contains(type.number)) continue;  // reported once already
            PrintSink* out = sink;
            if (joined && fitsOneJob(type)) {
                out = joined;
            } else {
                // A sheet turned over by hand goes in its own two jobs, after everything
                // before it has reached the printer.
                sendJoinedJob();
            }
            PageCountingSink counting(*out, [this] {
                ++m_out.pagesPrinted;
                m_progress.pagesPrinted = m_out.pagesPrinted;
                if (m_job.progress) m_job.progress(m_progress);
            });
            if (!printDocumentOf(counting, type)) {
                if (out == joined) forgetDroppedJob();
                complete = false;
                break;
            }
            if (cancelRequested()) {
                m_out.cancelled = true;
                complete = complete && d == m_job.documents.size() - 1;
                break;
            }
        }
        complete = complete && m_out.pagesPrinted > pagesBefore;
        if (complete) {
            ++m_out.pupilsPrinted;
            if (m_joined && m_joined->isOpen()) ++m_pupilsInJoinedJob;
        }
        QString error;
        if (!m_target.endPupil(complete, error) && !m_out.failed()) m_out.error = error;
    }

    // False when the target failed (the run ends); a document that cannot be drawn is left out.
    bool printDocumentOf(PrintSink& sink, const DocumentType& type) {
        const RenderResult result = renderForPrint(m_setup, m_forms, type, calibrationOf(type));
        // A page without its calibration, or with a mark left out, is not printed half-done.
        // The calibration and the marks are the same for every pupil (their texts are kept
        // within the page), so the document is reported once and left out for all of them.
        if (!result.complete()) {
            leftOut(strFunDocumentLeftOutMessage(type));
            m_undrawable.insert(type.number);
            return true;
        }
        PrintRequest print;
        print.pages = result.pages;
        print.pageCount = result.pageCount;
        print.page1 = m_setup.page1;
        print.page2 = m_setup.page2;
        print.duplex = m_setup.duplex;
        print.duplexEnabled = m_setup.duplexEnabled;
        print.rotateSecondPage = m_setup.rotateSecondPage;
        ErrorStream err;
        if (printDocument(sink, print, m_job.turnOver, err)) return true;
        m_out.error = err.text();
        return false;
    }

    // A target that joins documents keeps one printer for every pupil: one joined job serves.
    JoinedPrintJob& joinedJobFor(PrintSink& printer) {
        if (!m_joined) m_joined = std::make_unique<JoinedPrintJob>(printer, twoSided());
        return *m_joined;
    }

    bool twoSided() const { return m_setup.duplexEnabled && m_setup.duplex != DuplexMode::Off; }

    // A document whose pages go in one job of the single document's plan: one page, or two on a
    // duplex printer.
    bool fitsOneJob(const DocumentType& type) const { return type.pages < 2 || twoSided(); }

    void sendJoinedJob() {
        if (m_joined) m_joined->finish();
        m_pupilsInJoinedJob = 0;
    }

    // A page that could not start dropped the whole joined job: its pages and pupils were not
    // printed after all.
    void forgetDroppedJob() {
        m_out.pagesPrinted -= m_joined->pagesLost();
        m_out.pupilsPrinted -= m_pupilsInJoinedJob;
        m_progress.pagesPrinted = m_out.pagesPrinted;
        m_pupilsInJoinedJob = 0;
    }

    // The document's table, read at its first pupil and kept for the run; nullptr when it
    // cannot be read, so the renderer reads it itself and reports why.
    const CalibrationList* calibrationOf(const DocumentType& type) {
        const QString key = calibrationKey(type, m_setup.switches.printWithoutDots);
        auto found = m_tables.constFind(key);
        if (found == m_tables.cend()) {
            ErrorStream err;
            CalibrationList table;
            if (!bFunCalibLoadData(err, m_setup.calibrationPath, key, table)) return nullptr;
            found = m_tables.insert(key, table);
        }
        return &found.value();
    }

    const ClassPrintJob& m_job;
    const ClassPrintSetup& m_setup;
    ClassPrintTarget& m_target;
    ClassPrintOutcome m_out;
    ClassPrintProgress m_progress;
    FormRegistry m_forms;
    QSet<int> m_undrawable;  // document numbers that could not be drawn
    QHash<QString, CalibrationList> m_tables;  // calibration key -> its rows
    std::unique_ptr<JoinedPrintJob> m_joined;  // with a target that joins documents
    int m_pupilsInJoinedJob = 0;  // pupils printed whole into the open joined job
};

}  // namespace

ClassPrintOutcome runClassPrint(const ClassPrintJob& job, const ClassPrintSetup& setup,
                                ClassPrintTarget& target) {
    return ClassPrintRun(job, setup, target).run();
}

QList<const DocumentType*> undrawableDocuments(const ClassPrintSetup& setup,
                                               const FormRegistry& forms,
                                               const QList<const DocumentType*>& documents) {
    QList<const DocumentType*> undrawable;
    for (const DocumentType* type : documents)
        if (!renderForPrint(setup, forms, *type).complete()) undrawable << type;
    return undrawable;
}

QString strFunDocumentLeftOutMessage(const DocumentType& type) {
    return QStringLiteral("Nie wydrukowano dokumentu nr %1 „%2” dla żadnego ucznia.")
        .arg(type.number)
        .arg(type.caption);
}
