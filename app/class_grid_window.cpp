/*
 * Builds and runs the whole-class grade grid dialog: a document chooser, the ClassGridView, a
 * status line and buttons, with all work on the class going through the ClassGridHooks given at
 * construction. Choosing a document reads the pupils again and replaces the owned ClassGrid model.
 * "Zapisz" saves through the hooks' saver, and afterSave runs once at least one pupil was written.
 * Closing, switching documents and running the checks with edits pending all pass through
 * vFunCloseWithoutOk first, and m_closing keeps a decided close from asking twice.
 */
#include "class_grid_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "class_grid_view.h"
#include "classwork/tab_block.h"
#include "forms/document_types.h"
#include "forms/prompter.h"
#include "forms/unsaved_edits.h"

namespace {

const QString kTitle = QStringLiteral("Oceny całej klasy");
const QString kErrorCaption = QStringLiteral("Błąd");

QPushButton* button(const QString& objectName, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    b->setAutoDefault(false);  // Enter belongs to the table
    return b;
}

}  // namespace

TFOcenyKlasy::TFOcenyKlasy(ClassGridHooks hooks, QWidget* parent)
    : QDialog(parent), m_hooks(std::move(hooks)) {
    setObjectName(QStringLiteral("FOcenyKlasy"));
    setWindowTitle(kTitle);
    setSizeGripEnabled(true);

    auto* chooserLabel = new QLabel(QStringLiteral("&Dokument:"), this);
    m_documentBox = new QComboBox(this);
    m_documentBox->setObjectName(QStringLiteral("DokumentComboBox"));
    // The items follow treeDocumentTypes in order, so a combo box index is also the index that
    // bFunShowDocument takes.
    for (const DocumentType* type : treeDocumentTypes()) m_documentBox->addItem(type->caption);
    chooserLabel->setBuddy(m_documentBox);
    auto* hint = new QLabel(
        QStringLiteral("Wpisz lub wybierz wartość w komórce, Enter przechodzi niżej. Blok skopiowany "
                       "z arkusza kalkulacyjnego wklej (Ctrl+V) od zaznaczonej komórki."),
        this);
    hint->setWordWrap(true);

    m_view = new ClassGridView(this);
    m_view->setObjectName(QStringLiteral("OcenyTableView"));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StanLabel"));

    auto* save = button(QStringLiteral("ZapiszButton"), QStringLiteral("Zapisz"), this);
    auto* cancel = button(QStringLiteral("AnulujButton"), QStringLiteral("Anuluj"), this);
    m_checkButton = button(QStringLiteral("SprawdzButton"), QStringLiteral("Sprawdź przed drukiem"),
                           this);
    // Without preprintChecks the button stays disabled for the dialog's whole life.
    m_checkButton->setEnabled(static_cast<bool>(m_hooks.preprintChecks));

    auto* top = new QHBoxLayout;
    top->addWidget(chooserLabel);
    top->addWidget(m_documentBox, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_checkButton);
    bottom->addWidget(m_status, 1);
    bottom->addWidget(save);
    bottom->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(hint);
    layout->addWidget(m_view, 1);
    layout->addLayout(bottom);

    // Connected after the items were added, so filling the box triggers no documentChosen; the
    // first document comes from bFunShowDocument.
    connect(m_documentBox, &QComboBox::currentIndexChanged, this, &TFOcenyKlasy::documentChosen);
    connect(save, &QPushButton::clicked, this, [this] { bFunSaveChanges(); });
    connect(cancel, &QPushButton::clicked, this, &TFOcenyKlasy::reject);
    connect(m_checkButton, &QPushButton::clicked, this, &TFOcenyKlasy::runChecks);
    connect(m_view, &ClassGridView::pasteRequested, this, &TFOcenyKlasy::vFunPasteClipboard);
    connect(m_view, &ClassGridView::cellsRefused, this, &TFOcenyKlasy::showError);

    // A school laptop's 1366 x 768 screen holds the window with the task bar.
    QSize size(1280, 700);
    // The size shrinks to the available area less a margin; for example, an available 1366 x 728
    // gives min(1280, 1346) x min(700, 688) = 1280 x 688.
    if (const QScreen* screen = QApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() - QSize(20, 40));
    resize(size);
}

TFOcenyKlasy::~TFOcenyKlasy() {
    // The model goes before the view (members before children): the view must not keep it.
    m_view->setModel(nullptr);
}

