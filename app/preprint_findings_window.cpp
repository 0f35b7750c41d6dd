/*
 * Shows the findings in a four-column list and reports the one the user activates. setFindings
 * keeps a copy of the findings and stores each row's position in that copy under kFindingRole.
 * activate then maps a row back to its finding by index rather than by text. The copy and the rows
 * are replaced together in the same call, so they stay in step. The buttons only close the window
 * or emit checkAgainRequested; the checks run elsewhere.
 */
#include "preprint_findings_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const int kFindingRole = Qt::UserRole;

}  // namespace

TFSprawdzenie::TFSprawdzenie(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FSprawdzenie"));
    setWindowTitle(QStringLiteral("Sprawdź przed drukiem"));
    resize(900, 420);

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("PodsumowanieLabel"));

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ZnaleziskaList"));
    // Findings have no children, so the tree is drawn as a flat list.
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("Uczeń"), QStringLiteral("Dokument"),
                             QStringLiteral("Pole"), QStringLiteral("Co jest nie tak")});
    m_list->header()->setStretchLastSection(true);
    // itemActivated fires on a double click or Enter, matching the hint below the list.
    connect(m_list, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { activate(item); });

    auto* hint = new QLabel(
        QStringLiteral("Dwukrotne kliknięcie lub Enter otwiera dokument z zaznaczonym polem."), this);

    auto* again = new QPushButton(QStringLiteral("Sprawdź ponownie"), this);
    again->setObjectName(QStringLiteral("SprawdzPonownieButton"));
    connect(again, &QPushButton::clicked, this, &TFSprawdzenie::checkAgainRequested);
    auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
    close->setObjectName(QStringLiteral("ZamknijButton"));
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // Enter in the list opens a finding; it must not press a button of the window.
    again->setAutoDefault(false);
    close->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(hint, 1);
    buttons->addWidget(again);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
}

void TFSprawdzenie::setFindings(const QList<PreprintFinding>& findings) {
    m_findings = findings;
    m_list->clear();
    for (int i = 0; i < findings.size(); ++i) {
        const PreprintFinding& f = findings.at(i);
        auto* item = new QTreeWidgetItem(
            m_list, {f.pupilName, strFunFindingDocumentName(f.documentType),
                     f.component.isEmpty() ? QString() : strFunFieldCaption(f.component),
                     f.message});
        // Row i holds index i into m_findings.
        item->setData(0, kFindingRole, i);
        item->setToolTip(3, f.message);
    }
    // The last column stretches, so only the first three are fitted to their contents.
    for (int column = 0; column < 3; ++column) m_list->resizeColumnToContents(column);
    m_summary->setText(QStringLiteral("Znaleziono: %1").arg(findings.size()));
    // Making the first row current lets Enter open it straight away.
    if (m_list->topLevelItemCount() > 0) m_list->setCurrentItem(m_list->topLevelItem(0));
}

void TFSprawdzenie::activate(QTreeWidgetItem* item) {
    if (!item) return;
    const int index = item->data(0, kFindingRole).toInt();
    // A stored index outside the current copy emits nothing.
    if (index >= 0 && index < m_findings.size()) emit findingActivated(m_findings.at(index));
}
