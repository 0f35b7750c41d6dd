/*
 * Tests the checks run over a class before printing. Each rule is first exercised alone on
 * hand-set values: the PESEL against birth date and sex, the distinction rule on a form's grades,
 * and text width against a calibration entry. Then preprintFindings runs over ClassPupils built by
 * PupilFixture with the shipped calibration. Its findings are compared as the text lines
 * strFunFindingLine makes of them. The last test shows which edits make a document count as filled
 * in, by comparing a form against one fed only the shared records.
 */
#include <QTest>

#include "class_fixture.h"
#include "classwork/distinction_rule.h"
#include "classwork/field_overflow.h"
#include "classwork/pesel.h"
#include "classwork/preprint_checks.h"
#include "forms/document_types.h"
#include "render/page_drawing.h"
#include "storage/error_stream.h"
#include "storage/paths.h"
#include "support/test_environment.h"

namespace {

const QString k4a = QStringLiteral("TFKlasa4a");
const QString k4aWithDistinction = QStringLiteral("TFKlasa4awyr");
const QString kPupil = QStringLiteral("TFDaneUcznia");

// Turns findings into the lines a user sees, so whole messages can be compared.
QStringList lines(const QList<PreprintFinding>& findings) {
    QStringList out;
    for (const PreprintFinding& f : findings) out << strFunFindingLine(f);
    return out;
}

PreprintCalibration shippedCalibration() {
    ErrorStream err;
    PreprintCalibration tables;
    // A load failure is only warned about; the test goes on with whatever tables the call left,
    // and width-based findings depend on them.
    if (!bFunLoadPreprintCalibration(err, strFunGetCalibFilePath(err, true), false, tables))
        qWarning("%s", qPrintable(err.text()));
    return tables;
}

}  // namespace

// The checks before printing: each rule on its own, then the whole run over a class.
class PreprintChecksTest : public QObject {
    Q_OBJECT

private slots:
    void pesel_data() {
        QTest::addColumn<QString>("pesel");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QStringList>("fields");  // the pupil-data fields found wrong

        const QString f = PupilModel::kFemale;
        const QString m = PupilModel::kMale;
        const QString pesel = PupilModel::kPesel;
        // Month 23 means March in the 2000s. The digits 0,8,2,3,0,5,1,2,3,4, weighted
        // 1,3,7,9,1,3,7,9,1,3, sum to 120, so the check digit is 0. The tenth digit, 4, is even,
        // so the number states female.
        QTest::newRow("born 2008, month +20, female") << "08230512340" << "5 marca" << "2008 r." << f
                                                      << QStringList();
        // The birth day and year may be written as digits instead of a month name, with or without
        // "r.".
        QTest::newRow("same date as digits") << "08230512340" << "05.03" << "2008" << f
                                             << QStringList();
        QTest::newRow("born 1999, no offset, male")
            << "99123100010" << "31 grudnia" << "1999 r." << m << QStringList();
        QTest::newRow("born 2000, month 21") << "00210155585" << "1 stycznia" << "2000" << f
                                             << QStringList();
        QTest::newRow("1800s: +80") << "90810100027" << "1 stycznia" << "1890" << f << QStringList();
        QTest::newRow("2100s: +40") << "50470701134" << "7 lipca" << "2150" << m << QStringList();
        QTest::newRow("2200s: +60") << "01622801132" << "28 lutego" << "2201" << m << QStringList();
        // Only the tenth digit changes, to 5: the weighted sum becomes 123, which needs check
        // digit 7. Once the check digit fails only the number is reported, though an odd tenth
        // digit would also read as male.
        QTest::newRow("one digit mistyped") << "08230512350" << "5 marca" << "2008" << f
                                            << QStringList{pesel};
        QTest::newRow("two digits swapped") << "08320512340" << "5 marca" << "2008" << f
                                            << QStringList{pesel};
        QTest::newRow("ten digits") << "0823051234" << "5 marca" << "2008" << f
                                    << QStringList{pesel};
        QTest::newRow("twelve digits") << "082305123400" << "5 marca" << "2008" << f
                                       << QStringList{pesel};
        QTest::newRow("letter") << "0823051234A" << "5 marca" << "2008" << f << QStringList{pesel};
        QTest::newRow("other birth date") << "08230512340" << "6 marca" << "2008 r." << f
                                          << QStringList{PupilModel::kBirthDay};
        // Month 03 with no offset puts the birth in 1908, which the year 2008 contradicts; the
        // check digit, 4, is right.
        QTest::newRow("born 1908 by the number, 2008 by the data")
            << "08030512344" << "5 marca" << "2008" << f << QStringList{PupilModel::kBirthDay};
        QTest::newRow("other sex") << "08230512340" << "5 marca" << "2008" << m
                                   << QStringList{PupilModel::kSex};
        // The tenth digit 5 gives a sum of 123 and a valid check digit 7, but it reads as male.
        // The number also says March while the data say May.
        QTest::newRow("date and sex both") << "08230512357" << "5 maja" << "2008" << f
                                           << QStringList{PupilModel::kBirthDay, PupilModel::kSex};
        // A birth day that cannot be parsed skips the date comparison instead of being reported.
        QTest::newRow("unreadable birth date is not compared")
            << "08230512340" << "wiosną" << "2008" << f << QStringList();
        QTest::newRow("empty number is left to the required fields")
            << "" << "5 marca" << "2008" << f << QStringList();
    }

