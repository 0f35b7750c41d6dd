/*
 * Gathers what to tell the user before printing a class. preprintFindings indexes every pupil's
 * display name and certificate number, then runs PupilChecks per pupil. It loads the records into
 * two registries, one with all records and one with only pupil data, so a document counts as
 * filled only by text beyond the copied pupil data. Filled documents are checked for overflowing
 * text, and certificates for empty required fields, missing grades and the distinction rule. The
 * pupil data are checked for PESEL mismatches, shared certificate numbers and empty fields.
 * strFunFindingLine formats each finding.
 */
#include "preprint_checks.h"

#include <QMap>

#include <algorithm>

#include "distinction_rule.h"
#include "field_overflow.h"
#include "forms/certificate_family.h"
#include "forms/document_types.h"
#include "forms/form_registry.h"
#include "forms/pupil_model.h"
#include "pesel.h"
#include "storage/error_stream.h"

namespace {

// Skipped by bFunDocumentFilled, so this field alone never makes a document count as filled; it is
// still a required certificate field.
const QString kPromotionEnding = QStringLiteral("ZMIENNA_PromocjiE_STR1_DATA_EDIT");

// The certificate's own fields that must not stay empty once it is filled; names a member lacks
// are skipped. Religion, the school's number and patron, the note lines and the optional rows
// may stay empty on the official form.
const char* const kRequiredCertificateFields[] = {
    "ZMIENNA_RokSzkolny1_STR1_DATA_EDIT",       "ZMIENNA_RokSzkolny2_STR1_DATA_EDIT",
    "ZMIENNA_Klasa_STR1_DATA_EDIT",             "ZMIENNA_NazwaSzkolyPodstawowej1_STR1_DATA_EDIT",
    "ZMIENNA_SzkolaMiasto_STR1_DATA_EDIT",      "ZMIENNA_SzkolaWoj_STR1_DATA_EDIT",
    "ZMIENNA_PromocjiE_STR1_DATA_EDIT",         "ZMIENNA_PromocjaKlasa_STR1_DATA_EDIT",
    "ZMIENNA_Miejscowosc_STR1_DATA_EDIT",       "ZMIENNA_MiejscowoscDnia_STR1_DATA_EDIT",
    "ZMIENNA_MiejscowoscRok_STR1_DATA_EDIT",    "ZMIENNA_ZachowanieOcena_STR2_DATA_COMBOBOX",
    "ZMIENNA_JObcyOpis_STR2_DATA_EDIT",
};

// The pupil data every certificate prints.
const QString* const kRequiredPupilFields[] = {
    &PupilModel::kBirthDay, &PupilModel::kBirthYear, &PupilModel::kBirthTown,
    &PupilModel::kPesel,    &PupilModel::kRegisterNumber,
};

const QMap<QString, QString>& fieldCaptions() {
    static const QMap<QString, QString> captions{
        {QStringLiteral("ZMIENNA_ImieNazwisko_STR1_DATA_EDIT"), QStringLiteral("imię i nazwisko")},
        {QStringLiteral("ZMIENNA_DataUrodzenia_STR1_DATA_EDIT"), QStringLiteral("data urodzenia")},
        {QStringLiteral("ZMIENNA_MiejsceUrodzenia_STR1_DATA_EDIT"),
         QStringLiteral("miejsce urodzenia")},
        {QStringLiteral("ZMIENNA_NrPesel_STR1_DATA_EDIT"), QStringLiteral("numer PESEL")},
        {QStringLiteral("ZMIENNA_SwiadectwoNr_STR1_DATA_EDIT"), QStringLiteral("numer świadectwa")},
        {QStringLiteral("ZMIENNA_RokSzkolny1_STR1_DATA_EDIT"),
         QStringLiteral("rok szkolny (pierwszy rok)")},
        {QStringLiteral("ZMIENNA_RokSzkolny2_STR1_DATA_EDIT"),
         QStringLiteral("rok szkolny (drugi rok)")},
        {QStringLiteral("ZMIENNA_Klasa_STR1_DATA_EDIT"), QStringLiteral("do klasy")},
        {QStringLiteral("ZMIENNA_NazwaSzkolyPodstawowej1_STR1_DATA_EDIT"),
         QStringLiteral("nazwa szkoły (pierwszy wiersz)")},
        {QStringLiteral("ZMIENNA_NazwaSzkolyPodstawowej2_STR1_DATA_EDIT"),
         QStringLiteral("nazwa szkoły (drugi wiersz)")},
        {QStringLiteral("ZMIENNA_NrSzkoly_STR1_DATA_EDIT"), QStringLiteral("numer szkoły")},
        {QStringLiteral("ZMIENNA_ImieSzkoly1_STR1_DATA_EDIT"), QStringLiteral("imię szkoły")},
        {QStringLiteral("ZMIENNA_ImieSzkoly2_STR1_DATA_EDIT"), QStringLiteral("imię szkoły")},
        {QStringLiteral("ZMIENNA_SzkolaMiasto_STR1_DATA_EDIT"), QStringLiteral("miejscowość szkoły")},
        {QStringLiteral("ZMIENNA_SzkolaWoj_STR1_DATA_EDIT"), QStringLiteral("województwo szkoły")},
        {kPromotionEnding, QStringLiteral("końcówka słowa „promocj”")},
        {QStringLiteral("ZMIENNA_PromocjaKlasa_STR1_DATA_EDIT"),
         QStringLiteral("promocja do klasy")},
        {QStringLiteral("ZMIENNA_Miejscowosc_STR1_DATA_EDIT"), QStringLiteral("miejscowość wydania")},
        {QStringLiteral("ZMIENNA_MiejscowoscDnia_STR1_DATA_EDIT"), QStringLiteral("dzień wydania")},
        {QStringLiteral("ZMIENNA_MiejscowoscRok_STR1_DATA_EDIT"), QStringLiteral("rok wydania")},
        {QStringLiteral("ZMIENNA_ZachowanieOcena_STR2_DATA_COMBOBOX"), QStringLiteral("zachowanie")},
        {QStringLiteral("ZMIENNA_ReligiaOcena_STR2_DATA_COMBOBOX"), QStringLiteral("religia/etyka")},
        {QStringLiteral("ZMIENNA_PolskiOcena_STR2_DATA_COMBOBOX"), QStringLiteral("język polski")},
        {QStringLiteral("ZMIENNA_HistoriaOcena_STR2_DATA_COMBOBOX"),
         QStringLiteral("historia i społeczeństwo")},
        {QStringLiteral("ZMIENNA_JObcyOpis_STR2_DATA_EDIT"), QStringLiteral("nazwa języka obcego")},
        {QStringLiteral("ZMIENNA_JObcyOcena_STR2_DATA_COMBOBOX"), QStringLiteral("język obcy")},
        {QStringLiteral("ZMIENNA_MatematykaOcena_STR2_DATA_COMBOBOX"), QStringLiteral("matematyka")},
        {QStringLiteral("ZMIENNA_PrzyrodaOcena_STR2_DATA_COMBOBOX"), QStringLiteral("przyroda")},
        {QStringLiteral("ZMIENNA_MuzykaOcenaBox_STR2_DATA_COMBOBOX"), QStringLiteral("muzyka")},
        {QStringLiteral("ZMIENNA_PlastykaOcena_STR2_DATA_COMBOBOX"), QStringLiteral("plastyka")},
        {QStringLiteral("ZMIENNA_TechnikaOcena_STR2_DATA_COMBOBOX"), QStringLiteral("technika")},
        {QStringLiteral("ZMIENNA_ZajTechniczneOcena_STR2_DATA_COMBOBOX"),
         QStringLiteral("zajęcia techniczne")},
        {QStringLiteral("ZMIENNA_InformatykaOcena_STR2_DATA_COMBOBOX"),
         QStringLiteral("informatyka")},
        {QStringLiteral("ZMIENNA_ZajKomputeroweOcena_STR2_DATA_COMBOBOX"),
         QStringLiteral("zajęcia komputerowe")},
        {QStringLiteral("ZMIENNA_WfOcena_STR2_DATA_COMBOBOX"), QStringLiteral("wychowanie fizyczne")},
    };
    return captions;
}

bool isBlank(const QString& text) {
    return text.trimmed().isEmpty();
}

// Both promotion and school-leaving certificates get the certificate checks and make the pupil
// fields required.
bool isCertificate(const DocumentType& type) {
    return type.family == DocumentFamily::PromotionCertificate ||
           type.family == DocumentFamily::SchoolLeavingCertificate;
}

// The number every certificate of the pupil prints, as the pupil data hold it (the last record
// wins, as when it is applied).
QString lastCertificateNumber(const ClassPupil& pupil) {
    // Records are scanned in order and every match overwrites, so of two pupil-data records for
    // the number the later one is used; the field name compares without case.
    QString number;
    for (const FieldRecord& record : pupil.records) {
        if (record.id == QLatin1String("DANE UCZNIA") &&
            record.compName.compare(PupilModel::kRegisterNumber, Qt::CaseInsensitive) == 0)
            number = record.value.trimmed();
    }
    return number;
}

class PupilChecks {
public:
    PupilChecks(const ClassPupil& pupil, const PreprintCalibration& calibration,
                const QHash<QString, QString>& names, QList<PreprintFinding>& findings)
        : m_pupil(pupil), m_calibration(calibration), m_names(names), m_findings(findings) {}

