#pragma once

#include <QDateTime>
#include <QFileInfo>
#include <QString>

// What a file was when it was read (modification time and size): a picture kept in memory is
// read again once this changes.
struct FileStamp {
    QDateTime modified;
    qint64 size = -1;

    static FileStamp of(const QString& path) {
        const QFileInfo info(path);
        return {info.lastModified(), info.exists() ? info.size() : -1};
    }
    bool operator==(const FileStamp& other) const {
        return modified == other.modified && size == other.size;
    }
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};
