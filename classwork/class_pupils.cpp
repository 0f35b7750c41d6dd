/*
 * Loads every pupil of a class, either through an open ClassFileReader or from a file path, in
 * tree order, with one shared loop. A pupil whose records cannot be read is added to `unreadable`
 * with its reason, and the remaining pupils are still loaded. False only when the pupil list
 * itself cannot be read.
 */
#include "class_pupils.h"

#include "storage/pupil_order.h"

namespace {

template <typename ListPupils, typename LoadPupil>
bool loadInTreeOrder(ClassPupils& out, ListPupils listPupils, LoadPupil loadPupil) {
    // Reset first, so pupils or reasons from an earlier call never remain in `out`.
    out = ClassPupils();
    StudentList students;
    if (!listPupils(students, out.unreadable)) return false;
    for (const StudentListEntry& student : sortedForTree(students)) {
        ClassPupil pupil{student, {}};
        // A stream of its own for each pupil, so each pupil's reason holds only its own failure
        // and never reaches `err`.
        ErrorStream pupilErr;
        if (loadPupil(pupilErr, student.tableName, pupil.records)) {
            out.pupils << pupil;
        } else {
            out.unreadable << UnreadablePupil{student.tableName, pupilErr.text()};
        }
    }
    return true;
}

}  // namespace

bool bFunLoadClassPupils(ErrorStream& err, ClassFileReader& reader, ClassPupils& out) {
    return loadInTreeOrder(
        out,
        [&](StudentList& students, UnreadablePupilList& unreadable) {
            return reader.studentsList(err, students, &unreadable);
        },
        [&](ErrorStream& pupilErr, const QString& table, RecordList& records) {
            if (reader.loadCertData(pupilErr, table, records)) return true;
            // The engine's code name says more than the lead text of the message.
            const QString code = reader.failureCode();
            if (!code.isEmpty()) {
                // Cleared so that the reason recorded for the pupil is the code alone.
                pupilErr.clear();
                pupilErr << code;
            }
            return false;
        });
}

bool bFunLoadClassPupils(ErrorStream& err, const QString& path, ClassPupils& out) {
    return loadInTreeOrder(
        out,
        [&](StudentList& students, UnreadablePupilList& unreadable) {
            return bFunGetStudentsList(err, path, students, &unreadable);
        },
        [&](ErrorStream& pupilErr, const QString& table, RecordList& records) {
            return bFunLoadCertData(pupilErr, path, table, records);
        });
}