    void run(const QMultiHash<QString, QString>& pupilsByNumber) {
        // m_forms gets every record and m_copiedOnly only the pupil-data ones, so comparing the
        // two tells which document texts were entered beyond the copied data.
        RecordList records = m_pupil.records;
        m_forms.applyPupil(records, m_pupil.entry.tableName);
        RecordList pupilOnly;
        for (const FieldRecord& record : records) {
            if (record.id == QLatin1String("DANE UCZNIA")) pupilOnly << record;
        }
        m_copiedOnly.applyPupil(pupilOnly, m_pupil.entry.tableName);

        // The PESEL checks read the pupil data as the registry holds them after all records are
        // applied.
        const PupilModel& data = m_forms.pupil();
        for (const PeselMismatch& m :
             peselMismatches(data.text(PupilModel::kPesel), data.text(PupilModel::kBirthDay),
                             data.text(PupilModel::kBirthYear), data.text(PupilModel::kSex)))
            add(PreprintFinding::kPupilData, m.component, m.message);

        const QString number = lastCertificateNumber(m_pupil);
        if (!number.isEmpty()) {
            // pupilsByNumber holds every pupil with a non-empty number, this one included;
            // removing one occurrence of its own table leaves those sharing it, e.g. three pupils
            // with number "A1" each get one finding naming the other two.
            QStringList others = pupilsByNumber.values(number);
            others.removeOne(m_pupil.entry.tableName);
            if (!others.isEmpty()) {
                add(PreprintFinding::kPupilData, PupilModel::kRegisterNumber,
                    QStringLiteral("numer świadectwa „%1” ma też: %2")
                        .arg(number, namesOf(others)));
            }
        }

        bool anyCertificateFilled = false;
        for (const DocumentType* type : treeDocumentTypes()) {
            const FormModel* document = m_forms.forModel(type->formName);
            const FormModel* copied = m_copiedOnly.forModel(type->formName);
            // A document missing from either registry, or holding nothing beyond copied pupil
            // data, is not checked at all.
            if (!document || !copied || !bFunDocumentFilled(*document, *copied)) continue;
            if (isCertificate(*type)) {
                anyCertificateFilled = true;
                checkCertificate(*type, *document);
            }
            checkOverflow(*type, *document);
        }
        // The pupil fields every certificate prints are required only once some certificate is
        // filled, so a pupil with no certificate started gets no findings for them.
        if (anyCertificateFilled) {
            for (const QString* field : kRequiredPupilFields) {
                if (isBlank(data.text(*field)))
                    add(PreprintFinding::kPupilData, *field,
                        QStringLiteral("pole jest puste, a drukuje je każde świadectwo"));
            }
        }
    }

private:
    QString namesOf(const QStringList& tables) const {
        QStringList names;
        // A table missing from the index is shown by its table name.
        for (const QString& table : tables) names << m_names.value(table, table);
        return names.join(QStringLiteral(", "));
    }

