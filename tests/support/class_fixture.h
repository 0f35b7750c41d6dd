#pragma once

#include <QString>
#include <QTest>

#include "forms/field_model.h"
#include "forms/form_registry.h"
#include "forms/pupil_model.h"
#include "storage/error_stream.h"
#include "storage/field_record.h"
#include "storage/pupil_store.h"

// A class of `count` pupils written into `path` the way the program writes a pupil: every
// form collected. Pupil i (from 0) is "Uczen<ii> Anna", so tree order is creation order, with
// PESEL "1001010" + i as five digits; `fill` may set document values of each pupil first.
template <typename Fill>
void writeClass(const QString& path, int count, Fill fill) {
    for (int i = 0; i < count; ++i) {
        FormRegistry forms;
        PupilModel& pupil = forms.pupil();
        const QString pesel = QStringLiteral("100101%1").arg(i, 5, 10, QLatin1Char('0'));
        pupil.setText(PupilModel::kSurname, QStringLiteral("Uczen%1").arg(i, 2, 10, QLatin1Char('0')));
        pupil.setText(PupilModel::kFirstName, QStringLiteral("Anna"));
        pupil.setText(PupilModel::kPesel, pesel);
        fill(forms, i);
        RecordList records;
        forms.collectAll(records);
        forms.applyAll(records);  // documents copy the pupil data as after a load
        forms.collectAll(records);
        const QString table = QStringLiteral("PESEL") + pesel;
        ErrorStream err;
        QVERIFY2(iFunCheckIsStudentExists(err, path, table, true) == 0, qPrintable(err.text()));
        QVERIFY2(bFunSaveCertData(err, path, table, records), qPrintable(err.text()));
    }
}

inline void writeClass(const QString& path, int count) {
    writeClass(path, count, [](FormRegistry&, int) {});
}

// The table of pupil i of writeClass.
inline QString classTable(int i) {
    return QStringLiteral("PESEL100101%1").arg(i, 5, 10, QLatin1Char('0'));
}