    void pesel() {
        QFETCH(QString, pesel);
        QFETCH(QString, day);
        QFETCH(QString, year);
        QFETCH(QString, sex);
        QFETCH(QStringList, fields);
        QStringList found;
        for (const PeselMismatch& m : peselMismatches(pesel, day, year, sex)) {
            found << m.component;
            QVERIFY(!m.message.isEmpty());
        }
        // Order matters: the birth day is expected before the sex when both are wrong.
        QCOMPARE(found, fields);
    }

    void distinction_data() {
        QTest::addColumn<QStringList>("grades");  // the ten compulsory ones, in form order
        QTest::addColumn<QString>("extra");       // religion
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<int>("verdict");
        QTest::addColumn<QString>("average");

        using V = DistinctionAssessment::Verdict;
        // Ten compulsory subjects on the a series.
        const QStringList average480{"6", "5", "5", "5", "5", "5", "5", "4", "4", "4"};  // 48/10
        // 48/10 is 4.80, above the 4.75 threshold, with model behaviour.
        QTest::newRow("4,80 wzorowe") << average480 << "" << "wzorowe" << int(V::Qualifies) << "4,80";
        // 57/12 = 4.75: religion "celujący" and an additional activity "bardzo dobry" (set below
        // for this row) are counted, "uczęszczał" is not.
        QTest::newRow("4,75 exactly with religion")
            << QStringList{"6", "5", "5", "5", "5", "4", "4", "4", "4", "4"} << "celujący"
            << "bardzo dobre" << int(V::Qualifies) << "4,75";
        // 52/11 = 4.727: just under.
        QTest::newRow("4,72 with religion")
            << QStringList{"6", "5", "5", "5", "5", "4", "4", "4", "4", "4"} << "6" << "wzorowe"
            << int(V::DoesNotQualify) << "4,72";
        // The average alone is not enough: behaviour "dobre" fails even at 4.80.
        QTest::newRow("behaviour dobre") << average480 << "" << "dobre" << int(V::DoesNotQualify)
                                         << "4,80";
        // Word grades, abbreviations and letter case all map to numbers. One 6, six 5s and three
        // 4s sum to 6+30+12 = 48, which gives 4,80. Religion "nie uczęszczał" adds nothing.
        QTest::newRow("words and abbreviations")
            << QStringList{"celujący", "bdb", "BARDZO DOBRY", "5", "bdb", "bdb", "bdb", "db",
                           "dobry", "4"}
            << "nie uczęszczał" << "wzorowe" << int(V::Qualifies) << "4,80";
        // The exempt subject drops out of both the sum and the count: 45 over 9 gives 5,00.
        QTest::newRow("PE exempt is left out")
            << QStringList{"5", "5", "5", "5", "5", "5", "5", "5", "5", "zwolniony"} << ""
            << "wzorowe" << int(V::Qualifies) << "5,00";
        // One missing compulsory grade leaves the verdict Undecided, so no average text is
        // compared.
        QTest::newRow("an empty compulsory grade decides nothing")
            << QStringList{"6", "6", "6", "6", "6", "6", "6", "6", "6", ""} << "" << "wzorowe"
            << int(V::Undecided) << "";
        QTest::newRow("a text that is no grade decides nothing")
            << QStringList{"6", "6", "6", "uczęszczał", "6", "6", "6", "6", "6", "6"} << ""
            << "wzorowe" << int(V::Undecided) << "";
    }

