#pragma once

#include <QList>
#include <QString>

#include "storage/error_stream.h"
#include "storage/field_record.h"
#include "storage/pupil_store.h"

// Every pupil of a class with the records stored for them, in the order of the pupil tree, for
// the work that goes over the whole class at once.

struct ClassPupil {
    StudentListEntry entry;
    RecordList records;  // as stored, in row order
};

struct ClassPupils {
    QList<ClassPupil> pupils;        // tree order
    UnreadablePupilList unreadable;  // tables that are in the file but cannot be read
};

// From a class file opened read-only by `reader` (the command line's one connection).
// False only when the pupils cannot be listed; a pupil that cannot be loaded goes to
// `unreadable` with the reason, so the caller can name it.
bool bFunLoadClassPupils(ErrorStream& err, ClassFileReader& reader, ClassPupils& out);

// The same from a class file by path (the working database), one connection per read.
bool bFunLoadClassPupils(ErrorStream& err, const QString& path, ClassPupils& out);
