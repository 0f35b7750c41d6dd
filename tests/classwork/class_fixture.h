/*
 * Builds a pupil's records the way the editing windows would, using the form models of one
 * FormRegistry. The constructor fills the pupil data with fixed values: the first name is always
 * "Anna", and the surname, PESEL and register number are passed in. set and fillCertificate then
 * write fields into a form chosen by window name, and each returns the fixture so calls can be
 * chained. build should come last, since it copies the pupil data into the documents and collects
 * every model into one ClassPupil.
 */
#pragma once

#include <QList>
#include <QString>

#include "classwork/class_pupils.h"
#include "forms/form_registry.h"
#include "forms/pupil_model.h"

// A pupil as the editing windows would store them: pupil data, and certificates filled through
// the same form models, collected into records.
class PupilFixture {
public:
    // Born 5 March 2008, female: the PESEL below matches that.
    static constexpr const char* kPesel = "08230512340";

    // The register number defaults to "1/2026". Callers pass an empty string for a pupil that has
    // no number yet.
    explicit PupilFixture(const QString& surname, const QString& pesel = QLatin1String(kPesel),
                          const QString& number = QStringLiteral("1/2026")) {
        PupilModel& p = m_forms.pupil();
        p.setText(PupilModel::kSurname, surname);
        p.setText(PupilModel::kFirstName, QStringLiteral("Anna"));
        p.setText(PupilModel::kSex, PupilModel::kFemale);
        p.setText(PupilModel::kBirthDay, QStringLiteral("5 marca"));
        p.setText(PupilModel::kBirthYear, QStringLiteral("2008 r."));
        p.setText(PupilModel::kBirthTown, QStringLiteral("Kraków"));
        p.setText(PupilModel::kRegisterNumber, number);
        p.setText(PupilModel::kPesel, pesel);
    }

    PupilFixture& set(const QString& form, const QString& component, const QString& value) {
        model(form).setText(component, value);
        return *this;
    }

    // Every field a certificate needs, the compulsory grades `grade`, behaviour `behaviour`.
    PupilFixture& fillCertificate(const QString& form, const QString& grade,
                                  const QString& behaviour = QStringLiteral("wzorowe")) {
        FormModel& c = model(form);
        // Header fields of the certificate, each given as a component name and the text it
        // receives.
        const QList<QPair<const char*, const char*>> school{
            {"ZMIENNA_RokSzkolny1_STR1_DATA_EDIT", "2025"},
            {"ZMIENNA_RokSzkolny2_STR1_DATA_EDIT", "2026"},
            {"ZMIENNA_Klasa_STR1_DATA_EDIT", "czwartej"},
            {"ZMIENNA_NazwaSzkolyPodstawowej1_STR1_DATA_EDIT", "Szkoła Podstawowa"},
            {"ZMIENNA_SzkolaMiasto_STR1_DATA_EDIT", "Krakowie"},
            {"ZMIENNA_SzkolaWoj_STR1_DATA_EDIT", "małopolskie"},
            {"ZMIENNA_PromocjiE_STR1_DATA_EDIT", "ę"},
            {"ZMIENNA_PromocjaKlasa_STR1_DATA_EDIT", "piątej"},
            {"ZMIENNA_Miejscowosc_STR1_DATA_EDIT", "Kraków"},
            {"ZMIENNA_MiejscowoscDnia_STR1_DATA_EDIT", "26 czerwca"},
            {"ZMIENNA_MiejscowoscRok_STR1_DATA_EDIT", "2026"},
            {"ZMIENNA_JObcyOpis_STR2_DATA_EDIT", "angielski"},
        };
        for (const auto& [name, value] : school) c.setText(QString::fromUtf8(name), QString::fromUtf8(value));
        // Grade combo names are built from the stem, with "Ocena" appended unless the stem already
        // ends in "Box". For example, "Polski" gives ZMIENNA_PolskiOcena_STR2_DATA_COMBOBOX, and
        // "MuzykaOcenaBox" gives ZMIENNA_MuzykaOcenaBox_STR2_DATA_COMBOBOX.
        for (const char* subject : {"Polski", "Historia", "JObcy", "Matematyka", "Przyroda",
                                    "MuzykaOcenaBox", "Plastyka", "ZajTechniczne", "ZajKomputerowe",
                                    "Technika", "Informatyka", "Wf"}) {
            const QString stem = QString::fromLatin1(subject);
            c.setText(QStringLiteral("ZMIENNA_%1%2_STR2_DATA_COMBOBOX")
                          .arg(stem, stem.endsWith(QLatin1String("Box")) ? QString()
                                                                          : QStringLiteral("Ocena")),
                      grade);
        }
        c.setText(QStringLiteral("ZMIENNA_ZachowanieOcena_STR2_DATA_COMBOBOX"), behaviour);
        return *this;
    }

    FormModel& model(const QString& form) {
        // The pupil window's name selects the pupil model. Any other name is looked up in the
        // registry and the result is dereferenced.
        return form == PupilModel::kWindowName ? m_forms.pupil() : *m_forms.forModel(form);
    }

    ClassPupil build() {
        ClassPupil pupil;
        // The display name is the surname followed by the fixed first name, which is how the
        // numbering messages name a pupil.
        pupil.entry.displayName =
            m_forms.pupil().text(PupilModel::kSurname) + QStringLiteral(" Anna");
        // The table name is "PESEL" followed by the number, e.g. PESEL08230512340.
        pupil.entry.tableName = QStringLiteral("PESEL") + m_forms.pupil().text(PupilModel::kPesel);
        // As a window's save leaves it: the documents carry the pupil data they copy.
        RecordList typed;
        // The first collect takes the typed values and applyAll pushes them back into every model,
        // so the documents pick up the pupil data they copy. The second collect then yields the
        // final records.
        m_forms.collectAll(typed);
        m_forms.applyAll(typed);
        m_forms.collectAll(pupil.records);
        return pupil;
    }

private:
    // Holds every form model, so values set by earlier calls are kept until build.
    FormRegistry m_forms;
};
