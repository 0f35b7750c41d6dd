#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
struct ClassPrintProgress;

// The progress window of a class print ("FPostepDruku"): the pupil being printed, a bar over
// the planned pages and "Przerwij", which asks the run to stop after the current page. It is
// shown application-modal without a loop of its own; the run updates it after every page and
// lets the event loop run then, so it paints and takes the click.
class TFPostepDruku : public QDialog {
    Q_OBJECT

public:
    explicit TFPostepDruku(QWidget* parent = nullptr);

    void showProgress(const ClassPrintProgress& progress);
    bool stopRequested() const { return m_stop; }
    void requestStop();

protected:
    // Closing the window while the run goes on means the same as "Przerwij".
    void reject() override;

private:
    QLabel* m_pupil = nullptr;
    QProgressBar* m_bar = nullptr;
    QPushButton* m_stopButton = nullptr;
    bool m_stop = false;
};
