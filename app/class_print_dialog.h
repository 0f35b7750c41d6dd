#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include <array>

#include "render/margins.h"
#include "render/print_output.h"
#include "storage/pupil_store.h"

class QCheckBox;
class QComboBox;
class QListWidget;
class QRadioButton;
struct DocumentType;

// Where a class print goes.
enum class ClassPrintDestination {
    Printer,        // through the print dialog: printer, preset, duplex, manual two-sided
    OnePdf,         // every page into one PDF file
    PdfPerPupil,    // one PDF per pupil into a folder
};

// What the user chose in "Drukuj dla całej klasy".
struct ClassPrintChoice {
    QList<const DocumentType*> documents;  // tree order
    StudentList pupils;                    // tree order
    ClassPrintDestination destination = ClassPrintDestination::Printer;
    MarginRect page1, page2;               // the preset chosen for the PDF destinations
};

// The dialog "Drukuj dla całej klasy" ("FDrukKlasy"): the documents of the tree (checkboxes),
// the pupils (all checked at first), the destination and, for PDFs, the margin preset. "Drukuj"
// accepts only with at least one document and one pupil chosen; the printer's own choices are
// made afterwards in the print dialog.
class TFDrukKlasy : public QDialog {
    Q_OBJECT

public:
    // `pupils` in tree order; `preselected` is checked at first (the tree's selection), if any.
    TFDrukKlasy(const StudentList& pupils, const DocumentType* preselected,
                QWidget* parent = nullptr);

    ClassPrintChoice choice() const;

    void checkAllPupils(bool checked);
    void tryAccept();

private:
    void buildControls(const DocumentType* preselected);
    void loadPresets();
    void updatePresetControls();

    StudentList m_pupils;
    MarginPresetList m_presets;
    std::array<QCheckBox*, 11> m_documents{};
    QListWidget* m_pupilList = nullptr;
    QRadioButton* m_toPrinter = nullptr;
    QRadioButton* m_toOnePdf = nullptr;
    QRadioButton* m_toPupilPdfs = nullptr;
    QComboBox* m_presetList = nullptr;
};