bool TFOcenyKlasy::bFunShowDocument(int documentIndex) {
    const QList<const DocumentType*>& types = treeDocumentTypes();
    // An out-of-range index changes nothing, and the grid shown before stays.
    if (documentIndex < 0 || documentIndex >= types.size()) return false;
    ErrorStream err;
    ClassPupils pupils;
    // A missing loader counts as a failed read.
    if (!m_hooks.loadPupils || !m_hooks.loadPupils(err, pupils)) {
        showError(QStringLiteral("Błąd podczas próby wczytania listy uczniów\n\n") + err.text());
        return false;
    }
    auto grid = std::make_unique<ClassGrid>(*types.at(documentIndex), pupils);
    // The view gets the new model before m_grid is replaced, so the old model is destroyed only
    // after the view has let go of it.
    m_view->setModel(grid.get());
    m_grid = std::move(grid);
    m_shownDocument = documentIndex;
    {
        // The blocker keeps this change made in code from calling documentChosen again.
        const QSignalBlocker quiet(m_documentBox);
        m_documentBox->setCurrentIndex(documentIndex);
    }
    // Starts at the top-left cell, so arrow keys and typing work at once.
    m_view->setCurrentIndex(m_grid->index(0, 0));
    m_view->setFocus();  // the keys belong to the table from the start
    m_status->setText(QStringLiteral("Uczniów: %1").arg(m_grid->rowCount()));
    // Pupils that could not be read have no row; their table names are listed after the grid is
    // shown.
    if (!pupils.unreadable.isEmpty()) {
        QStringList tables;
        for (const UnreadablePupil& pupil : pupils.unreadable) tables << pupil.tableName;
        prompter().message(this,
                           QStringLiteral("Danych tych uczniów nie można odczytać, więc nie ma ich "
                                          "w tabeli:\n") + tables.join(QStringLiteral(", ")),
                           kTitle, PromptIcon::Warning, PromptButtons::Ok);
    }
    return true;
}

bool TFOcenyKlasy::bFunSaveChanges() {
    // With no grid there is nothing to save, which counts as success so a close can go on.
    if (!m_grid) return true;
    const GridSaveOutcome outcome = m_grid->save(m_hooks.saver);
    // afterSave runs even when some pupils failed, as long as one was written, so the main window
    // shows what did reach the file.
    if (outcome.saved > 0 && m_hooks.afterSave) m_hooks.afterSave();
    m_status->setText(QStringLiteral("Zapisano uczniów: %1").arg(outcome.saved));
    if (outcome.failures.isEmpty()) return true;
    // Returning false here keeps the dialog open when reject's save branch called this.
    showError(strFunSaveFailureText(outcome));
    return false;
}

void TFOcenyKlasy::vFunPasteClipboard() {
    if (!m_grid) return;
    const QString text = QApplication::clipboard()->text();
    const QModelIndexList selected = m_view->selectedCells();
    // One value copied from one cell fills every selected cell, as in a spreadsheet.
    const QList<QStringList> rows = tabBlockRows(text);
    // For example, one copied value with three selected cells sets all three to it; a single value
    // with a single selected cell takes the block path below from that cell.
    if (rows.size() == 1 && rows.first().size() == 1 && selected.size() > 1) {
        const QString refusal = m_grid->setCells(selected, rows.first().first());
        if (!refusal.isEmpty()) showError(QStringLiteral("Nie wklejono niczego.\n\n") + refusal);
        return;
    }
    // Otherwise the block's top-left goes to the first selected cell in row-then-column order, or
    // to the current cell when nothing is selected.
    const QModelIndex start = selected.isEmpty() ? m_view->currentIndex() : selected.first();
    const GridPasteOutcome outcome = m_grid->paste(start, text);
    // A refusal is shown with the note that nothing was pasted; otherwise any part of the block
    // that was left out is reported as a warning.
    if (!outcome.refusal.isEmpty()) {
        showError(QStringLiteral("Nie wklejono niczego.\n\n") + outcome.refusal);
        return;
    }
    const QString leftOut = strFunPasteLeftOutText(outcome);
    if (!leftOut.isEmpty())
        prompter().message(this, leftOut, kTitle, PromptIcon::Warning, PromptButtons::Ok);
}

void TFOcenyKlasy::reject() {
    // Once the close has been decided, reject closes without asking.
    if (m_closing) {
        QDialog::reject();
        return;
    }
    // The flag says whether there is anything to ask about. The first callback closes only when
    // every pupil was saved, and the second drops the edits; when neither runs, the dialog stays
    // open.
    vFunCloseWithoutOk(
        this, m_grid && m_grid->hasChanges(),
        [this] {
            if (!bFunSaveChanges()) return;
            m_closing = true;
            QDialog::reject();
        },
        [this] {
            m_closing = true;
            QDialog::reject();
        });
}

void TFOcenyKlasy::closeEvent(QCloseEvent* event) {
    // The title bar's close asks as "Anuluj" does; the dialog closes only through reject().
    if (!m_closing && isVisible()) {
        event->ignore();
        reject();
        return;
    }
    QDialog::closeEvent(event);
}

void TFOcenyKlasy::documentChosen(int index) {
    // Choosing the document already shown does nothing, which also covers the box being reset
    // below.
    if (index == m_shownDocument) return;
    if (!bFunChangesSettled()) {
        // Edits kept: the document stays.
        const QSignalBlocker quiet(m_documentBox);
        m_documentBox->setCurrentIndex(m_shownDocument);
        return;
    }
    bFunShowDocument(index);
}

bool TFOcenyKlasy::bFunChangesSettled() {
    // settled starts false, so both keeping the edits (neither callback runs) and a failed save
    // return false.
    bool settled = false;
    vFunCloseWithoutOk(
        this, m_grid && m_grid->hasChanges(), [this, &settled] { settled = bFunSaveChanges(); },
        [&settled] { settled = true; });
    return settled;
}

void TFOcenyKlasy::runChecks() {
    // The checks read the class as stored: the user may save the edits first.
    if (m_hooks.preprintChecks && bFunChangesSettled()) m_hooks.preprintChecks();
}

void TFOcenyKlasy::showError(const QString& text) {
    prompter().message(this, text, kErrorCaption, PromptIcon::Error, PromptButtons::Ok);
}
