#pragma once

#include <QDialog>
#include <QList>

#include "classwork/preprint_checks.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

// "Sprawdź przed drukiem": the findings of the checks, one row each (pupil, document, field,
// what is wrong). Activating a row (double click, Enter) asks for that document to be opened
// with the field outlined. Not modal, so the list stays at hand while the user corrects.
class TFSprawdzenie : public QDialog {
    Q_OBJECT
public:
    explicit TFSprawdzenie(QWidget* parent = nullptr);

    void setFindings(const QList<PreprintFinding>& findings);
    const QList<PreprintFinding>& findings() const { return m_findings; }
    QTreeWidget* list() const { return m_list; }

signals:
    void findingActivated(const PreprintFinding& finding);
    void checkAgainRequested();

private:
    void activate(QTreeWidgetItem* item);

    QList<PreprintFinding> m_findings;
    QTreeWidget* m_list;
    QLabel* m_summary;
};
