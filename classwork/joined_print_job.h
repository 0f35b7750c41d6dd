#pragma once

#include "render/print_output.h"

// Consecutive documents sent to one printer as one spool job. Every job costs the spooler a
// round of requests and the printer driver a new document with its fonts, which for a class of
// one-sheet certificates made the queue several times slower than the pages themselves. Each
// document still starts on a sheet of its own: on two-sided sheets an odd page count is made
// even with a blank back. The job reaches the spooler when it is finished.
class JoinedPrintJob : public PrintSink {
public:
    // `twoSided`: the printer prints each sheet's back as the next page (duplex).
    JoinedPrintJob(PrintSink& printer, bool twoSided) : m_printer(printer), m_twoSided(twoSided) {}
    ~JoinedPrintJob() override { finish(); }

    // The first document opens the printer's job under its name; a later one continues it.
    bool startJob(const QString& jobName) override;
    bool startPage() override;
    void drawPage(const PagePicture& page, const MarginRect& margins) override;
    void endPage() override;
    // The job stays open for the next document.
    void endJob() override {}
    // Drops the whole job, the documents before this one included (`pagesLost`).
    void abortJob() override;
    int lastErrorCode() const override { return m_printer.lastErrorCode(); }

    // Hands the job to the spooler; the next document opens a new one.
    void finish();
    bool isOpen() const { return m_open; }
    // The document pages dropped by the last abort.
    int pagesLost() const { return m_pagesLost; }

private:
    PrintSink& m_printer;
    bool m_twoSided;
    bool m_open = false;
    bool m_newDocument = false;
    int m_sides = 0;        // pages of the open job, blank backs included
    int m_pagesInJob = 0;   // document pages of the open job
    int m_pagesLost = 0;
};
