#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "class_pupils.h"

class ErrorStream;

// Numbering the certificates of a class: consecutive numbers from a start number, in tree
// order, written into the pupil data's "nr ucznia na świadectwie". That field is the one number
// every certificate of the pupil prints (each certificate copies it when it is loaded), so a
// number written into one certificate's own field would be replaced at the next load.

struct NumberingRequest {
    int startNumber = 1;
    QString format = QStringLiteral("{n}");  // "{n}" stands for the number: "{n}/2026"
    bool overwrite = false;                  // also renumber pupils who have a number
};

struct NumberingStep {
    QString table;
    QString pupilName;
    QString oldNumber;
    QString newNumber;
};

// The format with the number put in; "" for a format without "{n}".
QString strFunCertificateNumber(const QString& format, int number);

// What numbering would change, pupil by pupil. "" when it may go ahead, else the Polish reason
// it must not (a format without "{n}" or with characters a class file cannot hold, a number
// too long for the field, a new number that a pupil keeping theirs already has, a class with
// unreadable pupils whose numbers are unknown).
QString strFunPlanNumbering(const ClassPupils& pupils, const NumberingRequest& request,
                            QList<NumberingStep>& steps);

// Writes each step's pupil through the whole-pupil save, one transaction per pupil: every
// other value stays as stored. Pupils whose save fails are named in `failed` with the reason;
// the others are saved. True when all were.
bool bFunApplyNumbering(const QString& databasePath, const ClassPupils& pupils,
                        const QList<NumberingStep>& steps, QStringList& failed);
