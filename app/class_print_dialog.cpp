/*
 * Builds the class-print dialog and checks what the user chose in it. The constructor lays out the
 * document checkboxes, a pupil list with every row checked, three destination radio buttons and a
 * margin-preset combo box, then fills the combo from the settings file. choice() reads the
 * controls back into a ClassPrintChoice. It pairs checkboxes with treeDocumentTypes() and list
 * rows with the pupils copied at construction, both by index, so each must keep the order it was
 * built in. tryAccept() rebuilds that choice and closes the dialog only when it passes every
 * check.
 */
#include "class_print_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "forms/document_types.h"
#include "forms/prompter.h"
#include "storage/paths.h"

namespace {

// Shared by the window title and every warning box the dialog raises, so they all read alike.
const QString kCaption = QStringLiteral("Drukuj dla całej klasy");

// One OK button only; every caller returns right after it, so the dialog stays open with the
// user's ticks in place.
void warn(QWidget* parent, const QString& text) {
    prompter().message(parent, text, kCaption, PromptIcon::Warning, PromptButtons::Ok);
}

}  // namespace

TFDrukKlasy::TFDrukKlasy(const StudentList& pupils, const DocumentType* preselected,
                         QWidget* parent)
    : QDialog(parent), m_pupils(pupils) {
    setObjectName(QStringLiteral("FDrukKlasy"));
    setWindowTitle(kCaption);
    // Order matters: loadPresets fills the combo box that buildControls creates.
    // updatePresetControls then disables that combo, because the printer button starts checked.
    buildControls(preselected);
    loadPresets();
    updatePresetControls();
}

