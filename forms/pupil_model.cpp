/*
 * Defines the pupil form's components and the pupil-specific rules for clearing the form, reading
 * the sex and loading stored records. The constructor registers nine components in tab order, with
 * length limits for the edits and item lists for the combo boxes. The birth-year items are
 * computed from the program clock when the model is built. applyRecord intercepts two kinds of
 * record before the generic FormModel handling. vFunSupplyPeselFromTable fills in a missing PESEL
 * record from a table name, and strFunPupilFieldCaption maps component names to the dialog's
 * captions.
 */
#include "pupil_model.h"

#include <QHash>

#include "document_ids.h"
#include "storage/clock.h"

const QString PupilModel::kWindowName = QStringLiteral("TFDaneUcznia");
const QString PupilModel::kSurname = QStringLiteral("Nazwisko_DATA_EDIT");
const QString PupilModel::kFirstName = QStringLiteral("Imie_DATA_EDIT");
const QString PupilModel::kSex = QStringLiteral("Plec_DATA_COMBOBOX");
const QString PupilModel::kBirthDay = QStringLiteral("UrodzonyDnia_DATA_EDIT");
const QString PupilModel::kBirthYear = QStringLiteral("UrodzonyRok_DATA_COMBOBOX");
const QString PupilModel::kBirthTown = QStringLiteral("UrodzonyMiasto_DATA_COMBOBOX");
const QString PupilModel::kBirthProvince = QStringLiteral("UrodzonyWoj_DATA_COMBOBOX");
const QString PupilModel::kRegisterNumber = QStringLiteral("NrDziennika_DATA_EDIT");
const QString PupilModel::kPesel = QStringLiteral("NrPesel_DATA_EDIT");

const QString PupilModel::kFemale = QStringLiteral("kobieta");
const QString PupilModel::kMale = QStringLiteral("mężczyzna");

namespace {

Component limitedEdit(const QString& name, int maxLength) {
    Component c = Component::named(name);
    c.maxLength = maxLength;
    return c;
}

Component comboBox(const QString& name, const QStringList& items = {}) {
    Component c = Component::named(name);
    c.items = items;
    return c;
}

// The years in which today's pupils of grades 4 to 6 were born, with some room either side.
QStringList birthYearItems() {
    const int thisYear = program_clock::today().year();
    QStringList items;
    // For a current year Y the list runs from Y−16 to Y−7: ten entries, oldest first, each written
    // as the year followed by " r.".
    for (int year = thisYear - 16; year <= thisYear - 7; ++year)
        items.append(QStringLiteral("%1 r.").arg(year));
    return items;
}

}  // namespace

PupilModel::PupilModel(QObject* parent)
    : FormModel(kWindowName, QString::fromLatin1(DocumentIds::kPupilData), MarkerSet::Plain,
                parent) {
    // In the dialog's tab order.
    addComponent(limitedEdit(kSurname, 48));
    addComponent(limitedEdit(kFirstName, 48));
    // kFemale sits at index 0 and kMale at index 1; applyRecord selects the sex by these
    // positions.
    addComponent(Component::dropDownList(kSex, {kFemale, kMale}));
    addComponent(limitedEdit(kBirthDay, 46));
    addComponent(comboBox(kBirthYear, birthYearItems()));
    addComponent(comboBox(kBirthTown));      // items come from the town list
    addComponent(comboBox(kBirthProvince));  // items come from the province list
    addComponent(limitedEdit(kRegisterNumber, 48));
    addComponent(limitedEdit(kPesel, 20));
}

void PupilModel::vFunClearData() {
    // These three are read before the base clear and written back after it, so only they survive
    // into the next pupil's form.
    const QString year = text(kBirthYear);
    const QString town = text(kBirthTown);
    const QString province = text(kBirthProvince);
    FormModel::vFunClearData();
    setText(kBirthYear, year);
    setText(kBirthTown, town);
    setText(kBirthProvince, province);
}

bool PupilModel::isMale() const {
    return text(kSex) == kMale;
}

void PupilModel::applyRecord(const FieldRecord& record) {
    // Older files store the number as a bare "Pesel_DATA_EDIT".
    if (record.compName.contains(QLatin1String("Pesel_DATA_EDIT"), Qt::CaseSensitive)) {
        setText(kPesel, record.value);
        return;
    }
    if (record.compName.contains(QLatin1String("_DATA_COMBOBOX"), Qt::CaseSensitive)
        && indexOf(record.compName) == indexOf(kSex)) {
        setSelectedIndex(kSex, record.value == kMale ? 1 : 0);
        return;
    }
    FormModel::applyRecord(record);
}

void vFunSupplyPeselFromTable(RecordList& records, const QString& table) {
    const QString prefix = QStringLiteral("PESEL");
    // Only names longer than the prefix and starting with it qualify: "PESEL" alone or "XPESEL1"
    // leaves the records untouched.
    if (table.size() <= prefix.size() || !table.startsWith(prefix)) return;
    // An existing non-blank PESEL record under the pupil-data id wins, and the table's number is
    // then not used.
    for (const FieldRecord& record : records) {
        if (record.id == QLatin1String(DocumentIds::kPupilData)
            && record.compName.contains(QLatin1String("Pesel_DATA_EDIT"))
            && !record.value.trimmed().isEmpty()) {
            return;
        }
    }
    // For example, table "PESEL12345" appends a record whose value is "12345" under kPesel.
    records.append(FieldRecord::make(QString::fromUtf8(DocumentIds::kPupilData),
                                     PupilModel::kPesel, table.mid(prefix.size())));
}

QString strFunPupilFieldCaption(const QString& component) {
    // Built on the first call; its keys are the component-name constants, so other names fall to
    // value's empty default.
    static const QHash<QString, QString> captions = {
        {PupilModel::kSurname, QStringLiteral("nazwisko")},
        {PupilModel::kFirstName, QStringLiteral("imię")},
        {PupilModel::kSex, QStringLiteral("płeć")},
        {PupilModel::kBirthDay, QStringLiteral("urodzony dnia")},
        {PupilModel::kBirthYear, QStringLiteral("urodzony w roku")},
        {PupilModel::kBirthTown, QStringLiteral("urodzony w (miasto)")},
        {PupilModel::kBirthProvince, QStringLiteral("urodzony (województwo)")},
        {PupilModel::kRegisterNumber, QStringLiteral("nr ucznia na świadectwie")},
        {PupilModel::kPesel, QStringLiteral("numer PESEL")},
    };
    return captions.value(component);
}
