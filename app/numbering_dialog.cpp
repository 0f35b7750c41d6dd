/*
 * Builds the numbering dialog: a spin box for the start number, a line edit for the format, a
 * label previewing the first number and an overwrite switch. request() and setRequest() move the
 * three values between the widgets and a NumberingRequest; the dialog itself numbers nothing. The
 * preview is recomputed whenever the start or the format changes. The format edit's validator is
 * given kFormatMaxLength, and each character it refuses shows its message as a hint at the field.
 */
#include "numbering_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "forms/input_hint.h"
#include "forms/text_input_validator.h"

namespace {

// The pupil dialog's limit for the number a format produces.
const int kFormatMaxLength = 48;

}  // namespace

TFNumeracja::TFNumeracja(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FNumeracja"));
    setWindowTitle(QStringLiteral("Numeruj świadectwa"));

    auto* intro = new QLabel(
        QStringLiteral("Uczniowie dostają kolejne numery w kolejności listy. Numer jest\n"
                       "„nr ucznia na świadectwie” z danych ucznia, drukowany na każdym\n"
                       "jego świadectwie."),
        this);

    m_start = new QSpinBox(this);
    m_start->setObjectName(QStringLiteral("NumerPoczatkowySpinBox"));
    // 0 is accepted as a start, and the upper bound keeps the start within six digits.
    m_start->setRange(0, 999999);
    m_start->setValue(1);

    // The default format is the bare number, so the default start of 1 previews as "1".
    m_format = new QLineEdit(QStringLiteral("{n}"), this);
    m_format->setObjectName(QStringLiteral("FormatNumeruEdit"));
    // The validator is parented to the edit, so it is deleted with the edit.
    auto* validator = new TextInputValidator(kFormatMaxLength, m_format);
    m_format->setValidator(validator);
    // Using m_format as the context object disconnects the lambda when the edit is destroyed.
    connect(validator, &TextInputValidator::characterRefused, m_format,
            [this](const QString& message) { showInputHint(m_format, message); });

    m_example = new QLabel(this);
    m_example->setObjectName(QStringLiteral("PrzykladLabel"));

    m_overwrite = new QCheckBox(QStringLiteral("nadpisz istniejące numery"), this);
    m_overwrite->setObjectName(QStringLiteral("NadpiszCheckBox"));

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("numer początkowy"), m_start);
    fields->addRow(QStringLiteral("format numeru ({n} to numer)"), m_format);
    fields->addRow(QStringLiteral("pierwszy numer"), m_example);
    // An empty label puts the check box in the field column, under the inputs.
    fields->addRow(QString(), m_overwrite);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKButton"));
    QPushButton* cancel = buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("AnulujButton"));
    // Wiring accepted to accept makes exec() return QDialog::Accepted, which the numbering command
    // tests before planning.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(fields);
    layout->addWidget(buttons);

    // Either input recomputes the preview; the overwrite switch has no effect on it.
    connect(m_start, &QSpinBox::valueChanged, this, &TFNumeracja::showExample);
    connect(m_format, &QLineEdit::textChanged, this, &TFNumeracja::showExample);
    // Called once here so the label is filled before any change happens.
    showExample();
}

NumberingRequest TFNumeracja::request() const {
    NumberingRequest request;
    request.startNumber = m_start->value();
    request.format = m_format->text();
    request.overwrite = m_overwrite->isChecked();
    return request;
}

void TFNumeracja::setRequest(const NumberingRequest& request) {
    m_start->setValue(request.startNumber);
    m_format->setText(request.format);
    m_overwrite->setChecked(request.overwrite);
}

void TFNumeracja::showExample() {
    const QString number = strFunCertificateNumber(m_format->text(), m_start->value());
    // An empty number is read as a format without {n}, and the label says so in place of a number.
    m_example->setText(number.isEmpty() ? QStringLiteral("(format musi zawierać {n})") : number);
}