    void add(int type, const QString& component, const QString& message) {
        // Every finding carries the pupil's display and table names; type is a document number or
        // kPupilData.
        m_findings << PreprintFinding{m_pupil.entry.displayName, m_pupil.entry.tableName, type,
                                      component, message};
    }

    void checkCertificate(const DocumentType& type, const FormModel& document) {
        const QStringList grades = compulsoryGradeComponents(document);
        // noGradesYet holds only when every compulsory grade present and the behaviour are blank;
        // on a form with no compulsory grades all_of is true, so the behaviour alone decides.
        const bool noGradesYet = std::all_of(grades.cbegin(), grades.cend(), [&](const QString& g) {
            return isBlank(document.text(g));
        }) && isBlank(document.text(kBehaviourComponent));
        for (const char* name : kRequiredCertificateFields) {
            const QString field = QString::fromLatin1(name);
            // Behaviour is left out of the required list in that case, since the single summary
            // line below reports it.
            if (noGradesYet && field == kBehaviourComponent) continue;
            if (document.hasComponent(field) && isBlank(document.text(field)))
                add(type.number, field, QStringLiteral("pole jest puste"));
        }
        // A certificate begun on side 1 gets one line for its empty side 2, not eleven.
        if (noGradesYet) {
            add(type.number, kBehaviourComponent, QStringLiteral("świadectwo nie ma jeszcze ocen ani zachowania"));
        } else {
            // Otherwise each blank compulsory grade gets a finding of its own.
            for (const QString& field : grades) {
                if (isBlank(document.text(field)))
                    add(type.number, field, QStringLiteral("brak oceny"));
            }
        }

        const CertificateMember* member = certificateMember(type.formName);
        // A form outside the certificate family has no member and is treated as a plain
        // certificate; an Undecided verdict gives no finding below.
        const bool distinction = member && member->distinction;
        const DistinctionAssessment a = assessDistinction(document);
        using Verdict = DistinctionAssessment::Verdict;
        if (distinction && a.verdict == Verdict::DoesNotQualify) {
            QStringList reasons;
            if (!a.averageHighEnough)
                reasons << QStringLiteral("średnia ocen %1 (potrzeba co najmniej 4,75)")
                               .arg(a.averageText());
            if (!a.behaviourGoodEnough)
                reasons << QStringLiteral("zachowanie „%1” (potrzeba co najmniej „bardzo dobre”)")
                               .arg(a.behaviour);
            // The finding points at the behaviour field when behaviour falls short, otherwise at
            // the first compulsory grade; value(0) gives an empty name if the form has none.
            add(type.number,
                a.behaviourGoodEnough ? compulsoryGradeComponents(document).value(0) : kBehaviourComponent,
                QStringLiteral("oceny nie uprawniają do świadectwa z wyróżnieniem: ") +
                    reasons.join(QStringLiteral(", ")));
        } else if (!distinction && a.verdict == Verdict::Qualifies) {
            add(type.number, kBehaviourComponent,
                QStringLiteral("średnia ocen %1 i zachowanie „%2” uprawniają do świadectwa z "
                               "wyróżnieniem, a wypełnione jest zwykłe")
                    .arg(a.averageText(), a.behaviour));
        }
    }