    void distinction() {
        QFETCH(QStringList, grades);
        QFETCH(QString, extra);
        QFETCH(QString, behaviour);
        QFETCH(int, verdict);
        QFETCH(QString, average);
        FormRegistry forms;
        FormModel& c = *forms.forModel(k4a);
        const QStringList compulsory = compulsoryGradeComponents(c);
        // The rows' ten grades are written onto these components by position, so this count must
        // match.
        QCOMPARE(compulsory.size(), 10);
        for (int i = 0; i < compulsory.size(); ++i) c.setText(compulsory.at(i), grades.at(i));
        // Religion is set for every row; an empty value adds nothing to the average.
        c.setText(QStringLiteral("ZMIENNA_ReligiaOcena_STR2_DATA_COMBOBOX"), extra);
        // Only the row whose tag starts with "4,75" gets the additional activity, which supplies
        // the twelfth grade of 57/12; the "4,72" row keeps 52/11.
        if (QByteArray(QTest::currentDataTag()).startsWith("4,75"))
            c.setText(QStringLiteral("ZMIENNA_DodatkowyEduOcena1_STR2_DATA_COMBOBOX"),
                      QStringLiteral("bardzo dobry"));
        c.setText(QStringLiteral("ZMIENNA_ZachowanieOcena_STR2_DATA_COMBOBOX"), behaviour);
        // Every row gets "uczęszczał" in this additional compulsory activity, which the average
        // must ignore.
        c.setText(QStringLiteral("ZMIENNA_ObowiazkowyDodOcena1_STR2_DATA_COMBOBOX"),
                  QStringLiteral("uczęszczał"));

        const DistinctionAssessment a = assessDistinction(c);
        QCOMPARE(int(a.verdict), verdict);
        // The 4,72 row shows the text is cut, not rounded: 52/11 is 4.727.
        if (!average.isEmpty()) QCOMPARE(a.averageText(), average);
    }

    void overflow_data() {
        // Added to the measured text width to set where the field's right edge lies.
        QTest::addColumn<int>("widthChange");  // the field's width against the text's
        QTest::addColumn<bool>("overflows");
        QTest::newRow("exactly as wide") << 0 << false;
        QTest::newRow("one unit narrower") << -1 << true;
        QTest::newRow("wider") << 40 << false;
    }

    void overflow() {
        QFETCH(int, widthChange);
        QFETCH(bool, overflows);
        const QString text = QStringLiteral("Szkoła Podstawowa im. Marii Skłodowskiej-Curie");
        FormModel form(QStringLiteral("TFTest"), QStringLiteral("TEST"), FormModel::MarkerSet::Plain);
        form.addComponent(Component::named(QStringLiteral("ZMIENNA_Nazwa_DATA_EDIT"), text));
        form.addComponent(Component::named(QStringLiteral("ZMIENNA_Uwagi_DATA_MEMO")));
        form.appendLine(QStringLiteral("ZMIENNA_Uwagi_DATA_MEMO"), QStringLiteral("krótko"));
        form.appendLine(QStringLiteral("ZMIENNA_Uwagi_DATA_MEMO"), text);

        CalibrationEntry edit;
        edit.name = QStringLiteral("ZMIENNA_Nazwa_DATA_EDIT");
        edit.font_name = QStringLiteral("Times New Roman");
        edit.font_size = 12;
        edit.font_style_bold = 1;
        edit.x1 = 100;
        // The field's width is the text's own measured width plus the row's change, so the -1 row
        // is exactly one unit too narrow.
        edit.x2 = edit.x1 + iFunEntryTextWidth(edit, text) + widthChange;
        QCOMPARE(bFunTextOverflows(edit, text), overflows);

        // The memo's second line in the second entry of the memo; its first line is short.
        CalibrationEntry line1 = edit;
        // Memo lines are calibrated as separate entries, with a two-digit suffix on the memo's
        // name, each as wide as the edit field.
        line1.name = QStringLiteral("ZMIENNA_Uwagi_DATA_MEMO01");
        CalibrationEntry line2 = edit;
        line2.name = QStringLiteral("ZMIENNA_Uwagi_DATA_MEMO02");
        // The first memo line holds "krótko" and the second the long text, so at most the second
        // memo line can overflow.
        const QList<FieldOverflow> found = overflowingFields(form, {edit, line1, line2});
        QCOMPARE(found.size(), overflows ? 2 : 0);
        if (overflows) {
            QCOMPARE(found.at(0).component, edit.name);
            // A memo overflow is reported under the memo's own unsuffixed name, with the line
            // given as a zero-based index.
            QCOMPARE(found.at(1).component, QStringLiteral("ZMIENNA_Uwagi_DATA_MEMO"));
            QCOMPARE(found.at(1).line, 1);
            // In the -1 row the field measures one unit less than the text.
            QCOMPARE(found.at(1).fieldWidth, found.at(1).textWidth - 1);
        }
    }

