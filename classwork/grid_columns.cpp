/*
 * Builds the columns of the class grid and their headers. gridColumnsFor keeps the form's editable
 * one-line fields, and strFunGridHeader names each one. It cuts the stem out of the component name
 * and splits off trailing digits. The header then comes from a fixed table, else from the label
 * the form prints for that subject, else from the stem split into words. A row or column suffix
 * follows, chosen by the grade-sheet family page the form belongs to.
 */
#include "grid_columns.h"

#include <QHash>
#include <QRegularExpression>

#include "forms/field_model.h"
#include "forms/grade_sheet_family.h"
#include "storage/field_record.h"

namespace {

QString u8(const char* text) {
    return QString::fromUtf8(text);
}

// The part of a data or label name that says what it is: "ZMIENNA_PolskiOcena_STR2_DATA_COMBOBOX"
// gives "PolskiOcena", "STALY_JPolski_STR2_DATA_LABEL" gives "JPolski".
QString stemOf(const QString& name) {
    // The prefix and the STR part are optional, and the stem is matched lazily so the suffix is
    // not swallowed into it; ZMEINNA_ is accepted alongside ZMIENNA_. A name that does not fit is
    // returned whole.
    static const QRegularExpression pattern(QStringLiteral(
        "^(?:ZMIENNA_|ZMEINNA_|STALY_)?(.*?)(?:_STR[12])?_DATA_(?:EDIT|COMBOBOX|MEMO|LABEL)$"));
    const QRegularExpressionMatch match = pattern.match(name);
    return match.hasMatch() ? match.captured(1) : name;
}

// Stems whose printed caption is missing or says too little on its own.
const QHash<QString, QString>& namedStems() {
    // Looked up by the base stem with trailing digits already removed, so "RokSzkolny1" and
    // "RokSzkolny2" share one entry.
    static const QHash<QString, QString> names{
        {QStringLiteral("PolskiOcena"), u8("język polski")},
        {QStringLiteral("JObcyOcena"), u8("język obcy")},
        {QStringLiteral("JObcyOcn"), u8("język obcy")},
        {QStringLiteral("JObcyOpis"), u8("język obcy (nazwa)")},
        {QStringLiteral("RokSzkolny"), u8("rok szkolny")},
        {QStringLiteral("Rok"), u8("rok szkolny")},
        {QStringLiteral("Klasa"), u8("klasa")},
        {QStringLiteral("NazwaSzkolyPodstawowej"), u8("nazwa szkoły")},
        {QStringLiteral("NrSzkoly"), u8("nr szkoły")},
        {QStringLiteral("ImieSzkoly"), u8("imię szkoły")},
        {QStringLiteral("SzkolaWE"), u8("w/we")},
        {QStringLiteral("SzkolaMiasto"), u8("miejscowość szkoły")},
        {QStringLiteral("SzkolaWoj"), u8("województwo")},
        {QStringLiteral("TakNieOtrzymal"), u8("„nie” otrzymał")},
        {QStringLiteral("PromocjiE"), u8("promocj(ę)")},
        {QStringLiteral("PromocjaKlasa"), u8("promocja do klasy")},
        {QStringLiteral("Miejscowosc"), u8("miejscowość wydania")},
        {QStringLiteral("MiejscowoscDnia"), u8("dnia")},
        {QStringLiteral("MiejscowoscRok"), u8("rok wydania")},
        {QStringLiteral("Uposledzenie"), u8("uwagi, wiersz")},
        {QStringLiteral("ObowiazkowyDod"), u8("zajęcia obowiązkowe")},
        {QStringLiteral("ObowiazkowyDodOcena"), u8("zajęcia obowiązkowe – ocena")},
        {QStringLiteral("DodatkowyEdu"), u8("zajęcia dodatkowe")},
        {QStringLiteral("DodatkowyEduOcena"), u8("zajęcia dodatkowe – ocena")},
        {QStringLiteral("Indywidualny"), u8("indywidualny program, wiersz")},
        {QStringLiteral("Szczegolne"), u8("szczególne osiągnięcia, wiersz")},
        {QStringLiteral("NrDziennika"), u8("nr w dzienniku")},
        {QStringLiteral("DodatkowyOpis"), u8("zajęcia obowiązkowe")},
        {QStringLiteral("DodatkowyOcn"), u8("zajęcia obowiązkowe – ocena")},
        {QStringLiteral("DodatkowyEduOpis"), u8("zajęcia dodatkowe")},
        {QStringLiteral("DodatkowyEduOcn"), u8("zajęcia dodatkowe – ocena")},
        {QStringLiteral("Dodatkowy"), u8("zajęcia dodatkowe")},
        {QStringLiteral("GodzOpuszczoneOgolem"), u8("godziny opuszczone")},
        {QStringLiteral("GodzOpuszczoneNieusp"), u8("w tym nieusprawiedliwione")},
        {QStringLiteral("OpuszczoneNieusp"), u8("w tym nieusprawiedliwione")},
        {QStringLiteral("WynikiKlasyfikacji"), u8("wyniki klasyfikacji")},
        {QStringLiteral("Strona"), u8("strona")},
    };
    return names;
}

// On a year page the digits after a grade's stem are its column, or its row and column.
const QStringList& stemsNumberedByRow() {
    // For these stems numberSuffix shows the whole digit string after a space instead of reading
    // it as a column.
    static const QStringList stems{QStringLiteral("DodatkowyOpis"), QStringLiteral("DodatkowyEduOpis"),
                                   QStringLiteral("WynikiKlasyfikacji")};
    return stems;
}

// The printed caption of the subject a grade belongs to: "ZachowanieOcena" finds the label
// "STALY_Zachowanie_..." ("zachowanie").
QString printedCaption(const FormModel& form, const QString& base) {
    // Strips the grade suffix to get the subject, e.g. "MuzykaOcenaBox" becomes "Muzyka" and
    // "PolskiOcena" becomes "Polski".
    static const QRegularExpression gradeSuffix(QStringLiteral("(?:OcenaBox|Ocena|Ocn)$"));
    const QString subject = QString(base).remove(gradeSuffix);
    // The first non-empty label whose stem equals the subject, ignoring case, wins; a trailing
    // colon is dropped.
    for (int i = 0; i < form.componentCount(); ++i) {
        const Component& c = form.component(i);
        if (c.kind != ComponentKind::Label || c.text.trimmed().isEmpty()) continue;
        if (stemOf(c.name).compare(subject, Qt::CaseInsensitive) == 0) {
            QString caption = c.text.trimmed();
            if (caption.endsWith(QLatin1Char(':'))) caption.chop(1);
            return caption;
        }
    }
    return QString();
}

// "SzkolaNiepublicznaPodNr" reads "szkola niepubliczna pod nr".
QString wordsOf(const QString& camelCase) {
    QString words;
    for (int i = 0; i < camelCase.size(); ++i) {
        const QChar c = camelCase.at(i);
        // A space goes in only where a capital follows a non-capital, so a run of capitals stays
        // one word: "SzkolaWE" gives "szkola we".
        if (i > 0 && c.isUpper() && !camelCase.at(i - 1).isUpper()) words += QLatin1Char(' ');
        words += c.toLower();
    }
    return words;
}

QString numberSuffix(const FormModel& form, const QString& base, const QString& digits) {
    if (digits.isEmpty()) return QString();
    const GradeSheetMember* page = gradeSheetMember(form.windowName());
    // Outside the grade-sheet family, on its title page or for row-numbered stems, the digits are
    // shown plainly. On a year page two digits are row then column: "12" on a three-column page
    // gives " 1 (kol. 2)". One digit is the column alone, shown only when the page has more than
    // one column.
    if (!page || page->titlePage() || stemsNumberedByRow().contains(base))
        return QStringLiteral(" ") + digits;
    const auto column = [page](const QString& c) {
        return page->columns > 1 ? QStringLiteral(" (kol. %1)").arg(c) : QString();
    };
    if (digits.size() == 2) return QStringLiteral(" ") + digits.left(1) + column(digits.mid(1));
    return column(digits);
}

}  // namespace

