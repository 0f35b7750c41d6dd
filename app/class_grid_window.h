#pragma once

#include <QDialog>

#include <functional>
#include <memory>

#include "classwork/class_grid.h"
#include "classwork/class_pupils.h"

class ClassGridView;
class QComboBox;
class QLabel;
class QPushButton;

// What the grade grid needs from the program around it.
struct ClassGridHooks {
    // Reads every pupil of the class with their records (the working database).
    std::function<bool(ErrorStream& err, ClassPupils& pupils)> loadPupils;
    // Writes one pupil whole (the working database's whole-pupil save).
    GridPupilSaver saver;
    // Runs after at least one pupil was saved: the main window marks its file changed and
    // shows the saved values in its forms and preview.
    std::function<void()> afterSave;
    // The checks of the whole class before printing; without it the button is disabled.
    std::function<void()> preprintChecks;
};

// "Oceny całej klasy": one document of every pupil in a table, filled as in a spreadsheet and
// saved pupil by pupil with "Zapisz". Closing ("Anuluj", Escape, the title bar) or choosing
// another document with unsaved changes asks first.
class TFOcenyKlasy : public QDialog {
    Q_OBJECT
public:
    explicit TFOcenyKlasy(ClassGridHooks hooks, QWidget* parent = nullptr);
    ~TFOcenyKlasy() override;

    // Reads the class and shows `documentIndex` of the eleven tree documents. False, with the
    // reason shown, when the class cannot be read.
    bool bFunShowDocument(int documentIndex);

    ClassGrid* grid() const { return m_grid.get(); }
    ClassGridView* view() const { return m_view; }

    // "Zapisz": every changed pupil; true when none failed.
    bool bFunSaveChanges();
    // Ctrl+V: the clipboard's text from the current cell on.
    void vFunPasteClipboard();

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void documentChosen(int index);
    void runChecks();
    // Unsaved edits are asked about (save, drop or keep editing); true unless they stay.
    bool bFunChangesSettled();
    void showError(const QString& text);

    ClassGridHooks m_hooks;
    std::unique_ptr<ClassGrid> m_grid;
    QComboBox* m_documentBox = nullptr;
    ClassGridView* m_view = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_checkButton = nullptr;
    int m_shownDocument = -1;
    bool m_closing = false;  // the close was decided: no second question
};
