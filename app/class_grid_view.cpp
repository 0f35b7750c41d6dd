/*
 * Gives the grade grid spreadsheet-style editing. The delegate builds each cell's editor from the
 * ClassGrid model's column description, and the view reroutes keys and editor closing so Enter,
 * Tab, Delete and Ctrl+C act on cells. Paste is only signalled upward, and refusals from the model
 * are passed on as a signal for the window to show. When the model is not a ClassGrid, both fall
 * back to plain Qt behaviour.
 */
#include "class_grid_view.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

#include "classwork/class_grid.h"
#include "forms/input_hint.h"
#include "forms/text_input_validator.h"

namespace {

// The editor's validator with the column's limit; the refused character is named under the cell.
TextInputValidator* cellValidator(const GridColumn& column, QWidget* editor) {
    // The validator is parented to the editor, so it is deleted with it; setEditorData later finds
    // it again as the editor's child.
    auto* validator = new TextInputValidator(column.maxLength, editor);
    QObject::connect(validator, &TextInputValidator::characterRefused, editor,
                     [editor](const QString& message) { showInputHint(editor, message); });
    return validator;
}

// Null when the index belongs to another model, which sends createEditor to the default editor.
const ClassGrid* gridOf(const QModelIndex& index) {
    return qobject_cast<const ClassGrid*>(index.model());
}

}  // namespace

GridCellDelegate::GridCellDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QWidget* GridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    const ClassGrid* grid = gridOf(index);
    if (!grid) return QStyledItemDelegate::createEditor(parent, option, index);
    const GridColumn& column = grid->column(index.column());
    // Columns that suggest values get an editable combo box; every other column gets a frameless
    // line edit.
    if (column.suggests) {
        auto* box = new QComboBox(parent);
        box->setEditable(true);
        // The suggestions come from the form; typing never adds to them.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->addItems(column.items);
        box->setValidator(cellValidator(column, box));
        box->setObjectName(QStringLiteral("GridComboEditor"));
        return box;
    }
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    edit->setValidator(cellValidator(column, edit));
    edit->setObjectName(QStringLiteral("GridTextEditor"));
    return edit;
}

void GridCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QString text = index.data(Qt::EditRole).toString();
    QLineEdit* edit = qobject_cast<QLineEdit*>(editor);
    // The text is then put into the combo box's line edit, so a value that is not among the items
    // still shows and can be edited; findText gives -1 for it, which clears the current item.
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        box->setCurrentIndex(box->findText(text));
        edit = box->lineEdit();
    }
    // An editor of neither kind gets no data.
    if (!edit) return;
    // A longer text from an older file reaches the editor whole; it may only get shorter.
    if (auto* validator = editor->findChild<TextInputValidator*>())
        validator->allowLength(static_cast<int>(text.size()));
    edit->setText(text);
    edit->selectAll();
}

void GridCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
    if (auto* box = qobject_cast<QComboBox*>(editor))
        model->setData(index, box->currentText());
    else if (auto* edit = qobject_cast<QLineEdit*>(editor))
        model->setData(index, edit->text());
}

ClassGridView::ClassGridView(QWidget* parent) : QTableView(parent) {
    setItemDelegate(new GridCellDelegate(this));
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(true);
    setAlternatingRowColors(true);
    horizontalHeader()->setDefaultSectionSize(112);
    horizontalHeader()->setTextElideMode(Qt::ElideRight);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

ClassGrid* ClassGridView::grid() const {
    return qobject_cast<ClassGrid*>(model());
}

QModelIndexList ClassGridView::selectedCells() const {
    // Without a selection model the list starts empty.
    QModelIndexList cells = selectionModel() ? selectionModel()->selectedIndexes()
                                             : QModelIndexList();
    // With nothing selected, the current cell stands in, so Copy and Delete act on the cell under
    // the cursor.
    if (cells.isEmpty() && currentIndex().isValid()) cells << currentIndex();
    // Sorting by row, then column, puts the cells in reading order; for example, cells (1,0) and
    // (0,2) come out as (0,2), (1,0), so the first one is the top-left start for paste.
    std::sort(cells.begin(), cells.end(), [](const QModelIndex& a, const QModelIndex& b) {
        return a.row() != b.row() ? a.row() < b.row() : a.column() < b.column();
    });
    return cells;
}

void ClassGridView::keyPressEvent(QKeyEvent* event) {
    ClassGrid* model = grid();
    // These shortcuts apply only while no editor is open; during editing the keys reach the editor
    // through the base class.
    if (model && state() != QAbstractItemView::EditingState) {
        if (event->matches(QKeySequence::Paste)) {
            emit pasteRequested();
            return;
        }
        if (event->matches(QKeySequence::Copy)) {
            QApplication::clipboard()->setText(model->strFunCopyText(selectedCells()));
            return;
        }
        if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
            // Clearing goes through the model's setCells, which can refuse; the refusal is passed
            // on as a signal, not shown here.
            const QString refusal = model->setCells(selectedCells(), QString());
            if (!refusal.isEmpty()) emit cellsRefused(refusal);
            return;
        }
        // Enter with no editor open only moves down; with a modifier it goes to the base class.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            && event->modifiers() == Qt::NoModifier) {
            moveBy(1, 0);
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void ClassGridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // As in a spreadsheet, Enter commits and goes on to the cell below, Tab (Shift+Tab) to the
    // right (left), without editing there until the user types.
    switch (hint) {
    case QAbstractItemDelegate::SubmitModelCache:
        // The editor is closed with NoHint so the base class neither moves nor opens the next
        // editor itself; the move is made here, which leaves the next cell current but not in edit
        // mode.
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        moveBy(1, 0);
        return;
    case QAbstractItemDelegate::EditNextItem:
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        moveBy(0, 1);
        return;
    case QAbstractItemDelegate::EditPreviousItem:
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        moveBy(0, -1);
        return;
    // Every other hint, such as the one Escape gives, keeps the base behaviour.
    default:
        QTableView::closeEditor(editor, hint);
    }
}

void ClassGridView::moveBy(int rows, int columns) {
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return;
    // sibling is invalid past the last row or column, so a move at the edge does nothing; for
    // example, Enter in the last row stays put.
    const QModelIndex next = current.sibling(current.row() + rows, current.column() + columns);
    if (next.isValid()) setCurrentIndex(next);  // selects the cell alone, as arrows do
}