    void classFindings_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("component");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("expected");

        // Line prefixes: the pupil's name, then the document's label, or "dane ucznia" for the
        // pupil's data.
        const QString cert = QStringLiteral("Nowak Anna — MEN-I/3a/2 świad. klasa IV — ");
        const QString data = QStringLiteral("Nowak Anna — dane ucznia — ");
        // An empty component name changes nothing and leaves the fixture as filled.
        QTest::newRow("a clean certificate") << k4a << "" << "" << QStringList();
        QTest::newRow("wrong PESEL")
            << kPupil << PupilModel::kPesel << "08230512341"
            << QStringList{data + "numer PESEL: cyfra kontrolna numeru PESEL się nie zgadza: numer "
                                  "jest błędnie wpisany"};
        // Spaces alone count as an empty required field.
        QTest::newRow("required field empty")
            << k4a << "ZMIENNA_Miejscowosc_STR1_DATA_EDIT" << "   "
            << QStringList{cert + "miejscowość wydania: pole jest puste"};
        QTest::newRow("grade empty")
            << k4a << "ZMIENNA_MatematykaOcena_STR2_DATA_COMBOBOX" << ""
            << QStringList{cert + "matematyka: brak oceny"};
        QTest::newRow("certificate number empty")
            << kPupil << PupilModel::kRegisterNumber << ""
            << QStringList{data + "nr ucznia na świadectwie: pole jest puste, a drukuje je każde "
                                  "świadectwo"};
        // Raising behaviour to "wzorowe" makes the 5,00 average qualify, so a filled ordinary form
        // becomes a finding.
        QTest::newRow("ordinary certificate, pupil qualifies")
            << k4a << "ZMIENNA_ZachowanieOcena_STR2_DATA_COMBOBOX" << "wzorowe"
            << QStringList{cert + "zachowanie: średnia ocen 5,00 i zachowanie „wzorowe” uprawniają "
                                  "do świadectwa z wyróżnieniem, a wypełnione jest zwykłe"};
        // 120 wide letters exceed the school-name line. The expected list holds only a marker, and
        // then the test checks just the start of the message.
        QTest::newRow("school name too long for its line")
            << k4a << "ZMIENNA_NazwaSzkolyPodstawowej1_STR1_DATA_EDIT"
            << QString(120, QLatin1Char('W')) << QStringList{QStringLiteral("overflow")};
    }

    void classFindings() {
        QFETCH(QString, form);
        QFETCH(QString, component);
        QFETCH(QString, value);
        QFETCH(QStringList, expected);
        TestEnvironment env;
        // An average of 5.00 with behaviour "dobre": rightly an ordinary certificate.
        PupilFixture pupil(QStringLiteral("Nowak"));
        // Every grade "bardzo dobry" gives 5,00, and behaviour "dobre" keeps the pupil off the
        // distinction form.
        pupil.fillCertificate(k4a, QStringLiteral("bardzo dobry"), QStringLiteral("dobre"));
        // Only rows naming a component change a field, on the form the row gives.
        if (!component.isEmpty()) pupil.set(form, component, value);
        ClassPupils pupils;
        pupils.pupils << pupil.build();

        const QStringList found = lines(preprintFindings(pupils, shippedCalibration()));
        // The end of an overflow message carries widths from the shipped calibration, so only its
        // start is fixed here.
        if (expected == QStringList{QStringLiteral("overflow")}) {
            QCOMPARE(found.size(), 1);
            QVERIFY2(found.first().startsWith(
                         "Nowak Anna — MEN-I/3a/2 świad. klasa IV — nazwa szkoły (pierwszy "
                         "wiersz): tekst jest szerszy niż pole na wydruku"),
                     qPrintable(found.first()));
            return;
        }
        QCOMPARE(found, expected);
    }

    void distinctionCertificateThatDoesNotQualify() {
        TestEnvironment env;
        PupilFixture pupil(QStringLiteral("Nowak"));
        pupil.fillCertificate(k4aWithDistinction, QStringLiteral("bardzo dobry"),
                              QStringLiteral("dobre"));
        // From ten grades of 5, Polish at 3 and history at 4 take 2 and 1 off a sum of 50. That
        // leaves 47/10 = 4,70, as the message states.
        pupil.set(k4aWithDistinction, QStringLiteral("ZMIENNA_PolskiOcena_STR2_DATA_COMBOBOX"),
                  QStringLiteral("dostateczny"));
        pupil.set(k4aWithDistinction, QStringLiteral("ZMIENNA_HistoriaOcena_STR2_DATA_COMBOBOX"),
                  QStringLiteral("dobry"));
        ClassPupils pupils;
        pupils.pupils << pupil.build();
        // One line gives both shortfalls, the average and the behaviour.
        QCOMPARE(lines(preprintFindings(pupils, shippedCalibration())),
                 QStringList{QStringLiteral(
                     "Nowak Anna — MEN-I/3a-w/2 świad. klasa IV wyr. — zachowanie: oceny nie "
                     "uprawniają do świadectwa z wyróżnieniem: średnia ocen 4,70 (potrzeba co "
                     "najmniej 4,75), zachowanie „dobre” (potrzeba co najmniej „bardzo dobre”)")});
    }

    void aCertificateBegunOnSide1GetsOneLineForItsMissingGrades() {
        TestEnvironment env;
        PupilFixture pupil(QStringLiteral("Nowak"));
        // With no grades and no behaviour, the missing ones are reported as one line, not one line
        // per subject.
        pupil.fillCertificate(k4a, QString(), QString());
        ClassPupils pupils;
        pupils.pupils << pupil.build();
        QCOMPARE(lines(preprintFindings(pupils, shippedCalibration())),
                 QStringList{QStringLiteral("Nowak Anna — MEN-I/3a/2 świad. klasa IV — zachowanie: "
                                            "świadectwo nie ma jeszcze ocen ani zachowania")});
    }

    void theSameNumberTwiceNamesBothPupils() {
        TestEnvironment env;
        ClassPupils pupils;
        // Adamska's and Cichy's numbers differ only by a leading space, which the comparison
        // ignores; Bąk's 8/2026 is unique.
        pupils.pupils << PupilFixture(QStringLiteral("Adamska"), QStringLiteral("08230512340"),
                                      QStringLiteral("7/2026"))
                             .build()
                      << PupilFixture(QStringLiteral("Bąk"), QStringLiteral("08230512357"),
                                      QStringLiteral("8/2026"))
                             .build()
                      << PupilFixture(QStringLiteral("Cichy"), QStringLiteral("99123100010"),
                                      QStringLiteral(" 7/2026"))
                             .build();
        // Nothing filled, so only the numbers (and the sexes the PESELs state) are checked.
        const QStringList found = lines(preprintFindings(pupils, shippedCalibration()));
        // Other findings, such as sex checks from the PESELs, are filtered out; each pupil of the
        // duplicate pair names the other.
        QCOMPARE(found.filter(QStringLiteral("numer świadectwa")),
                 (QStringList{QStringLiteral("Adamska Anna — dane ucznia — nr ucznia na "
                                             "świadectwie: numer świadectwa „7/2026” ma też: "
                                             "Cichy Anna"),
                              QStringLiteral("Cichy Anna — dane ucznia — nr ucznia na "
                                             "świadectwie: numer świadectwa „7/2026” ma też: "
                                             "Adamska Anna")}));
    }

    void onlyOwnDataMakesADocumentFilled() {
        FormRegistry forms;
        FormRegistry copied;
        // Only the surname is set, so the collected records carry pupil data into the documents of
        // both registries.
        forms.pupil().setText(PupilModel::kSurname, QStringLiteral("Nowak"));
        RecordList records;
        forms.collectAll(records);
        forms.applyAll(records);
        // copied receives the same records but none of the later edits, so it shows what the
        // document holds from shared data alone.
        copied.applyAll(records);
        FormModel& doc = *forms.forModel(k4a);
        doc.setText(QStringLiteral("ZMIENNA_PromocjiE_STR1_DATA_EDIT"), QStringLiteral("ę"));
        doc.setText(QStringLiteral("ZMIENNA_Uposledzenie1_STR2_DATA_EDIT"), QStringLiteral(" "));
        // A one-letter text in one field and a blank in another still leave the document counted
        // as not filled.
        QVERIFY(!bFunDocumentFilled(doc, *copied.forModel(k4a)));
        doc.setText(QStringLiteral("ZMIENNA_WfOcena_STR2_DATA_COMBOBOX"), QStringLiteral("dobry"));
        // A grade of its own is enough to make it filled.
        QVERIFY(bFunDocumentFilled(doc, *copied.forModel(k4a)));
    }
};

QTEST_MAIN(PreprintChecksTest)
#include "tst_preprint_checks.moc"
