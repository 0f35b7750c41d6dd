#pragma once

#include <QString>
#include <QStringList>

class FormModel;

// The rule for a certificate "z wyróżnieniem": the average of the yearly grades at least 4.75
// and behaviour at least "bardzo dobre".
//
// Counted in the average: every compulsory subject of side 2 (Polish, history and society, the
// foreign language, mathematics, science, music, art, technology or "zajęcia techniczne",
// computer science or "zajęcia komputerowe", physical education) and, where they hold a grade,
// religion/ethics, the three further compulsory subjects and the three additional activities.
// A compulsory subject must hold a grade; only physical education may say "zwolniony" or
// "zwolniona" instead, and then it is left out. Texts like "nie uczęszczał" leave the optional
// subjects out. Grades are the six words of the scale, their usual abbreviations ("cel", "bdb",
// "db", "dst", "dop", "ndst") or the digits 1 to 6, in any letter case.

// The certificate's behaviour grade, which the rule and the required fields both read.
inline const QString kBehaviourComponent =
    QStringLiteral("ZMIENNA_ZachowanieOcena_STR2_DATA_COMBOBOX");

// 6 for "celujący" down to 1 for "niedostateczny"; 0 for a text that is no grade.
int iFunGradeValue(const QString& text);

struct DistinctionAssessment {
    enum class Verdict {
        Qualifies,
        DoesNotQualify,
        Undecided,  // a compulsory grade or the behaviour is empty or no grade at all
    };
    Verdict verdict = Verdict::Undecided;
    int gradeSum = 0;
    int gradeCount = 0;
    bool averageHighEnough = false;
    bool behaviourGoodEnough = false;
    QString behaviour;           // as written
    QString undecidedComponent;  // the first field that left it undecided

    // "4,75": two decimals, cut (not rounded) so 4.749 never reads as qualifying.
    QString averageText() const;
};

DistinctionAssessment assessDistinction(const FormModel& certificate);

// The components the average counts on this certificate, in form order (for the manual's
// statement and the tests): compulsory first, then the optional ones.
QStringList compulsoryGradeComponents(const FormModel& certificate);
QStringList optionalGradeComponents(const FormModel& certificate);