QString strFunGridHeader(const FormModel& form, const QString& component) {
    // The lazy base and greedy digits split "RokSzkolny2" into "RokSzkolny" and "2"; a stem
    // without digits leaves digits empty.
    static const QRegularExpression trailingDigits(QStringLiteral("^(.*?)(\\d*)$"));
    const QRegularExpressionMatch match = trailingDigits.match(stemOf(component));
    const QString base = match.captured(1);
    const QString digits = match.captured(2);

    QString header = namedStems().value(base);
    if (header.isEmpty()) header = printedCaption(form, base);
    if (header.isEmpty()) header = wordsOf(base);
    return header + numberSuffix(form, base, digits);
}

QList<GridColumn> gridColumnsFor(const FormModel& form) {
    QList<GridColumn> columns;
    for (int i = 0; i < form.componentCount(); ++i) {
        const Component& c = form.component(i);
        // Memos, labels and any other kind are left out; only edits and combo boxes hold a single
        // line.
        const bool oneLine = c.kind == ComponentKind::Edit || c.kind == ComponentKind::ComboBox;
        if (!oneLine || c.readOnly || !c.enabled) continue;
        GridColumn column;
        column.component = c.name;
        column.header = strFunGridHeader(form, c.name);
        column.suggests = c.kind == ComponentKind::ComboBox;
        column.items = c.items;
        // Fields without a limit of their own still end where a stored value ends.
        column.maxLength = c.maxLength > 0 ? c.maxLength : FieldRecord::kMaxValueLength;
        columns << column;
    }
    return columns;
}
