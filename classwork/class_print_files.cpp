/*
 * Builds the pupils' PDF file names and the PDF targets of a class print. SafePdfFile creates a
 * temporary file beside its target, hands out a PDF sink writing it, and on a kept close checks
 * that the PDF is complete before moving it over the target; in every other case it removes the
 * temporary. ClassPdfFile opens one SafePdfFile on the first pupil and gives every later pupil the
 * same sink until finish(). PupilPdfFiles opens a new SafePdfFile for each pupil, finds the
 * pupil's target by table name, and closes it at endPupil.
 */
#include "class_print_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

#include "pdf_completeness.h"
#include "storage/file_problem.h"
#include "storage/safe_replace.h"
#include "storage/system_error.h"

namespace {

// Far below the usual 255-byte limit of a name, even with two-byte Polish letters and a suffix.
constexpr int kMaxNameLength = 100;

// Control characters below 0x20, DEL and the nine listed characters are refused; every other
// character, Polish letters included, passes.
bool isForbidden(QChar c) {
    return c.unicode() < 0x20 || c.unicode() == 0x7f || QStringLiteral("/\\:*?\"<>|").contains(c);
}

// Called straight after the failing call, so the last system error code is the one that describes
// that failure.
QString systemFailure(const QString& path) {
    return strFunCannotWriteMessage(path, strFunSystemErrorReason(lastSystemErrorCode()));
}

}  // namespace

QString strFunPupilFileName(const QString& displayName) {
    QString name = displayName;
    for (QChar& c : name)
        if (isForbidden(c)) c = QLatin1Char('_');
    // Leading dots and spaces are skipped only after the replacement, e.g. " ..Ala" becomes "Ala".
    qsizetype start = 0;
    while (start < name.size() && (name.at(start) == QLatin1Char('.') || name.at(start).isSpace()))
        ++start;
    // Trimming after the cut also drops a space left at the end by it, so the name may come out
    // shorter than 100 characters.
    name = name.mid(start).left(kMaxNameLength).trimmed();
    return name.isEmpty() ? QStringLiteral("uczeń") : name;
}

QStringList pupilPdfFileNames(const StudentList& pupils) {
    QStringList names;
    QSet<QString> taken;  // lower case
    for (const StudentListEntry& pupil : pupils) {
        const QString base = strFunPupilFileName(pupil.displayName);
        QString name = base + QStringLiteral(".pdf");
        // Example: "Nowak Anna" and then "nowak anna" give "Nowak Anna.pdf" and "nowak anna
        // (2).pdf". The generated names are kept in `taken` as well, so they also block later
        // pupils.
        for (int n = 2; taken.contains(name.toLower()); ++n)
            name = base + QStringLiteral(" (%1).pdf").arg(n);
        taken.insert(name.toLower());
        names << name;
    }
    return names;
}

SafePdfFile::SafePdfFile(QString target) : m_target(std::move(target)) {}

SafePdfFile::~SafePdfFile() {
    // The sink goes first so that its file is closed before the removal.
    m_sink.reset();
    if (!m_temporary.isEmpty()) QFile::remove(m_temporary);
}

PrintSink* SafePdfFile::open(QString& error) {
    // A second open returns the same sink and creates no second temporary file.
    if (m_sink) return m_sink.get();
    if (!bFunCreateTemporaryBeside(m_target, m_temporary)) {
        // Cleared so that neither close() nor the destructor removes a path this object never
        // created.
        m_temporary.clear();
        error = systemFailure(m_target);
        return nullptr;
    }
    m_sink = makePdfSink(m_temporary);
    return m_sink.get();
}

bool SafePdfFile::close(bool keep, QString& error) {
    m_sink.reset();  // the PDF is complete only now
    if (m_temporary.isEmpty()) return true;
    const QString temporary = m_temporary;
    // Cleared before anything else, so a second close() or the destructor finds nothing left to
    // remove.
    m_temporary.clear();
    if (!keep) {
        QFile::remove(temporary);
        return true;
    }
    // Checked before the move, so an incomplete PDF never replaces the target and the target stays
    // as it was.
    const QString incomplete = strFunIncompletePdfReason(temporary);
    if (!incomplete.isEmpty()) {
        QFile::remove(temporary);
        error = strFunCannotWriteMessage(m_target, incomplete);
        return false;
    }
    if (bFunMoveOverSafely(temporary, m_target)) return true;
    error = systemFailure(m_target);
    return false;
}

PrintSink* ClassPdfFile::beginPupil(const StudentListEntry&, QString& error) {
    // Opened only on the first pupil. When the open fails, m_sink stays null and the nullptr ends
    // the run.
    if (!m_sink) m_sink = m_file.open(error);
    return m_sink;
}

bool ClassPdfFile::endPupil(bool, QString&) {
    return true;
}

bool ClassPdfFile::finish(bool keep, QString& error) {
    m_sink = nullptr;
    return m_file.close(keep, error);
}

PupilPdfFiles::PupilPdfFiles(const QString& folder, const StudentList& pupils) : m_pupils(pupils) {
    const QDir dir(folder);
    for (const QString& name : pupilPdfFileNames(pupils)) m_targets << dir.filePath(name);
}

QStringList PupilPdfFiles::existingFiles() const {
    QStringList existing;
    for (const QString& target : m_targets)
        if (QFileInfo::exists(target)) existing << target;
    return existing;
}

QString PupilPdfFiles::writeProblem() const {
    for (const QString& target : m_targets) {
        const QString problem = strFunWriteProblem(target);
        if (!problem.isEmpty()) return strFunCannotWriteMessage(target, problem);
    }
    return QString();
}

PrintSink* PupilPdfFiles::beginPupil(const StudentListEntry& pupil, QString& error) {
    const auto found = std::find_if(m_pupils.cbegin(), m_pupils.cend(),
                                    [&pupil](const StudentListEntry& p) {
                                        return p.tableName == pupil.tableName;
                                    });
    if (found == m_pupils.cend()) {
        error = QStringLiteral("Nie ma pliku PDF dla ucznia: ") + pupil.displayName;
        return nullptr;
    }
    // Assigning a new file destroys the previous one, and with it any temporary file that was
    // never closed.
    m_current = std::make_unique<SafePdfFile>(m_targets.at(found - m_pupils.cbegin()));
    return m_current->open(error);
}

bool PupilPdfFiles::endPupil(bool complete, QString& error) {
    if (!m_current) return true;
    const bool closed = m_current->close(complete, error);
    // Only a kept file that was put in place counts as written. With `complete` false, close()
    // removes the temporary.
    if (closed && complete) m_written << m_current->targetPath();
    m_current.reset();
    return closed;
}
