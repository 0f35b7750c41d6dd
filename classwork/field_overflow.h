#pragma once

#include <QList>
#include <QString>

#include "render/calibration.h"

class FormModel;

// A text that prints wider than its calibrated field: on paper it runs past the line into the
// next printed text, or is cut when "Ogranicz pola tekstowe" is on.
struct FieldOverflow {
    QString component;  // the form's component (a memo's name for one of its lines)
    int line = -1;      // the memo line, from 0; -1 for edits and combo boxes
    int textWidth = 0;  // page units, in the entry's font
    int fieldWidth = 0;
};

// Exactly as wide as the field fits; one unit more does not.
bool bFunTextOverflows(const CalibrationEntry& entry, const QString& text);

// Every non-empty data text of `form` that the document's calibration `entries` print too wide,
// in calibration order.
QList<FieldOverflow> overflowingFields(const FormModel& form, const CalibrationList& entries);
