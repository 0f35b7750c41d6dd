/*
 * A table model for editing one document type across a class: each row is a pupil and each column
 * a field from gridColumnsFor. Every row keeps the values as loaded (stored) beside the edited
 * ones (current). Edits through setData, paste and setCells are checked with strFunRefusal before
 * anything changes, and they alter only current. save runs each changed row through a fresh
 * FormRegistry and the given saver; on success, stored takes what the forms produced. Changed
 * cells are tinted and changed rows get a star in their header, both found by comparing current
 * with stored.
 */
#include "class_grid.h"

#include <QColor>

#include <algorithm>

#include "forms/field_model.h"
#include "forms/form_registry.h"
#include "forms/text_input_validator.h"
#include "storage/pupil_store.h"
#include "tab_block.h"

namespace {

// A pupil's values of one document, read through the forms as a window shows them.
QStringList valuesOf(FormRegistry& forms, const QString& formName,
                     const QList<GridColumn>& columns, RecordList records, const QString& table) {
    // records is taken by value, so whatever applyPupil does with it stays inside this function.
    forms.applyPupil(records, table);
    const FormModel* document = forms.forModel(formName);
    QStringList values;
    for (const GridColumn& column : columns)
        values << (document ? document->text(column.component) : QString());
    return values;
}

}  // namespace

GridPupilSaver gridSaverInto(const QString& path) {
    // The path is captured by value, so the saver stays usable after the caller's string is gone.
    // Each call rewrites one pupil's table.
    return [path](ErrorStream& err, const QString& table, const RecordList& records) {
        return bFunReplaceCertData(err, path, table, table, records);
    };
}

QString strFunPasteLeftOutText(const GridPasteOutcome& outcome) {
    // "" when nothing was cut off, so the caller can tell whether a message is needed.
    if (outcome.rowsLeftOut == 0 && outcome.columnsLeftOut == 0) return QString();
    QString text = QStringLiteral("Wklejony blok jest większy niż tabela od zaznaczonej komórki. "
                                  "Pominięto:");
    if (outcome.rowsLeftOut > 0)
        text += QStringLiteral("\n- wiersze poniżej ostatniego ucznia: %1").arg(outcome.rowsLeftOut);
    if (outcome.columnsLeftOut > 0)
        text += QStringLiteral("\n- kolumny za ostatnią kolumną: %1").arg(outcome.columnsLeftOut);
    return text;
}

QString strFunSaveFailureText(const GridSaveOutcome& outcome) {
    // "" when every changed pupil saved; otherwise one failure per line after the heading.
    if (outcome.failures.isEmpty()) return QString();
    return QStringLiteral("Nie zapisano danych uczniów (ich zmiany zostały w tabeli):\n\n")
           + outcome.failures.join(QLatin1Char('\n'));
}

ClassGrid::ClassGrid(const DocumentType& type, const ClassPupils& pupils, QObject* parent)
    : QAbstractTableModel(parent), m_type(type) {
    // A single registry reads every pupil's starting values. When the type's form is missing,
    // there are no columns and every row is empty.
    FormRegistry forms;
    if (const FormModel* document = forms.forModel(type.formName))
        m_columns = gridColumnsFor(*document);
    for (const ClassPupil& pupil : pupils.pupils) {
        Row row{pupil, {}, {}};
        row.stored = valuesOf(forms, type.formName, m_columns, pupil.records, pupil.entry.tableName);
        // Rows start with current equal to stored, so a freshly built grid has no changes.
        row.current = row.stored;
        m_rows << row;
    }
}

QString ClassGrid::pupilName(int row) const {
    return m_rows.at(row).pupil.entry.displayName;
}

QString ClassGrid::pupilTable(int row) const {
    return m_rows.at(row).pupil.entry.tableName;
}

int ClassGrid::rowCount(const QModelIndex& parent) const {
    // The model is flat: a valid parent has no children, and only the invisible root has rows and
    // columns.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ClassGrid::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant ClassGrid::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const Row& row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return row.current.at(index.column());
    case Qt::BackgroundRole:
        // Edits not saved yet stand out until "Zapisz".
        if (row.current.at(index.column()) != row.stored.at(index.column()))
            return QColor(255, 243, 176);
        return {};
    default:
        return {};
    }
}

