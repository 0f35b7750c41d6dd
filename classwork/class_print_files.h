#pragma once

#include <QString>
#include <QStringList>

#include <memory>

#include "class_print.h"

// The PDF targets of a class print. Each PDF is written as a temporary file beside its target
// and put in its place only when complete, so a failed or stopped run never leaves a half PDF
// under a name the user chose (nor a stray file with pupil data beside it).

// A pupil's PDF file name from their display name, without the extension: the Polish letters
// stay; characters that a file name cannot hold here or on a school's Windows share or memory
// stick ('/', '\', ':', '*', '?', '"', '<', '>', '|', controls) become '_'; leading dots and
// spaces go (no hidden files); an empty result becomes "uczeń".
QString strFunPupilFileName(const QString& displayName);

// The per-pupil PDF names in the order of `pupils`, ".pdf" added. A name met before gets " (2)",
// " (3)", ...; letter case is ignored in that comparison, as Windows file systems ignore it.
QStringList pupilPdfFileNames(const StudentList& pupils);

// One PDF file written through a temporary file beside it.
class SafePdfFile {
public:
    explicit SafePdfFile(QString target);
    ~SafePdfFile();  // an unfinished temporary file is removed
    SafePdfFile(const SafePdfFile&) = delete;
    SafePdfFile& operator=(const SafePdfFile&) = delete;

    // The sink writing the temporary file; nullptr when it cannot be created (`error`).
    PrintSink* open(QString& error);
    // Closes the PDF; with `keep` it replaces the target, otherwise it is removed. False when a
    // kept PDF is incomplete or cannot be put in place (`error`; the target stays as it was).
    bool close(bool keep, QString& error);

    QString targetPath() const { return m_target; }

private:
    QString m_target;
    QString m_temporary;
    std::unique_ptr<PrintSink> m_sink;
};

// Every pupil's pages into one PDF; finish() puts it in place.
class ClassPdfFile : public ClassPrintTarget {
public:
    explicit ClassPdfFile(const QString& path) : m_file(path) {}

    PrintSink* beginPupil(const StudentListEntry& pupil, QString& error) override;
    bool endPupil(bool complete, QString& error) override;
    // `keep`: the run printed pages that should stay (a stopped run keeps what it printed).
    bool finish(bool keep, QString& error);

private:
    SafePdfFile m_file;
    PrintSink* m_sink = nullptr;
};

// One PDF per pupil in `folder`, named by pupilPdfFileNames(). A pupil whose pages were not all
// printed (the run stopped among them) gets no file.
class PupilPdfFiles : public ClassPrintTarget {
public:
    PupilPdfFiles(const QString& folder, const StudentList& pupils);

    // The target files that exist already, so the caller can ask once before replacing them.
    QStringList existingFiles() const;
    // The first target that cannot be written, as a message; empty when all can.
    QString writeProblem() const;

    PrintSink* beginPupil(const StudentListEntry& pupil, QString& error) override;
    bool endPupil(bool complete, QString& error) override;

    QStringList writtenFiles() const { return m_written; }

private:
    QStringList m_targets;     // in the order of the pupils
    StudentList m_pupils;
    std::unique_ptr<SafePdfFile> m_current;
    QStringList m_written;
};
