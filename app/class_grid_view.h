#pragma once

#include <QStyledItemDelegate>
#include <QTableView>

class ClassGrid;

// The grid's cells edited in place: an editable combo box with the form's suggestions for grade
// cells, a line edit for text cells, both refusing what the field cannot hold as the document's
// window does (characters outside Windows-1250, more characters than the field takes).
class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridCellDelegate(QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
};

// A table that the keyboard drives as a spreadsheet: arrows move, typing starts editing, Enter
// commits and moves down, Tab moves right, Delete clears the selected cells, Ctrl+C copies them
// as tab-separated text. Ctrl+V is the window's (it may have to ask), so the view only asks for it.
class ClassGridView : public QTableView {
    Q_OBJECT
public:
    explicit ClassGridView(QWidget* parent = nullptr);

    ClassGrid* grid() const;
    // The selected cells, in row then column order.
    QModelIndexList selectedCells() const;

signals:
    void pasteRequested();
    // A change the grid refused, for the user (clearing can be refused only by the limits).
    void cellsRefused(const QString& message);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void moveBy(int rows, int columns);
};