QVariant ClassGrid::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= m_columns.size()) return {};
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return m_columns.at(section).header;
        return {};
    }
    if (section < 0 || section >= m_rows.size()) return {};
    // A star marks a pupil with edits not saved yet (bold already marks the current row).
    if (role == Qt::DisplayRole)
        return QStringLiteral("%1. %2%3")
            .arg(section + 1)
            .arg(pupilName(section), isRowChanged(section) ? QStringLiteral(" *") : QString());
    return {};
}

Qt::ItemFlags ClassGrid::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

bool ClassGrid::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only EditRole writes. A refused text returns false, so the view keeps the old value.
    if (!index.isValid() || role != Qt::EditRole) return false;
    const QString text = value.toString();
    if (!strFunRefusal(index.column(), text).isEmpty()) return false;
    setCurrent(index.row(), index.column(), text);
    return true;
}

QString ClassGrid::strFunRefusal(int column, const QString& text) const {
    // The character check comes first, so a text that is both too long and holds an unstorable
    // character is refused for the character.
    const QString character = TextInputValidator::firstUnstorableCharacter(text);
    if (!character.isEmpty()) return TextInputValidator::refusalMessage(character);
    const int limit = m_columns.at(column).maxLength;
    // For a 55-character text with a limit of 50, the message quotes the first 40 characters plus
    // "…" and gives 55.
    if (text.size() > limit)
        return QStringLiteral("Pole „%1” mieści najwyżej %2 znaków, a tekst „%3” ma ich %4.")
            .arg(m_columns.at(column).header)
            .arg(limit)
            .arg(text.left(40) + (text.size() > 40 ? QStringLiteral("…") : QString()))
            .arg(text.size());
    return QString();
}

QString ClassGrid::refusalAt(int row, int column, const QString& text) const {
    const QString reason = strFunRefusal(column, text);
    // An allowed text returns "" unchanged; only refusals get the pupil and column prefix.
    if (reason.isEmpty()) return reason;
    return QStringLiteral("Uczeń %1, kolumna „%2”:\n%3")
        .arg(pupilName(row), m_columns.at(column).header, reason);
}

void ClassGrid::setCurrent(int row, int column, const QString& text) {
    Row& r = m_rows[row];
    // Writing the same text again is a no-op and emits no signals.
    if (r.current.at(column) == text) return;
    const bool wasChanged = isRowChanged(row);
    r.current[column] = text;
    const QModelIndex cell = index(row, column);
    emit dataChanged(cell, cell);
    // The header refreshes only when the row flips between changed and unchanged, so its star
    // appears or disappears: on the first edit, or when the last difference is undone.
    if (wasChanged != isRowChanged(row)) emit headerDataChanged(Qt::Vertical, row, row);
}

GridPasteOutcome ClassGrid::paste(const QModelIndex& topLeft, const QString& block) {
    GridPasteOutcome outcome;
    const QList<QStringList> rows = tabBlockRows(block);
    if (!topLeft.isValid() || rows.isEmpty()) return outcome;

    const int firstRow = topLeft.row();
    const int firstColumn = topLeft.column();
    // Rows past the last pupil are cut off: 5 rows pasted at row 27 of 30 fit 3, and 2 are left
    // out.
    const int fittingRows = std::min(static_cast<int>(rows.size()), rowCount() - firstRow);
    int widest = 0;
    for (const QStringList& cells : rows) widest = std::max(widest, static_cast<int>(cells.size()));
    outcome.rowsLeftOut = static_cast<int>(rows.size()) - fittingRows;
    // The widest row in the block, left-out rows included, decides how many columns are cut off: 4
    // cells from column 8 of 10 leave out 2.
    outcome.columnsLeftOut = std::max(0, widest - (columnCount() - firstColumn));

    // Every cell is checked before the first one changes: a paste goes in whole or not at all.
    for (int r = 0; r < fittingRows; ++r) {
        const QStringList& cells = rows.at(r);
        // A shorter row fills only its own cells, and cells past the right edge are skipped.
        for (int c = 0; c < cells.size() && firstColumn + c < columnCount(); ++c) {
            outcome.refusal = refusalAt(firstRow + r, firstColumn + c, cells.at(c));
            // A passing cell leaves refusal empty, so after a full check it is "" again.
            if (!outcome.refusal.isEmpty()) return outcome;
        }
    }
    for (int r = 0; r < fittingRows; ++r) {
        const QStringList& cells = rows.at(r);
        for (int c = 0; c < cells.size() && firstColumn + c < columnCount(); ++c)
            setCurrent(firstRow + r, firstColumn + c, cells.at(c));
    }
    // pasted is true even when rows or columns were left out; those counts stay in the outcome.
    outcome.pasted = true;
    return outcome;
}

