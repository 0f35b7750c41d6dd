#pragma once

#include <QDialog>

#include "classwork/certificate_numbering.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// "Numeruj świadectwa": the start number, the format of a number ("{n}" stands for it) and
// whether pupils who have a number get a new one. Only asks; the command does the numbering.
class TFNumeracja : public QDialog {
    Q_OBJECT
public:
    explicit TFNumeracja(QWidget* parent = nullptr);

    NumberingRequest request() const;
    void setRequest(const NumberingRequest& request);

    QSpinBox* startNumberBox() const { return m_start; }
    QLineEdit* formatEdit() const { return m_format; }
    QCheckBox* overwriteBox() const { return m_overwrite; }

private:
    void showExample();

    QSpinBox* m_start;
    QLineEdit* m_format;
    QCheckBox* m_overwrite;
    QLabel* m_example;
};
