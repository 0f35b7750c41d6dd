/*
 * Reads a PESEL number and compares it with the pupil's own data. readPesel checks length, digits
 * and check digit in that order before decoding the birth date and sex, so each later step may
 * assume eleven digits. peselMismatches turns a problem into one message. For a good number it
 * instead compares the number with the birth date parsed from the pupil's words and with the
 * stated sex.
 */
#include "pesel.h"

#include <QRegularExpression>
#include <QStringList>

#include "forms/pupil_model.h"

namespace {

// The month names as the pupil data write them (genitive), January first.
const QStringList& monthNames() {
    static const QStringList names{
        QStringLiteral("stycznia"),  QStringLiteral("lutego"),   QStringLiteral("marca"),
        QStringLiteral("kwietnia"),  QStringLiteral("maja"),     QStringLiteral("czerwca"),
        QStringLiteral("lipca"),     QStringLiteral("sierpnia"), QStringLiteral("września"),
        QStringLiteral("października"), QStringLiteral("listopada"), QStringLiteral("grudnia")};
    return names;
}

int digitAt(const QString& text, int index) {
    // Meaningful only once the characters were checked to be ASCII digits.
    return text.at(index).unicode() - '0';
}

// The month field carries the century: 81-92 the 1800s, 01-12 the 1900s, 21-32 the 2000s,
// 41-52 the 2100s, 61-72 the 2200s.
QDate dateFromPesel(const QString& pesel) {
    const int yy = digitAt(pesel, 0) * 10 + digitAt(pesel, 1);
    const int mm = digitAt(pesel, 2) * 10 + digitAt(pesel, 3);
    const int dd = digitAt(pesel, 4) * 10 + digitAt(pesel, 5);
    // mm / 20 picks the century and mm % 20 the month: 81 gives index 4, the 1800s, month 1; 25
    // gives index 1, the 2000s, month 5. Since mm is at most 99, the index stays within 0 to 4.
    const int century = mm / 20;  // 0..4
    const int month = mm % 20;
    static const int kCenturyStart[] = {1900, 2000, 2100, 2200, 1800};
    return QDate(kCenturyStart[century] + yy, month, dd);  // invalid for months 13..19
}

}  // namespace

PeselReading readPesel(const QString& pesel) {
    PeselReading reading;
    if (pesel.size() != 11) {
        reading.problem = PeselProblem::Length;
        return reading;
    }
    for (const QChar c : pesel) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            reading.problem = PeselProblem::NotDigits;
            return reading;
        }
    }
    // Weighted sum of the first ten digits; the check digit is what brings it up to a multiple of
    // 10, e.g. sum 101 needs 9, and sum 100 needs 0 because the outer % 10 turns 10 into 0.
    static const int kWeights[] = {1, 3, 7, 9, 1, 3, 7, 9, 1, 3};
    int sum = 0;
    for (int i = 0; i < 10; ++i) sum += kWeights[i] * digitAt(pesel, i);
    if ((10 - sum % 10) % 10 != digitAt(pesel, 10)) {
        reading.problem = PeselProblem::Checksum;
        return reading;
    }
    reading.birthDate = dateFromPesel(pesel);
    if (!reading.birthDate.isValid()) {
        reading.problem = PeselProblem::InvalidDate;
        return reading;
    }
    reading.female = digitAt(pesel, 9) % 2 == 0;
    return reading;
}

QDate birthDateFromPupilData(const QString& dayAndMonth, const QString& year) {
    // Four digits, optionally followed by "r" or "r.", with spaces allowed around them.
    static const QRegularExpression yearPattern(QStringLiteral("^\\s*(\\d{4})\\s*(r\\.?)?\\s*$"));
    const QRegularExpressionMatch yearMatch = yearPattern.match(year);
    if (!yearMatch.hasMatch()) return QDate();
    const int y = yearMatch.captured(1).toInt();

    static const QRegularExpression wordsPattern(QStringLiteral("^\\s*(\\d{1,2})\\s+(\\S+)\\s*$"));
    static const QRegularExpression digitsPattern(
        QStringLiteral("^\\s*(\\d{1,2})\\s*\\.\\s*(\\d{1,2})\\s*\\.?\\s*$"));
    QRegularExpressionMatch match = wordsPattern.match(dayAndMonth);
    if (match.hasMatch()) {
        // indexOf gives -1 for an unknown month word, which becomes 0 and fails; the word is
        // lower-cased, so "Marca" still matches.
        const int month = int(monthNames().indexOf(match.captured(2).toLower())) + 1;
        if (month == 0) return QDate();
        return QDate(y, month, match.captured(1).toInt());
    }
    match = digitsPattern.match(dayAndMonth);
    // The day comes first: "05.03" gives 5 March. QDate rejects an impossible day such as 31.02,
    // so the result may be invalid.
    if (match.hasMatch()) return QDate(y, match.captured(2).toInt(), match.captured(1).toInt());
    return QDate();
}

QString strFunPolishDate(const QDate& date) {
    return QStringLiteral("%1 %2 %3")
        .arg(date.day())
        .arg(monthNames().at(date.month() - 1))
        .arg(date.year());
}

QList<PeselMismatch> peselMismatches(const QString& pesel, const QString& dayAndMonth,
                                     const QString& year, const QString& sex) {
    if (pesel.isEmpty()) return {};
    const QString field = PupilModel::kPesel;
    const PeselReading reading = readPesel(pesel);
    switch (reading.problem) {
        case PeselProblem::Length:
            return {{field, QStringLiteral("numer PESEL ma %1 znaków zamiast 11").arg(pesel.size())}};
        case PeselProblem::NotDigits:
            return {{field, QStringLiteral("numer PESEL może zawierać tylko cyfry")}};
        case PeselProblem::Checksum:
            return {{field, QStringLiteral("cyfra kontrolna numeru PESEL się nie zgadza: numer "
                                           "jest błędnie wpisany")}};
        case PeselProblem::InvalidDate:
            return {{field, QStringLiteral("numer PESEL zawiera nieistniejącą datę urodzenia")}};
        case PeselProblem::None:
            break;
    }

    QList<PeselMismatch> mismatches;
    const QDate stated = birthDateFromPupilData(dayAndMonth, year);
    // Compared as dates, so "05.03" and "5 marca" with the same year agree.
    if (stated.isValid() && stated != reading.birthDate) {
        mismatches << PeselMismatch{
            PupilModel::kBirthDay,
            QStringLiteral("data urodzenia %1 nie zgadza się z numerem PESEL, który podaje %2")
                .arg(strFunPolishDate(stated), strFunPolishDate(reading.birthDate))};
    }
    const bool statedKnown = sex == PupilModel::kFemale || sex == PupilModel::kMale;
    if (statedKnown && (sex == PupilModel::kFemale) != reading.female) {
        mismatches << PeselMismatch{
            PupilModel::kSex,
            QStringLiteral("płeć „%1” nie zgadza się z numerem PESEL, który podaje „%2”")
                .arg(sex, reading.female ? PupilModel::kFemale : PupilModel::kMale)};
    }
    return mismatches;
}