    void checkOverflow(const DocumentType& type, const FormModel& document) {
        // Document types without a calibration table are not checked for overflow.
        const auto table = m_calibration.constFind(type.number);
        if (table == m_calibration.cend()) return;
        for (const FieldOverflow& o : overflowingFields(document, *table)) {
            // Memo lines are shown counted from 1.
            const QString where =
                o.line >= 0 ? QStringLiteral(" (wiersz %1)").arg(o.line + 1) : QString();
            add(type.number, o.component,
                QStringLiteral("tekst%1 jest szerszy niż pole na wydruku (%2 zamiast %3 "
                               "punktów): wyjdzie poza linię albo zostanie ucięty")
                    .arg(where)
                    .arg(o.textWidth)
                    .arg(o.fieldWidth));
        }
    }

    const ClassPupil& m_pupil;
    const PreprintCalibration& m_calibration;
    const QHash<QString, QString>& m_names;  // table -> display name
    QList<PreprintFinding>& m_findings;
    FormRegistry m_forms;
    FormRegistry m_copiedOnly;
};

}  // namespace

bool bFunLoadPreprintCalibration(ErrorStream& err, const QString& calibrationPath,
                                 bool printWithoutDots, PreprintCalibration& tables) {
    // Cleared first, so after a failure the tables hold only the types loaded before it.
    tables.clear();
    for (const DocumentType* type : treeDocumentTypes()) {
        CalibrationList entries;
        // One table per document type in treeDocumentTypes; the first that fails to load stops the
        // whole load and returns false.
        if (!bFunCalibLoadData(err, calibrationPath, calibrationKey(*type, printWithoutDots),
                               entries))
            return false;
        tables.insert(type->number, entries);
    }
    return true;
}

