#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class FormModel;

// One column of the class grid: a one-line data field of the chosen document.
struct GridColumn {
    QString component;    // the form's component name, as stored
    QString header;       // what the user reads above the column
    QStringList items;    // suggestions of a combo box; empty for a plain text field
    bool suggests = false;  // a combo box: any typed text is kept, the items only suggest
    int maxLength = 0;    // characters a cell may hold
};

// The document's edits and combo boxes in form order. Left out: memos (several lines each,
// edited in the document's window) and the fields the program fills from the pupil data
// (read-only or disabled in the form), which the pupil dialog owns.
QList<GridColumn> gridColumnsFor(const FormModel& form);

// A readable Polish header for a data component of `form`: the caption the form prints beside
// it where there is one, otherwise a name for its stem, with its row or column number.
QString strFunGridHeader(const FormModel& form, const QString& component);
