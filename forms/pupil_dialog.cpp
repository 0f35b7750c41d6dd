/*
 * Builds the pupil dialog's form from the PupilModel's components and sends its OK and close
 * actions through the shared pupil confirmation and unsaved-edit logic. The constructor asks the
 * ComponentBinder for one widget per component, labels each with its caption, and chains the tab
 * order from the fields to OK and Anuluj. Each non-spontaneous show refills the place lists, sets
 * the focus and snapshots the model's values in m_atOpening. reject compares the model against
 * that snapshot, so the snapshot must be taken on every opening before a close is judged.
 */
#include "pupil_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "forms/component_binder.h"
#include "forms/pupil_model.h"

TFDaneUcznia::TFDaneUcznia(PupilModel& pupil, PupilSaver& saver, ErrorStream& err, QWidget* parent)
    : QDialog(parent),
      m_pupil(pupil),
      m_saver(saver),
      m_err(err),
      m_binder(new ComponentBinder(pupil, this)) {
    setObjectName(QStringLiteral("FDaneUcznia"));
    setWindowTitle(QStringLiteral("Dane ucznia"));

    auto* fields = new QFormLayout;
    for (int i = 0; i < m_pupil.componentCount(); ++i) {
        QWidget* widget = m_binder->bind(i, this);
        // A component the binder gives no widget for gets no row and stays out of m_widgets and
        // the tab order.
        if (!widget) continue;
        // The width is counted in average characters of the dialog's font, so it grows with the
        // font instead of being fixed in pixels.
        widget->setMinimumWidth(fontMetrics().averageCharWidth() * 32);
        m_widgets.append(widget);
        // The caption is looked up by the widget's object name, and an unknown name gives an empty
        // label.
        auto* label = new QLabel(strFunPupilFieldCaption(widget->objectName()), this);
        label->setBuddy(widget);
        fields->addRow(label, widget);
    }

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    cancel->setObjectName(QStringLiteral("AnulujButton"));
    connect(ok, &QPushButton::clicked, this, &TFDaneUcznia::OKButtonClick);
    connect(cancel, &QPushButton::clicked, this, &TFDaneUcznia::AnulujButtonClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    QList<QWidget*> tabOrder = m_widgets;
    tabOrder << ok << cancel;
    // Links each entry to the next: five fields plus OK and Anuluj give six setTabOrder calls, the
    // last one from OK to Anuluj.
    for (int i = 1; i < tabOrder.size(); ++i) setTabOrder(tabOrder.at(i - 1), tabOrder.at(i));
}

bool TFDaneUcznia::outlineComponent(const QString& name) {
    return m_binder->outline(name);
}

void TFDaneUcznia::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window coming back from the task bar is not opened anew.
    if (!event->spontaneous()) {
        FormShow();
        m_atOpening.remember(m_pupil);
    }
}

void TFDaneUcznia::FormShow() {
    fillPlaceLists(m_pupil, m_err, this);
    // Every opening starts at the surname, whatever field had the cursor last time, unless a
    // field was outlined for correction.
    if (QWidget* outlined = m_binder->outlinedWidget()) {
        outlined->setFocus(Qt::OtherFocusReason);
    } else if (!m_widgets.isEmpty()) {
        m_widgets.first()->setFocus(Qt::OtherFocusReason);
    }
}

void TFDaneUcznia::OKButtonClick() {
    const PupilConfirmation result = confirmPupil(m_pupil, m_mode, m_oldTableName, m_saver, m_err, this);
    if (result.saved) {
        accept();
        return;
    }
    // When nothing was saved and no component is named, the dialog stays open and the focus stays
    // where it was.
    if (result.focusComponent.isEmpty()) return;
    if (QWidget* field = m_binder->widget(m_pupil.indexOf(result.focusComponent))) field->setFocus();
}

void TFDaneUcznia::AnulujButtonClick() {
    reject();
}

void TFDaneUcznia::reject() {
    // "Tak" runs OKButtonClick, which closes the dialog only through accept after a successful
    // save.
    vFunCloseWithoutOk(
        this, m_pupil, m_atOpening, [this] { OKButtonClick(); }, [this] { QDialog::reject(); });
}