bool bFunDocumentFilled(const FormModel& document, const FormModel& copiedOnly) {
    for (int i = 0; i < document.componentCount(); ++i) {
        const Component& c = document.component(i);
        // Labels and other kinds never make a document filled; memos do.
        if (c.kind != ComponentKind::Edit && c.kind != ComponentKind::ComboBox &&
            c.kind != ComponentKind::Memo)
            continue;
        if (c.name == kPromotionEnding) continue;
        // A field whose copied-only text is non-blank comes from the pupil data and is skipped
        // even if changed; the document is filled as soon as any other data field is non-blank.
        if (!isBlank(copiedOnly.text(c.name))) continue;
        if (!isBlank(document.text(c.name))) return true;
    }
    return false;
}

QList<PreprintFinding> preprintFindings(const ClassPupils& pupils,
                                        const PreprintCalibration& calibration) {
    // Built over the whole class before any pupil is checked, so a pupil is matched with pupils
    // later in the list too.
    QMultiHash<QString, QString> pupilsByNumber;
    QHash<QString, QString> names;
    for (const ClassPupil& pupil : pupils.pupils) {
        names.insert(pupil.entry.tableName, pupil.entry.displayName);
        const QString number = lastCertificateNumber(pupil);
        if (!number.isEmpty()) pupilsByNumber.insert(number, pupil.entry.tableName);
    }
    QList<PreprintFinding> findings;
    for (const ClassPupil& pupil : pupils.pupils) {
        // Each pupil gets a fresh PupilChecks with fresh registries; all append to the same
        // findings list in pupil order.
        PupilChecks(pupil, calibration, names, findings).run(pupilsByNumber);
    }
    return findings;
}

QString strFunFindingDocumentName(int documentType) {
    // Document types are numbered by their position in documentTypes(); any number outside that
    // range is shown as the pupil data.
    if (documentType >= 0 && documentType < documentTypes().size())
        return documentTypes().at(documentType).caption;
    return QStringLiteral("dane ucznia");
}

QString strFunFieldCaption(const QString& component) {
    // Pupil-data field names are tried first; a component known to neither table is shown by its
    // raw name.
    const QString pupilCaption = strFunPupilFieldCaption(component);
    if (!pupilCaption.isEmpty()) return pupilCaption;
    return fieldCaptions().value(component, component);
}

QString strFunFindingLine(const PreprintFinding& finding) {
    // One line per finding: pupil, document, field caption and message, separated by dashes.
    return QStringLiteral("%1 — %2 — %3: %4")
        .arg(finding.pupilName, strFunFindingDocumentName(finding.documentType),
             strFunFieldCaption(finding.component), finding.message);
}
