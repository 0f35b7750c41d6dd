/*
 * Wraps another PrintSink so consecutive documents share one printer job: only the first startJob
 * opens the real job, and startPage adds a blank back wherever a new document would begin on one.
 */
#include "joined_print_job.h"

bool JoinedPrintJob::startJob(const QString& jobName) {
    m_newDocument = true;
    if (m_open) return true;
    if (!m_printer.startJob(jobName)) return false;
    m_open = true;
    m_sides = 0;
    m_pagesInJob = 0;
    m_pagesLost = 0;
    return true;
}

bool JoinedPrintJob::startPage() {
    // An odd m_sides means the next side is a back; e.g. after a three-page document the fourth
    // side is printed blank.
    if (m_newDocument && m_twoSided && m_sides % 2 == 1) {
        // The last document ended on a front: its sheet gets a blank back.
        if (!m_printer.startPage()) return false;
        m_printer.endPage();
        ++m_sides;
    }
    m_newDocument = false;
    if (!m_printer.startPage()) return false;
    ++m_sides;
    return true;
}

void JoinedPrintJob::drawPage(const PagePicture& page, const MarginRect& margins) {
    m_printer.drawPage(page, margins);
}

void JoinedPrintJob::endPage() {
    m_printer.endPage();
    ++m_pagesInJob;
}

void JoinedPrintJob::abortJob() {
    m_printer.abortJob();
    m_pagesLost = m_pagesInJob;
    m_open = false;
}

void JoinedPrintJob::finish() {
    if (!m_open) return;
    m_printer.endJob();
    m_open = false;
}