void TFDrukKlasy::buildControls(const DocumentType* preselected) {
    auto* layout = new QVBoxLayout(this);
    auto* lists = new QHBoxLayout;

    auto* documents = new QGroupBox(QStringLiteral("Dokumenty"), this);
    auto* documentColumn = new QVBoxLayout(documents);
    const QList<const DocumentType*>& types = treeDocumentTypes();
    // At most as many checkboxes as m_documents has slots (eleven) are made. With fewer types the
    // remaining slots stay null. choice() uses the same bound, so it never reads a null slot.
    for (int i = 0; i < types.size() && i < int(m_documents.size()); ++i) {
        auto* box = new QCheckBox(types.at(i)->caption, documents);
        // The name carries the type's number, not its position in the list.
        box->setObjectName(QStringLiteral("DokumentCheckBox%1").arg(types.at(i)->number));
        // Compared by pointer: with a null `preselected`, no box starts checked.
        box->setChecked(types.at(i) == preselected);
        documentColumn->addWidget(box);
        m_documents[i] = box;
    }
    documentColumn->addStretch();
    lists->addWidget(documents);

    auto* pupils = new QGroupBox(QStringLiteral("Uczniowie"), this);
    auto* pupilColumn = new QVBoxLayout(pupils);
    m_pupilList = new QListWidget(pupils);
    m_pupilList->setObjectName(QStringLiteral("UczniowieListBox"));
    // One row per pupil, in m_pupils order, so row N stands for m_pupils.at(N) when choice() reads
    // it back.
    for (const StudentListEntry& pupil : m_pupils) {
        auto* item = new QListWidgetItem(pupil.displayName, m_pupilList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    pupilColumn->addWidget(m_pupilList);
    auto* pupilButtons = new QHBoxLayout;
    auto* all = new QPushButton(QStringLiteral("Zaznacz wszystkich"), pupils);
    all->setObjectName(QStringLiteral("ZaznaczWszystkichButton"));
    auto* none = new QPushButton(QStringLiteral("Odznacz"), pupils);
    none->setObjectName(QStringLiteral("OdznaczButton"));
    // Neither pupil button is auto-default, so Enter in the dialog reaches the default "Drukuj"
    // and does not tick or clear every pupil.
    for (QPushButton* button : {all, none}) {
        button->setAutoDefault(false);
        pupilButtons->addWidget(button);
    }
    pupilColumn->addLayout(pupilButtons);
    lists->addWidget(pupils, 1);
    layout->addLayout(lists);

    auto* destination = new QGroupBox(QStringLiteral("Wydruk"), this);
    auto* grid = new QGridLayout(destination);
    m_toPrinter = new QRadioButton(QStringLiteral("&Na drukarkę (wybór drukarki i ustawień w "
                                                  "oknie drukowania)"),
                                   destination);
    m_toPrinter->setObjectName(QStringLiteral("DrukarkaRadioButton"));
    m_toPrinter->setChecked(true);
    m_toOnePdf = new QRadioButton(QStringLiteral("Do &jednego pliku PDF"), destination);
    m_toOnePdf->setObjectName(QStringLiteral("JedenPdfRadioButton"));
    m_toPupilPdfs =
        new QRadioButton(QStringLiteral("Do &osobnego pliku PDF dla każdego ucznia"), destination);
    m_toPupilPdfs->setObjectName(QStringLiteral("PdfUczniaRadioButton"));
    m_presetList = new QComboBox(destination);
    m_presetList->setObjectName(QStringLiteral("MarginesyComboBox"));
    grid->addWidget(m_toPrinter, 0, 0, 1, 2);
    grid->addWidget(m_toOnePdf, 1, 0, 1, 2);
    grid->addWidget(m_toPupilPdfs, 2, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Ustawienia wydruku"), destination), 3, 0);
    grid->addWidget(m_presetList, 3, 1);
    layout->addWidget(destination);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    auto* print = new QPushButton(QStringLiteral("Drukuj"), this);
    print->setObjectName(QStringLiteral("DrukujButton"));
    print->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    cancel->setObjectName(QStringLiteral("AnulujButton"));
    cancel->setAutoDefault(false);
    bottom->addWidget(print);
    bottom->addWidget(cancel);
    layout->addLayout(bottom);

    // Both buttons only change the list's check marks; m_pupils is untouched.
    connect(all, &QPushButton::clicked, this, [this] { checkAllPupils(true); });
    connect(none, &QPushButton::clicked, this, [this] { checkAllPupils(false); });
    // A switch of destination toggles two buttons and so calls updatePresetControls twice. That
    // does no harm, since it only reads the printer button.
    for (QRadioButton* button : {m_toPrinter, m_toOnePdf, m_toPupilPdfs})
        connect(button, &QRadioButton::toggled, this, &TFDrukKlasy::updatePresetControls);
    // "Drukuj" goes through tryAccept, which may keep the dialog open; "Anuluj" rejects at once.
    connect(print, &QPushButton::clicked, this, &TFDrukKlasy::tryAccept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The PDF destinations take the preset here; the printer's comes from the print dialog.
void TFDrukKlasy::loadPresets() {
    ErrorStream err;
    const QString path = strFunGetSettingsFilePath(err, false);
    // When the settings path is empty or reading fails, the list is emptied so no partly read list
    // reaches the combo. The combo then stays empty, its current index is -1, and tryAccept
    // refuses both PDF destinations.
    if (path.isEmpty() || !bFunMarginReadData(err, path, m_presets)) m_presets.clear();
    // Combo index i stands for m_presets[i]; choice() relies on this one-to-one order.
    for (const MarginPreset& preset : m_presets) m_presetList->addItem(preset.name);
}

void TFDrukKlasy::updatePresetControls() {
    // The combo matters only for the PDF destinations, so it is enabled whenever the printer is
    // not chosen.
    m_presetList->setEnabled(!m_toPrinter->isChecked());
}

void TFDrukKlasy::checkAllPupils(bool checked) {
    for (int row = 0; row < m_pupilList->count(); ++row)
        m_pupilList->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

ClassPrintChoice TFDrukKlasy::choice() const {
    ClassPrintChoice choice;
    const QList<const DocumentType*>& types = treeDocumentTypes();
    // Documents are collected in tree order, whatever order they were ticked in.
    for (int i = 0; i < types.size() && i < int(m_documents.size()); ++i)
        if (m_documents[i]->isChecked()) choice.documents << types.at(i);
    // Bounded by both counts, so a row without a matching pupil is never read.
    for (int row = 0; row < m_pupilList->count() && row < m_pupils.size(); ++row)
        if (m_pupilList->item(row)->checkState() == Qt::Checked) choice.pupils << m_pupils.at(row);
    // With neither PDF button checked, the destination keeps its Printer default.
    if (m_toOnePdf->isChecked()) choice.destination = ClassPrintDestination::OnePdf;
    if (m_toPupilPdfs->isChecked()) choice.destination = ClassPrintDestination::PdfPerPupil;
    // With no preset (index -1 or out of range), page1 and page2 keep their default MarginRect and
    // the choice is still returned. tryAccept stops that case for the PDF destinations.
    const int preset = m_presetList->currentIndex();
    if (preset >= 0 && preset < m_presets.size()) {
        const MarginPreset& p = m_presets.at(preset);
        choice.page1 = marginRectOf(p, 1);
        choice.page2 = marginRectOf(p, 2);
    }
    return choice;
}

void TFDrukKlasy::tryAccept() {
    const ClassPrintChoice chosen = choice();
    // The checks run in order: documents, pupils, then preset. The first one that fails warns and
    // returns without accepting.
    if (chosen.documents.isEmpty()) {
        warn(this, QStringLiteral("Zaznacz co najmniej jeden dokument do wydruku."));
        return;
    }
    if (chosen.pupils.isEmpty()) {
        warn(this, QStringLiteral("Zaznacz co najmniej jednego ucznia."));
        return;
    }
    // Without a preset a PDF would put the pages nowhere sensible.
    if (chosen.destination != ClassPrintDestination::Printer && m_presetList->currentIndex() < 0) {
        warn(this, QStringLiteral("Brak ustawień wydruku (marginesów) do zapisu w pliku PDF."));
        return;
    }
    accept();
}
