/*
 * Decides whether a filled certificate meets the distinction rule. Behaviour is read first. Then
 * each compulsory grade the form has is turned into a number by iFunGradeValue and summed, and
 * after that the optional grades that hold a grade are added. The first empty or unreadable
 * compulsory grade, or an empty behaviour, stops the assessment as Undecided and names that field;
 * physical education alone may hold an exemption instead. The average is compared in integers, and
 * averageText prints it cut to hundredths.
 */
#include "distinction_rule.h"

#include "forms/field_model.h"

namespace {

// Kept apart because it is the one compulsory subject whose grade an exemption text may replace.
const QString kPhysicalEducation = QStringLiteral("ZMIENNA_WfOcena_STR2_DATA_COMBOBOX");

// Both series: the a series names two subjects differently, so a form has one of each pair.
const char* const kCompulsory[] = {
    "ZMIENNA_PolskiOcena_STR2_DATA_COMBOBOX",     "ZMIENNA_HistoriaOcena_STR2_DATA_COMBOBOX",
    "ZMIENNA_JObcyOcena_STR2_DATA_COMBOBOX",      "ZMIENNA_MatematykaOcena_STR2_DATA_COMBOBOX",
    "ZMIENNA_PrzyrodaOcena_STR2_DATA_COMBOBOX",   "ZMIENNA_MuzykaOcenaBox_STR2_DATA_COMBOBOX",
    "ZMIENNA_PlastykaOcena_STR2_DATA_COMBOBOX",   "ZMIENNA_TechnikaOcena_STR2_DATA_COMBOBOX",
    "ZMIENNA_ZajTechniczneOcena_STR2_DATA_COMBOBOX", "ZMIENNA_InformatykaOcena_STR2_DATA_COMBOBOX",
    "ZMIENNA_ZajKomputeroweOcena_STR2_DATA_COMBOBOX", "ZMIENNA_WfOcena_STR2_DATA_COMBOBOX",
};

const char* const kOptional[] = {
    "ZMIENNA_ReligiaOcena_STR2_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkowyDodOcena1_STR2_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkowyDodOcena2_STR2_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkowyDodOcena3_STR2_DATA_COMBOBOX",
    "ZMIENNA_DodatkowyEduOcena1_STR2_DATA_COMBOBOX",
    "ZMIENNA_DodatkowyEduOcena2_STR2_DATA_COMBOBOX",
    "ZMIENNA_DodatkowyEduOcena3_STR2_DATA_COMBOBOX",
};

// Keeps the names in table order, dropping those the form lacks, so a certificate from either
// series yields only its own member of each differently named pair.
template <size_t N>
QStringList present(const FormModel& form, const char* const (&names)[N]) {
    QStringList list;
    for (const char* name : names) {
        const QString text = QString::fromLatin1(name);
        if (form.hasComponent(text)) list << text;
    }
    return list;
}

// Trimmed and lower-cased, so " Zwolniona" counts too; any other non-grade text is no exemption.
bool isExemption(const QString& text) {
    const QString t = text.trimmed().toLower();
    return t == QStringLiteral("zwolniony") || t == QStringLiteral("zwolniona");
}

}  // namespace

int iFunGradeValue(const QString& text) {
    static const QList<QStringList> kScale{
        {QStringLiteral("niedostateczny"), QStringLiteral("ndst"), QStringLiteral("1")},
        {QStringLiteral("dopuszczający"), QStringLiteral("dop"), QStringLiteral("2")},
        {QStringLiteral("dostateczny"), QStringLiteral("dst"), QStringLiteral("3")},
        {QStringLiteral("dobry"), QStringLiteral("db"), QStringLiteral("4")},
        {QStringLiteral("bardzo dobry"), QStringLiteral("bdb"), QStringLiteral("5")},
        {QStringLiteral("celujący"), QStringLiteral("cel"), QStringLiteral("6")},
    };
    // simplified() collapses inner spaces, so "bardzo  dobry" still matches; the row index plus 1
    // is the value, e.g. "BDB" becomes "bdb", found in row 4, giving 5.
    const QString t = text.simplified().toLower();
    for (int value = 1; value <= 6; ++value) {
        if (kScale.at(value - 1).contains(t)) return value;
    }
    return 0;
}

QString DistinctionAssessment::averageText() const {
    if (gradeCount == 0) return QStringLiteral("0,00");
    // Integer division cuts: a sum of 57 over 12 grades gives 475, printed "4,75"; 56 over 12
    // gives 466, printed "4,66".
    const int hundredths = gradeSum * 100 / gradeCount;
    return QStringLiteral("%1,%2").arg(hundredths / 100).arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

QStringList compulsoryGradeComponents(const FormModel& certificate) {
    return present(certificate, kCompulsory);
}

QStringList optionalGradeComponents(const FormModel& certificate) {
    return present(certificate, kOptional);
}

DistinctionAssessment assessDistinction(const FormModel& certificate) {
    DistinctionAssessment a;
    using Verdict = DistinctionAssessment::Verdict;
    a.behaviour = certificate.text(kBehaviourComponent).trimmed();
    // An empty behaviour leaves the verdict Undecided with no grades counted.
    if (a.behaviour.isEmpty()) {
        a.undecidedComponent = kBehaviourComponent;
        return a;
    }
    const QString behaviour = a.behaviour.simplified().toLower();
    a.behaviourGoodEnough =
        behaviour == QStringLiteral("wzorowe") || behaviour == QStringLiteral("bardzo dobre");

    for (const QString& name : compulsoryGradeComponents(certificate)) {
        const QString text = certificate.text(name);
        const int value = iFunGradeValue(text);
        if (value > 0) {
            a.gradeSum += value;
            ++a.gradeCount;
        } else if (!(name == kPhysicalEducation && isExemption(text))) {
            a.undecidedComponent = name;
            return a;
        }
    }
    for (const QString& name : optionalGradeComponents(certificate)) {
        const int value = iFunGradeValue(certificate.text(name));
        if (value > 0) {
            a.gradeSum += value;
            ++a.gradeCount;
        }
    }
    // 4.75 exactly as a fraction: sum / count >= 19 / 4.
    a.averageHighEnough = a.gradeCount > 0 && a.gradeSum * 4 >= a.gradeCount * 19;
    a.verdict = a.averageHighEnough && a.behaviourGoodEnough ? Verdict::Qualifies
                                                             : Verdict::DoesNotQualify;
    return a;
}
