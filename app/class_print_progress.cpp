/*
 * Shows how far a class print has got: showProgress writes the pupil's name with a one-based
 * position and moves the bar over the planned pages. "Przerwij", Escape and the close button only
 * raise a flag, which the run reads through stopRequested().
 */
#include "class_print_progress.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "classwork/class_print.h"

TFPostepDruku::TFPostepDruku(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FPostepDruku"));
    setWindowTitle(QStringLiteral("Drukowanie klasy"));
    setWindowModality(Qt::ApplicationModal);
    setMinimumWidth(420);

    auto* layout = new QVBoxLayout(this);
    m_pupil = new QLabel(QStringLiteral("Przygotowanie wydruku…"), this);
    m_pupil->setObjectName(QStringLiteral("UczenLabel"));
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("PostepProgressBar"));
    // A 0..0 range would turn the bar into a busy indicator, so it starts at 0..1 until the first
    // report.
    m_bar->setRange(0, 1);
    m_bar->setValue(0);
    m_bar->setFormat(QStringLiteral("strona %v z %m"));
    m_stopButton = new QPushButton(QStringLiteral("Przerwij"), this);
    m_stopButton->setObjectName(QStringLiteral("PrzerwijButton"));
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(m_stopButton);
    layout->addWidget(m_pupil);
    layout->addWidget(m_bar);
    layout->addLayout(bottom);

    connect(m_stopButton, &QPushButton::clicked, this, &TFPostepDruku::requestStop);
}

void TFPostepDruku::showProgress(const ClassPrintProgress& progress) {
    // Once a stop is asked for, the label keeps its stopping message; only the bar goes on moving.
    if (!m_stop) {
        m_pupil->setText(QStringLiteral("Uczeń: %1 (%2 z %3)")
                             .arg(progress.pupilName)
                             .arg(progress.pupilIndex + 1)
                             .arg(progress.pupilCount));
    }
    // qMax keeps the maximum at 1 or more. For example, 0 planned pages gives 0..1, not the busy
    // indicator.
    m_bar->setRange(0, qMax(1, progress.pagesPlanned));
    m_bar->setValue(progress.pagesPrinted);
}

void TFPostepDruku::requestStop() {
    m_stop = true;
    // Disabled so a second click cannot repeat the request.
    m_stopButton->setEnabled(false);
    m_pupil->setText(QStringLiteral("Przerywanie po bieżącej stronie…"));
}

// Escape and the title bar's close button both end in reject(). Not calling the base class keeps
// the window open while the run goes on.
void TFPostepDruku::reject() {
    requestStop();
}
