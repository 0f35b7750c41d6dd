#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include "class_pupils.h"
#include "render/calibration.h"

class ErrorStream;
class FormModel;

// The checks a class goes through before its documents are printed, over the pupils as stored.
// Shared by the main window's "Sprawdź przed drukiem" and `semrik --check`.
//
// What is checked, per pupil in tree order:
// - the PESEL: eleven digits, its check digit, and the birth date and sex it encodes against the
//   pupil data (pesel.h);
// - the same certificate number given to two pupils (the number is the pupil data's
//   "nr ucznia na świadectwie", which every certificate prints);
// - for every filled certificate of the pupil tree: its required fields, and the distinction
//   rule both ways (distinction_rule.h); when any certificate is filled, the pupil data it
//   prints (birth date and place, PESEL, certificate number);
// - for every filled document of the pupil tree: texts wider than their calibrated field.
// A document counts as filled when any of its own fields holds more than blanks: the fields it
// copies from the pupil data and the ending "ę" a new pupil's certificates get do not count.

struct PreprintFinding {
    QString pupilName;  // display name
    QString table;
    int documentType = kPupilData;  // document type number, or kPupilData
    QString component;              // the field to correct
    QString message;                // Polish, starting in lower case

    static constexpr int kPupilData = -1;  // the pupil data dialog
};

using PreprintCalibration = QHash<int, CalibrationList>;  // document type number -> its table

// The calibration tables of the pupil tree's documents, as they print now (with or without dots).
bool bFunLoadPreprintCalibration(ErrorStream& err, const QString& calibrationPath,
                                 bool printWithoutDots, PreprintCalibration& tables);

QList<PreprintFinding> preprintFindings(const ClassPupils& pupils,
                                        const PreprintCalibration& calibration);

// Whether a document holds anything of its own; `copiedOnly` is the same document filled from
// the pupil data alone.
bool bFunDocumentFilled(const FormModel& document, const FormModel& copiedOnly);

// "MEN-I/3a/2 świad. klasa IV" (the tree's caption), "dane ucznia" for kPupilData.
QString strFunFindingDocumentName(int documentType);
// The field as the paper or the dialog names it ("język polski", "numer PESEL"); the component
// name for fields without one.
QString strFunFieldCaption(const QString& component);
// "Nowak Anna — MEN-I/3a/2 świad. klasa IV — język polski: pole jest puste"
QString strFunFindingLine(const PreprintFinding& finding);
