#pragma once

#include <QDate>
#include <QString>

// What a PESEL number says about its holder, and whether it can be a PESEL at all.

enum class PeselProblem {
    None,
    Length,       // not 11 characters
    NotDigits,    // a character other than 0-9
    Checksum,     // the check digit does not match: a digit was mistyped
    InvalidDate,  // the date part names no day (a month code outside the five centuries too)
};

struct PeselReading {
    PeselProblem problem = PeselProblem::None;
    QDate birthDate;      // valid only when problem is None
    bool female = false;  // the tenth digit is even
};

PeselReading readPesel(const QString& pesel);

// The pupil data keep the birth date as words: day and month ("1 stycznia", also "01.01") and
// the year ("2008 r."). An invalid date when they cannot be read as one.
QDate birthDateFromPupilData(const QString& dayAndMonth, const QString& year);

// "5 marca 2008": the date as the pupil data write it.
QString strFunPolishDate(const QDate& date);

// What is wrong with the pupil's PESEL against the pupil's own data, one Polish sentence per
// problem; empty when nothing is (an empty number is no PESEL problem: the required fields say
// so where it is needed). A birth date or sex the pupil data leave unreadable or empty is not
// compared.
struct PeselMismatch {
    QString component;  // the pupil-data field to correct
    QString message;
};
QList<PeselMismatch> peselMismatches(const QString& pesel, const QString& dayAndMonth,
                                     const QString& year, const QString& sex);