QString ClassGrid::setCells(const QModelIndexList& cells, const QString& text) {
    // Same all-or-nothing rule as paste. An empty list changes nothing and returns "".
    for (const QModelIndex& cell : cells) {
        const QString refusal = refusalAt(cell.row(), cell.column(), text);
        if (!refusal.isEmpty()) return refusal;
    }
    for (const QModelIndex& cell : cells) setCurrent(cell.row(), cell.column(), text);
    return QString();
}

QString ClassGrid::strFunCopyText(const QModelIndexList& cells) const {
    if (cells.isEmpty()) return QString();
    // The copy covers the bounding rectangle of the selection, with unselected cells inside it
    // left blank so positions keep. Selecting (0,0) and (1,2) gives 2 rows of 3 cells, 4 of them
    // blank.
    int top = cells.first().row(), bottom = top;
    int left = cells.first().column(), right = left;
    for (const QModelIndex& cell : cells) {
        top = std::min(top, cell.row());
        bottom = std::max(bottom, cell.row());
        left = std::min(left, cell.column());
        right = std::max(right, cell.column());
    }
    QList<QStringList> rows;
    for (int r = top; r <= bottom; ++r) {
        QStringList row;
        for (int c = left; c <= right; ++c)
            row << (cells.contains(index(r, c)) ? m_rows.at(r).current.at(c) : QString());
        rows << row;
    }
    return strFunTabBlockText(rows);
}

bool ClassGrid::hasChanges() const {
    for (int row = 0; row < m_rows.size(); ++row) {
        if (isRowChanged(row)) return true;
    }
    return false;
}

bool ClassGrid::isRowChanged(int row) const {
    // A row counts as changed when any column differs; setting every cell back to its stored text
    // makes it unchanged again.
    return m_rows.at(row).current != m_rows.at(row).stored;
}

// values receives what the document reads back after the edits, which may differ from the typed
// text if the form alters it. Without the document the stored records come back and values is just
// current.
RecordList ClassGrid::recordsWithEdits(const Row& row, QStringList& values) const {
    // A registry of its own per pupil: the stored records go in, only the edited fields change,
    // and what comes out is what the document's window would have saved for this pupil.
    FormRegistry forms;
    RecordList records = row.pupil.records;
    forms.applyPupil(records, row.pupil.entry.tableName);
    FormModel* document = forms.forModel(m_type.formName);
    values = row.current;
    if (!document) return records;
    for (int c = 0; c < m_columns.size(); ++c) {
        // Only edited fields are set, so unedited ones keep what the forms loaded from the stored
        // records.
        if (row.current.at(c) != row.stored.at(c))
            document->setText(m_columns.at(c).component, row.current.at(c));
    }
    for (int c = 0; c < m_columns.size(); ++c) values[c] = document->text(m_columns.at(c).component);
    RecordList collected;
    // collected starts empty and holds only what collectAll puts into it.
    forms.collectAll(collected);
    return collected;
}

GridSaveOutcome ClassGrid::save(const GridPupilSaver& saver) {
    GridSaveOutcome outcome;
    for (int r = 0; r < m_rows.size(); ++r) {
        if (!isRowChanged(r)) continue;
        Row& row = m_rows[r];
        QStringList values;
        const RecordList records = recordsWithEdits(row, values);
        ErrorStream err;
        // A failed row keeps its edits and stays changed, so the next save tries it again.
        if (!saver(err, row.pupil.entry.tableName, records)) {
            outcome.failures << QStringLiteral("%1: %2").arg(pupilName(r), err.text().trimmed());
            continue;
        }
        // The row's records become what was written, so a later save builds on them.
        row.pupil.records = records;
        row.stored = values;
        // Both lists take the read-back values, so the row is no longer changed and shows any
        // value the form altered.
        row.current = values;
        ++outcome.saved;
        // The whole row is repainted to drop the tint, and its header to drop the star.
        emit dataChanged(index(r, 0), index(r, columnCount() - 1));
        emit headerDataChanged(Qt::Vertical, r, r);
    }
    return outcome;
}
