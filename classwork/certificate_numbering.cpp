/*
 * Plans and writes certificate numbers for a class. strFunPlanNumbering checks the request and
 * then lists, pupil by pupil in the order of pupils.pupils, each old and new number; the first
 * problem found refuses the whole plan. bFunApplyNumbering writes each step through a fresh
 * FormRegistry and bFunReplaceCertData. It takes each pupil's records from the ClassPupils passed
 * to it, not from the file. Both functions find the number in records with id "DANE UCZNIA" and
 * the register-number component.
 */
#include "certificate_numbering.h"

#include <QHash>

#include "forms/form_registry.h"
#include "forms/pupil_model.h"
#include "storage/cp1250.h"
#include "storage/error_stream.h"
#include "storage/pupil_store.h"

namespace {

// The placeholder is matched literally and case-sensitively. replace substitutes every occurrence,
// so "{n}-{n}" with 7 gives "7-7".
const QString kPlaceholder = QStringLiteral("{n}");
// The pupil dialog's limit for the field.
const int kNumberMaxLength = 48;

// Returns "" when the pupil has no such record. The id must match exactly, but the component name
// is compared ignoring case.
QString storedNumber(const ClassPupil& pupil) {
    QString number;
    for (const FieldRecord& record : pupil.records) {
        if (record.id == QLatin1String("DANE UCZNIA") &&
            record.compName.compare(PupilModel::kRegisterNumber, Qt::CaseInsensitive) == 0)
            number = record.value;  // the last record wins, as when it is applied
    }
    return number;
}

// Returns the first pupil whose table matches, or null; bFunApplyNumbering reports a null as a
// failed step.
const ClassPupil* pupilOfTable(const ClassPupils& pupils, const QString& table) {
    for (const ClassPupil& pupil : pupils.pupils) {
        if (pupil.entry.tableName == table) return &pupil;
    }
    return nullptr;
}

}  // namespace

QString strFunCertificateNumber(const QString& format, int number) {
    if (!format.contains(kPlaceholder)) return QString();
    // The format is copied because replace works in place: "{n}/A" with 14 gives "14/A".
    QString text = format;
    return text.replace(kPlaceholder, QString::number(number));
}

namespace {

QString planNumbering(const ClassPupils& pupils, const NumberingRequest& request,
                      QList<NumberingStep>& steps) {
    if (!request.format.contains(kPlaceholder))
        return QStringLiteral("Format numeru musi zawierać {n} w miejscu liczby.");
    // The first character that cp1250::canEncode rejects is named in the refusal. Checks run in
    // this order, and only the first failing one is reported.
    for (const QChar c : request.format) {
        if (!cp1250::canEncode(c))
            return QStringLiteral("Format numeru zawiera znak, którego plik świadectw nie "
                                  "przechowa: „%1”.")
                .arg(c);
    }
    if (request.startNumber < 0) return QStringLiteral("Numer początkowy nie może być ujemny.");
    // With any unreadable pupil the stored numbers are not all known, so a clash cannot be ruled
    // out and the plan is refused outright.
    if (!pupils.unreadable.isEmpty())
        return QStringLiteral("Nie można odczytać wszystkich uczniów pliku (%1), więc nie "
                              "wiadomo, jakie numery już mają.")
            .arg(pupils.unreadable.first().tableName);

    // Numbers that stay: a new number equal to one of them would print twice.
    QHash<QString, QString> kept;  // number -> pupil
    // With overwrite set, kept stays empty, since every pupil is renumbered. Numbers are trimmed,
    // so " 5" and "5" count as the same. If two kept pupils share a number, the later pupil's name
    // is stored.
    for (const ClassPupil& pupil : pupils.pupils) {
        const QString number = storedNumber(pupil).trimmed();
        if (!number.isEmpty() && !request.overwrite) kept.insert(number, pupil.entry.displayName);
    }
    // A number is used only by a pupil who receives one. With start 1, pupils A (none), B ("3")
    // and C (none), and overwrite off, A gets 1 and C gets 2. With start 3, A's "3" meets B's kept
    // "3" and the plan is refused.
    int next = request.startNumber;
    for (const ClassPupil& pupil : pupils.pupils) {
        const QString old = storedNumber(pupil);
        // A stored number made only of spaces counts as none and is replaced.
        if (!old.trimmed().isEmpty() && !request.overwrite) continue;
        const QString number = strFunCertificateNumber(request.format, next++);
        // The length is checked after formatting, so a long format can push even small numbers
        // past 48 characters.
        if (number.size() > kNumberMaxLength)
            return QStringLiteral("Numer „%1” jest dłuższy niż %2 znaków.")
                .arg(number)
                .arg(kNumberMaxLength);
        if (kept.contains(number))
            return QStringLiteral("Numer „%1” ma już uczeń %2, więc nadanie go uczniowi %3 "
                                  "dałoby dwa świadectwa o tym samym numerze.")
                .arg(number, kept.value(number), pupil.entry.displayName);
        // oldNumber keeps the stored text untrimmed, as it is in the file.
        steps << NumberingStep{pupil.entry.tableName, pupil.entry.displayName, old, number};
    }
    return QString();
}

}  // namespace

QString strFunPlanNumbering(const ClassPupils& pupils, const NumberingRequest& request,
                            QList<NumberingStep>& steps) {
    // Clearing up front means steps from an earlier call never mix into this plan.
    steps.clear();
    const QString problem = planNumbering(pupils, request, steps);
    // planNumbering may already have appended steps before it hit the refusing pupil.
    if (!problem.isEmpty()) steps.clear();  // a refused plan changes nobody
    return problem;
}

bool bFunApplyNumbering(const QString& databasePath, const ClassPupils& pupils,
                        const QList<NumberingStep>& steps, QStringList& failed) {
    // An empty list of steps writes nothing and returns true.
    failed.clear();
    for (const NumberingStep& step : steps) {
        const ClassPupil* pupil = pupilOfTable(pupils, step.table);
        if (!pupil) {
            failed << step.pupilName + QStringLiteral(": brak ucznia w pliku");
            continue;
        }
        // Private forms: the pupil as stored, the number set, then applied once more so every
        // certificate copies it, and collected as the editing windows' save collects.
        FormRegistry forms;
        RecordList records = pupil->records;
        forms.applyPupil(records, step.table);
        forms.pupil().setText(PupilModel::kRegisterNumber, step.newNumber);
        // The first collect puts the newly set number into records, so it is among the values
        // applyAll hands to every form.
        forms.collectAll(records);
        forms.applyAll(records);
        forms.collectAll(records);
        ErrorStream err;
        // One pupil's failure does not stop the loop, and pupils saved before it stay saved.
        if (!bFunReplaceCertData(err, databasePath, step.table, step.table, records))
            failed << step.pupilName + QStringLiteral(": ") + err.text();
    }
    return failed.isEmpty();
}
