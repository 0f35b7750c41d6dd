#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QModelIndexList>
#include <QString>
#include <QStringList>

#include <functional>

#include "class_pupils.h"
#include "forms/document_types.h"
#include "grid_columns.h"
#include "storage/error_stream.h"
#include "storage/field_record.h"

// Writes one pupil's whole record list under `table` in one step; false with the reason in
// `err`. The window passes the working database's whole-pupil save; tests pass their own.
using GridPupilSaver =
    std::function<bool(ErrorStream& err, const QString& table, const RecordList& records)>;

// The whole-pupil save into the class file at `path`, under the pupil's own table.
GridPupilSaver gridSaverInto(const QString& path);

// What a paste did. Either every cell of the block that fits was pasted, or none was.
struct GridPasteOutcome {
    bool pasted = false;
    QString refusal;         // why nothing was pasted ("" when pasted or the block was empty)
    int rowsLeftOut = 0;     // rows of the block below the grid's last row
    int columnsLeftOut = 0;  // columns of the block right of the grid's last column
};

// "" when the whole block fitted; otherwise what was left out, for the user.
QString strFunPasteLeftOutText(const GridPasteOutcome& outcome);

// What a save did: each changed pupil is saved or named here with the reason.
struct GridSaveOutcome {
    int saved = 0;
    QStringList failures;  // "Nowak Anna: reason"
};

// "" when nothing failed; otherwise the names of the pupils not saved, for the user.
QString strFunSaveFailureText(const GridSaveOutcome& outcome);

// One document of every pupil of a class as a table: a row per pupil in tree order, a column
// per one-line data field of the document (see gridColumnsFor). Edits stay in the grid until
// save(), which writes each changed pupil through the whole-pupil save, so the grid changes
// the stored pupils exactly as the document's window would.
class ClassGrid : public QAbstractTableModel {
    Q_OBJECT
public:
    ClassGrid(const DocumentType& type, const ClassPupils& pupils, QObject* parent = nullptr);

    const DocumentType& documentType() const { return m_type; }
    const GridColumn& column(int index) const { return m_columns.at(index); }
    QString pupilName(int row) const;
    QString pupilTable(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A value the cell cannot hold (see strFunRefusal) is refused: false, nothing changes.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Why `text` cannot go into a cell of `column`: a character Windows-1250 cannot hold (named)
    // or more characters than the field takes. "" when it can.
    QString strFunRefusal(int column, const QString& text) const;

    // Pastes a tab-separated block with its first cell at `topLeft`. What lies beyond the grid
    // is left out and counted; a cell of the block the grid cannot hold refuses the whole paste.
    GridPasteOutcome paste(const QModelIndex& topLeft, const QString& block);
    // Puts `text` into every one of `cells` (Delete clears with ""); all or none. Returns the
    // refusal, "" when done.
    QString setCells(const QModelIndexList& cells, const QString& text);
    // The cells' rectangle as a tab-separated block; cells inside it that are not among `cells`
    // come out empty.
    QString strFunCopyText(const QModelIndexList& cells) const;

    bool hasChanges() const;
    bool isRowChanged(int row) const;

    // Saves every changed pupil through `saver`, one pupil at a time. A pupil that fails keeps
    // its edits in the grid and is named in the outcome; the others are saved all the same.
    GridSaveOutcome save(const GridPupilSaver& saver);

private:
    struct Row {
        ClassPupil pupil;
        QStringList stored;   // the values as the pupil's table holds them
        QStringList current;  // with the user's edits
    };

    QString refusalAt(int row, int column, const QString& text) const;
    void setCurrent(int row, int column, const QString& text);
    // The document's values of `records`, as the document's window would show them.
    QStringList documentValues(RecordList records, const QString& table) const;
    // The pupil's records with this row's edits applied through the forms; `values` receives
    // the document's values as they will be stored.
    RecordList recordsWithEdits(const Row& row, QStringList& values) const;

    DocumentType m_type;
    QList<GridColumn> m_columns;
    QList<Row> m_rows;
};
