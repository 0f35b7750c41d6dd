/*
 * Checks the school-data template window (TFDaneSzkoly) and the functions that move values between
 * the saved template and the documents. Each test builds a TestEnvironment, a ScriptedPrompter
 * that must see exactly the prompts queued on it, and a FormRegistry whose schoolTemplate model
 * backs the window. Saved data goes through the school_data table of the template file by way of
 * the helpers in the anonymous namespace. init fixes the program clock so that the default school
 * years come out as 2025 and 2026. QVERIFY_PROMPTS closes every test, so any prompt that was not
 * queued fails it.
 */
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "forms/certificate_family.h"
#include "forms/field_model.h"
#include "forms/form_registry.h"
#include "forms/school_data_dialog.h"
#include "forms/school_template.h"
#include "forms/school_template_model.h"
#include "storage/clock.h"
#include "storage/error_stream.h"
#include "storage/install_check.h"
#include "storage/paths.h"
#include "storage/school_template.h"
#include "storage/settings_store.h"
#include "support/scripted_prompter.h"
#include "support/test_environment.h"

// QTest::addColumn<PromptAnswer> and QFETCH need PromptAnswer registered as a metatype before
// closingWithoutSave_data can put it in a row.
Q_DECLARE_METATYPE(PromptAnswer)

namespace {

// Every template row is stored and compared under this id. No test ever writes a row with any
// other id.
const QString kId = QStringLiteral("DANE SZKOLY");
// All template reads and writes in these tests go to this table of the template file.
const QString kTable = QStringLiteral("school_data");
// The window clears this settings value when it opens. openingFillsEmptySchoolYears writes it as 1
// first so that the change shows.
const QString kSetting = QStringLiteral("create_school_data_template");
// Component names in the template model, used as object names of the window's line edits. text()
// and findChild look the widgets up by these names.
const QString kYear1 = QStringLiteral("ZMIENNA_RokSzkolny1_DATA_EDIT");
const QString kYear2 = QStringLiteral("ZMIENNA_RokSzkolny2_DATA_EDIT");
const QString kClass = QStringLiteral("ZMIENNA_Klasa_DATA_EDIT");
const QString kSchoolName = QStringLiteral("ZMIENNA_NazwaSzkolyPodstawowej1_DATA_EDIT");
const QString kPatron = QStringLiteral("ZMIENNA_SzkolaIm1_DATA_EDIT");

// Template field -> certificate field, as the paper certificate names its blanks.
const QList<QPair<QString, QString>> kCertificateMapping = [] {
    // The immediately invoked lambda fixes the order: sixteen explicit pairs, then for each k from
    // 1 to 3 an Obowiazkowe pair and a Dodatkowe pair, 22 pairs in all. saveStoresEveryField
    // relies on these 22 plus the six title-page fields to equal the template's component count.
    QList<QPair<QString, QString>> pairs;
    // Both names are plain ASCII, so fromLatin1 turns them into QStrings without loss.
    auto add = [&pairs](const char* from, const char* to) {
        pairs.append({QString::fromLatin1(from), QString::fromLatin1(to)});
    };
    add("ZMIENNA_RokSzkolny1_DATA_EDIT", "ZMIENNA_RokSzkolny1_STR1_DATA_EDIT");
    add("ZMIENNA_RokSzkolny2_DATA_EDIT", "ZMIENNA_RokSzkolny2_STR1_DATA_EDIT");
    add("ZMIENNA_Klasa_DATA_EDIT", "ZMIENNA_Klasa_STR1_DATA_EDIT");
    add("ZMIENNA_NazwaSzkolyPodstawowej1_DATA_EDIT", "ZMIENNA_NazwaSzkolyPodstawowej1_STR1_DATA_EDIT");
    add("ZMIENNA_NazwaSzkolyPodstawowej2_DATA_EDIT", "ZMIENNA_NazwaSzkolyPodstawowej2_STR1_DATA_EDIT");
    add("ZMIENNA_SzkolaNr_DATA_EDIT", "ZMIENNA_NrSzkoly_STR1_DATA_EDIT");
    add("ZMIENNA_SzkolaIm1_DATA_EDIT", "ZMIENNA_ImieSzkoly1_STR1_DATA_EDIT");
    add("ZMIENNA_SzkolaIm2_DATA_EDIT", "ZMIENNA_ImieSzkoly2_STR1_DATA_EDIT");
    add("ZMIENNA_SzkolaWE_DATA_EDIT", "ZMIENNA_SzkolaWE_STR1_DATA_EDIT");
    add("ZMIENNA_SzkolaMiasto_DATA_EDIT", "ZMIENNA_SzkolaMiasto_STR1_DATA_EDIT");
    add("ZMIENNA_SzkolaWoj_DATA_EDIT", "ZMIENNA_SzkolaWoj_STR1_DATA_EDIT");
    add("ZMIENNA_PromocjaKlasa_DATA_EDIT", "ZMIENNA_PromocjaKlasa_STR1_DATA_EDIT");
    add("ZMIENNA_Miejscowosc_DATA_EDIT", "ZMIENNA_Miejscowosc_STR1_DATA_EDIT");
    add("ZMIENNA_MiejscowoscDnia_DATA_EDIT", "ZMIENNA_MiejscowoscDnia_STR1_DATA_EDIT");
    add("ZMIENNA_MiejscowoscRok_DATA_EDIT", "ZMIENNA_MiejscowoscRok_STR1_DATA_EDIT");
    // The language field and the six pairs from the loop map onto side-two (STR2) fields. The
    // other fifteen explicit pairs map onto side-one fields.
    add("ZMIENNA_JObcy_DATA_EDIT", "ZMIENNA_JObcyOpis_STR2_DATA_EDIT");
    // For k = 2 this appends ZMIENNA_ObowiazkoweEdu2_DATA_EDIT ->
    // ZMIENNA_ObowiazkowyDod2_STR2_DATA_EDIT, then ZMIENNA_DodatkoweEdu2_DATA_EDIT ->
    // ZMIENNA_DodatkowyEdu2_STR2_DATA_EDIT. These land at mapping indexes 18 and 19.
    for (int k = 1; k <= 3; ++k) {
        pairs.append({QStringLiteral("ZMIENNA_ObowiazkoweEdu%1_DATA_EDIT").arg(k),
                      QStringLiteral("ZMIENNA_ObowiazkowyDod%1_STR2_DATA_EDIT").arg(k)});
        pairs.append({QStringLiteral("ZMIENNA_DodatkoweEdu%1_DATA_EDIT").arg(k),
                      QStringLiteral("ZMIENNA_DodatkowyEdu%1_STR2_DATA_EDIT").arg(k)});
    }
    return pairs;
}();

// These are the template fields that the grade sheet's title pages (TFArkuszStr1 and
// TFArkuszStr1b) carry under the same names. Certificates have no counterpart for them.
const QStringList kTitlePageFields = {
    QStringLiteral("ZMIENNA_NazwaSzkoly1_DATA_EDIT"),
    QStringLiteral("ZMIENNA_NazwaSzkoly2_DATA_EDIT"),
    QStringLiteral("ZMIENNA_NazwaSzkoly3_DATA_EDIT"),
    QStringLiteral("ZMIENNA_SzkolaNiepublicznaProwadzonaPrzez1_DATA_EDIT"),
    QStringLiteral("ZMIENNA_SzkolaNiepublicznaProwadzonaPrzez2_DATA_EDIT"),
    QStringLiteral("ZMIENNA_SzkolaNiepublicznaPodNr_DATA_EDIT"),
};

// Any error reported while the path is looked up goes into a local stream and is dropped. Callers
// use the path as it is returned.
QString templatePath() {
    ErrorStream err;
    return strFunGetTemplateFilePath(err);
}

// QVERIFY2 inside a void helper only returns from the helper. The failure is recorded with the
// error text, and the calling test goes on.
void storeTemplate(const RecordList& records) {
    ErrorStream err;
    QVERIFY2(bFunSqlTemplateWriteData(err, templatePath(), kTable, records), qPrintable(err.text()));
}

// A failed read only logs a warning. The list is returned as the read left it, and callers treat
// an empty list as "nothing stored".
RecordList storedTemplate() {
    ErrorStream err;
    RecordList records;
    if (!bFunSqlTemplateReadData(err, templatePath(), kTable, records)) qWarning() << err.text();
    return records;
}

// A template file that is no database: every read and write of it fails.
void damageTemplate() {
    // Opening with WriteOnly truncates the file, and the 4096 bytes of 'z' that replace it make
    // SQLite answer SQLITE_NOTADB. The expected error prompts quote that code. QFile closes the
    // file when it goes out of scope.
    QFile file(templatePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'z'));
}

int setting() {
    ErrorStream err;
    // The value stays -1 when the read fails, so a missing setting cannot pass the comparison with
    // 0.
    int value = -1;
    bFunSqlGetSettingsValue(err, kSetting, value);
    return value;
}

QString text(const QWidget& window, const QString& name) {
    auto* edit = window.findChild<QLineEdit*>(name);
    // When no QLineEdit has that object name, a marker naming the field is returned instead of a
    // null dereference. A QCOMPARE failure then shows which field was absent.
    return edit ? edit->text() : QStringLiteral("<no field %1>").arg(name);
}

void click(QWidget& window, const char* button) {
    // The button is found by object name, and click() runs its handler synchronously before this
    // returns.
    window.findChild<QPushButton*>(QLatin1String(button))->click();
}

}  // namespace

// The school-data template: its window over the registry's model, the fill of documents from
// the saved template and the copy of a filled document into the window.
class TestSchoolTemplate : public QObject {
    Q_OBJECT

private slots:
    // The fixed moment sets both the default school years (the year before and the current one)
    // and anything else the program reads from its clock.
    void init() {
        program_clock::setClock([] { return QDateTime(QDate(2026, 1, 10), QTime(9, 0)); });
    }
    // Passing an empty function drops the fixed moment, so it does not outlive the test.
    void cleanup() { program_clock::setClock({}); }

    // Empty school years get last year and this year; saved ones stay. Opening the window marks
    // the template as created.
    void openingFillsEmptySchoolYears_data() {
        // The rows cover three cases. With nothing saved, both years take the defaults. With both
        // years saved, both stay. When only the second is saved and the first is stored empty, the
        // first gets the default 2025 and the second keeps 2031.
        QTest::addColumn<RecordList>("saved");
        QTest::addColumn<QString>("year1");
        QTest::addColumn<QString>("year2");
        QTest::newRow("nothing saved") << RecordList{} << "2025" << "2026";
        QTest::newRow("both saved") << RecordList{{kId, kYear1, "2019"}, {kId, kYear2, "2020"}}
                                    << "2019" << "2020";
        QTest::newRow("second saved") << RecordList{{kId, kYear1, ""}, {kId, kYear2, "2031"}}
                                      << "2025" << "2031";
    }

    void openingFillsEmptySchoolYears() {
        QFETCH(RecordList, saved);
        QFETCH(QString, year1);
        QFETCH(QString, year2);
        TestEnvironment env;
        ErrorStream err;
        // The files directory is checked first so that the settings write and the template write
        // below have somewhere to go.
        QVERIFY(bFunCheckFilesDir(err));
        QVERIFY(bFunSqlSettingWriteValue(err, kSetting, 1));
        // An empty row list writes nothing, so the "nothing saved" case opens over a template with
        // no rows.
        if (!saved.isEmpty()) storeTemplate(saved);
        ScriptedPrompter prompts;
        FormRegistry forms;
        // A value left in the model before the window exists. The check of kPatron after show()
        // expects it gone, so opening reloads every field from the stored template.
        forms.schoolTemplate().setText(kPatron, QStringLiteral("left from before"));
        TFDaneSzkoly window(forms);

        window.show();
        QCOMPARE(text(window, kYear1), year1);
        QCOMPARE(text(window, kYear2), year2);
        QCOMPARE(text(window, kPatron), QString());
        // With nothing chosen, the source list shows its first entry, the grade 4 certificate.
        QCOMPARE(window.findChild<QComboBox*>(QStringLiteral("DocTypeComboBox"))->currentText(),
                 QStringLiteral("MEN-I/3a/2 kl. 4"));
        // Opening the window turned the value stored as 1 above into 0.
        QCOMPARE(setting(), 0);
        QVERIFY_PROMPTS(prompts);
    }

    // "Zapisz" stores a row for every field, empty ones too, in the window's order; an
    // apostrophe comes back as typed at the next opening.
    void saveStoresEveryField() {
        TestEnvironment env;
        ScriptedPrompter prompts;
        FormRegistry forms;
        TFDaneSzkoly window(forms);
        window.show();
        // The apostrophe checks that the value makes the round trip through the SQLite file
        // unchanged.
        QTest::keyClicks(window.findChild<QLineEdit*>(kPatron), QStringLiteral("O'Brien"));
        click(window, "OKButton");
        // A successful "Zapisz" hides the window.
        QVERIFY(!window.isVisible());

        const RecordList stored = storedTemplate();
        // One row per component, in component order. Row 0 is kYear1 with the default 2025, and
        // kClass is stored as an empty string, not left out.
        QCOMPARE(stored.size(), forms.schoolTemplate().componentCount());
        QCOMPARE(stored.size(), kCertificateMapping.size() + kTitlePageFields.size());
        for (int i = 0; i < stored.size(); ++i) {
            QCOMPARE(stored.at(i).id, kId);
            QCOMPARE(stored.at(i).compName, forms.schoolTemplate().component(i).name);
        }
        QCOMPARE(forms.schoolTemplate().component(0).name, kYear1);
        QCOMPARE(stored.at(0).value, QStringLiteral("2025"));
        QCOMPARE(stored.at(forms.schoolTemplate().indexOf(kClass)).value, QString());

        // The model is cleared so that the value checked after the next show() can only have come
        // from the file.
        forms.schoolTemplate().vFunClearData();
        window.show();
        QCOMPARE(text(window, kPatron), QStringLiteral("O'Brien"));
        QVERIFY_PROMPTS(prompts);
    }

    // A save that fails says so and keeps the window open with what was typed.
    void failedSaveKeepsTheWindowOpen() {
        TestEnvironment env;
        damageTemplate();
        ScriptedPrompter prompts;
        FormRegistry forms;
        TFDaneSzkoly window(forms);
        // This is queued before show() because opening the window already reads the damaged
        // template.
        prompts.expectMessage(QStringLiteral("Błąd podczas odczytu danych.\n\nSqlException\nSQLITE_NOTADB"),
                              QStringLiteral("Błąd"), PromptIcon::Error, PromptButtons::Ok);
        window.show();
        QTest::keyClicks(window.findChild<QLineEdit*>(kPatron), QStringLiteral("Kopernika"));
        // Only the start of the save error is fixed. The text that follows it is not compared.
        prompts.expectMessageStartingWith(QStringLiteral("Błąd podczas próby zapisania danych do pliku.\n\n"),
                              QStringLiteral("Błąd"), PromptIcon::Error, PromptButtons::Ok);
        click(window, "OKButton");
        // The window stays visible and the typed value is still in its field after the failed
        // save.
        QVERIFY(window.isVisible());
        QCOMPARE(text(window, kPatron), QStringLiteral("Kopernika"));
        QVERIFY_PROMPTS(prompts);
    }

    // Closing without "Zapisz" asks only when a value changed, as the editing windows do.
    void closingWithoutSave_data() {
        // The columns are: edit (type into kPatron or not), escape (close with Escape or with
        // AnulujButton), answer (the reply to the question), open (whether the window is still
        // visible) and stored (the patron value found in the file afterwards).
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("escape");
        QTest::addColumn<PromptAnswer>("answer");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("stored");
        // With nothing changed, no question is queued, so the Ok answer is never used and no
        // prompt may appear.
        QTest::newRow("nothing changed, Escape") << false << true << PromptAnswer::Ok << false << "";
        QTest::newRow("changed, Anuluj, Nie") << true << false << PromptAnswer::No << false << "";
        QTest::newRow("changed, Escape, Tak") << true << true << PromptAnswer::Yes << false << "Reja";
        // Cancel keeps the window open and writes nothing.
        QTest::newRow("changed, Anuluj, Anuluj") << true << false << PromptAnswer::Cancel << true << "";
    }

    void closingWithoutSave() {
        QFETCH(bool, edit);
        QFETCH(bool, escape);
        QFETCH(PromptAnswer, answer);
        QFETCH(bool, open);
        QFETCH(QString, stored);
        TestEnvironment env;
        ScriptedPrompter prompts;
        FormRegistry forms;
        TFDaneSzkoly window(forms);
        window.show();
        if (edit) {
            QTest::keyClicks(window.findChild<QLineEdit*>(kPatron), QStringLiteral("Reja"));
            // The question is queued only when a value changed. Closing an unchanged window must
            // not ask.
            prompts.expectMessage(QStringLiteral("Czy zapisać zmiany wprowadzone w tym oknie?"),
                                  QStringLiteral("Szablon danych"), PromptIcon::Question,
                                  PromptButtons::YesNoCancel, answer);
        }
        if (escape)
            QTest::keyClick(&window, Qt::Key_Escape);
        else
            click(window, "AnulujButton");
        QCOMPARE(window.isVisible(), open);
        const RecordList saved = storedTemplate();
        // An empty file gives an empty string. Otherwise the patron's row is found by its
        // component index, which works because rows are saved in component order.
        QCOMPARE(saved.isEmpty() ? QString() : saved.at(forms.schoolTemplate().indexOf(kPatron)).value,
                 stored);
        QVERIFY_PROMPTS(prompts);
    }

    // "Wczytaj dane ze świadectwa / arkusza" copies from the form the chosen entry names; a
    // school-leaving certificate has no class, so the template keeps its own.
    void loadingFromACertificate_data() {
        // Each row pairs the text of a source-list entry with the window it must copy from.
        // withClass is false for the four school-leaving ("koniec") entries.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("withClass");
        QTest::newRow("4a") << "MEN-I/3a/2 kl. 4" << "TFKlasa4a" << true;
        QTest::newRow("5a wyr.") << "MEN-I/3a-w/2 kl. 5 wyr." << "TFKlasa5awyr" << true;
        QTest::newRow("6 plain") << "MEN-I/6/2 koniec" << "TFKoniec" << false;
        QTest::newRow("6 a series") << "MEN-I/6a/2 koniec" << "TFKonieca" << false;
        QTest::newRow("6 plain wyr.") << "MEN-I/6-w/2 koniec wyr." << "TFKoniecwyr" << false;
        QTest::newRow("6 a series wyr.") << "MEN-I/6a-w/2 koniec wyr." << "TFKoniecawyr" << false;
    }

    // The title pages give the six fields of the second tab and leave the first tab alone.
    void loadingFromATitlePage_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("form");
        QTest::newRow("basic") << "MEN-I/37/2 arkusz str1." << "TFArkuszStr1";
        QTest::newRow("b series") << "MEN-I/37b/2 arkusz str 1." << "TFArkuszStr1b";
    }

    void loadingFromATitlePage() {
        QFETCH(QString, entry);
        QFETCH(QString, form);
        TestEnvironment env;
        ScriptedPrompter prompts;
        FormRegistry forms;
        // Both title pages get their six fields filled with their own window name, so the loaded
        // text shows which page was copied. Filling both also proves that the other page was
        // ignored.
        for (const char* page : {"TFArkuszStr1", "TFArkuszStr1b"}) {
            for (const QString& field : kTitlePageFields)
                forms.forModel(QLatin1String(page))->setText(field, QLatin1String(page));
        }
        // A first-tab value that loading from a title page must leave in place.
        storeTemplate({{kId, kPatron, QStringLiteral("Reja")}});
        TFDaneSzkoly window(forms);
        window.show();
        auto* sources = window.findChild<QComboBox*>(QStringLiteral("DocTypeComboBox"));
        // findText returns -1 for a text the list lacks, and setCurrentIndex(-1) clears the
        // choice. The following QCOMPARE therefore fails on an entry the window does not offer.
        sources->setCurrentIndex(sources->findText(entry));
        QCOMPARE(sources->currentText(), entry);
        click(window, "LoadTemplateButton");
        for (const QString& field : kTitlePageFields) QCOMPARE(text(window, field), form);
        QCOMPARE(text(window, kPatron), QStringLiteral("Reja"));
        QVERIFY_PROMPTS(prompts);
    }

    void loadingFromACertificate() {
        QFETCH(QString, entry);
        QFETCH(QString, form);
        QFETCH(bool, withClass);
        TestEnvironment env;
        ScriptedPrompter prompts;
        FormRegistry forms;
        // Every certificate gets each of its mapped fields set to "window:template field". A
        // loaded value names both the window it came from and the field it belongs to.
        for (const CertificateMember& member : certificateMembers()) {
            FormModel* certificate = forms.forModel(member.windowName);
            for (const auto& pair : kCertificateMapping)
                certificate->setText(pair.second, member.windowName + QLatin1Char(':') + pair.first);
        }
        // The stored class that school-leaving sources must not overwrite.
        storeTemplate({{kId, kClass, QStringLiteral("piątej")}});
        TFDaneSzkoly window(forms);
        window.show();
        auto* sources = window.findChild<QComboBox*>(QStringLiteral("DocTypeComboBox"));
        sources->setCurrentIndex(sources->findText(entry));
        QCOMPARE(sources->currentText(), entry);
        click(window, "LoadTemplateButton");

        // For TFKlasa4a, kClass must read "TFKlasa4a:ZMIENNA_Klasa_DATA_EDIT". For TFKoniec,
        // kClass keeps "piątej", and the promotion class is empty because nothing was stored for
        // it.
        for (const auto& pair : kCertificateMapping) {
            const bool classField = pair.first == kClass ||
                                    pair.first == QStringLiteral("ZMIENNA_PromocjaKlasa_DATA_EDIT");
            QString expected = form + QLatin1Char(':') + pair.first;
            if (classField && !withClass)
                expected = pair.first == kClass ? QStringLiteral("piątej") : QString();
            QCOMPARE(text(window, pair.first), expected);
        }
        // Copying from a certificate leaves the title-page fields on the second tab empty.
        QCOMPARE(text(window, kTitlePageFields.first()), QString());
        QVERIFY_PROMPTS(prompts);
    }

    // The template button of every certificate: each mapped field takes the template's value,
    // an empty one too, over what was typed; a school-leaving certificate has twenty of them.
    void fillingACertificate_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("filled");
        // Each certificate gets its own row. School-leaving members are expected to have 20 of the
        // 22 mapped target fields, and the others all 22.
        for (const CertificateMember& member : certificateMembers())
            QTest::newRow(qPrintable(member.windowName)) << member.windowName << (member.schoolLeaving() ? 20 : 22);
    }

    void fillingACertificate() {
        QFETCH(QString, form);
        QFETCH(int, filled);
        TestEnvironment env;
        ScriptedPrompter prompts;
        FormRegistry forms;
        RecordList saved;
        for (const auto& pair : kCertificateMapping) {
            // Every third field saved empty.
            const QString value = saved.size() % 3 == 1 ? QString() : QStringLiteral("t:") + pair.first;
            saved.append({kId, pair.first, value});
        }
        storeTemplate(saved);
        FormModel& certificate = *forms.forModel(form);
        // Every target field starts as "typed", so an empty template value must visibly overwrite
        // it.
        for (const auto& pair : kCertificateMapping) certificate.setText(pair.second, QStringLiteral("typed"));
        // A field outside the mapping, which the fill must leave alone.
        certificate.setText(QStringLiteral("ZMIENNA_SwiadectwoNr_STR1_DATA_EDIT"), QStringLiteral("17"));

        vFunFillDocumentFromTemplate(nullptr, forms, certificate);

        int present = 0;
        for (int i = 0; i < kCertificateMapping.size(); ++i) {
            const QString& field = kCertificateMapping.at(i).second;
            // A mapped field the certificate lacks is skipped. The count of those present must
            // equal the expected 20 or 22.
            if (!certificate.hasComponent(field)) continue;
            ++present;
            // saved was built in mapping order, so index i gives the template value of pair i.
            QCOMPARE(certificate.text(field), saved.at(i).value);
        }
        QCOMPARE(present, filled);
        QCOMPARE(certificate.text(QStringLiteral("ZMIENNA_SwiadectwoNr_STR1_DATA_EDIT")), QStringLiteral("17"));
        QVERIFY_PROMPTS(prompts);
    }

    // A template that cannot be read is reported and the document keeps what it holds.
    void unreadableTemplateLeavesTheDocument() {
        TestEnvironment env;
        damageTemplate();
        ScriptedPrompter prompts;
        FormRegistry forms;
        FormModel& certificate = *forms.forModel(QStringLiteral("TFKlasa4a"));
        // The value the document already held, which must survive the failed read.
        certificate.setText(QStringLiteral("ZMIENNA_NrSzkoly_STR1_DATA_EDIT"), QStringLiteral("12"));
        prompts.expectMessage(QStringLiteral("Błąd podczas odczytu danych.\n\nSqlException\nSQLITE_NOTADB"),
                              QStringLiteral("Błąd"), PromptIcon::Error, PromptButtons::Ok);
        // The only prompt allowed is the read error queued above.
        vFunFillDocumentFromTemplate(nullptr, forms, certificate);
        QCOMPARE(certificate.text(QStringLiteral("ZMIENNA_NrSzkoly_STR1_DATA_EDIT")), QStringLiteral("12"));
        QVERIFY_PROMPTS(prompts);
    }

    // The grade sheet's title pages take the six school fields by name, and give them back; the
    // note takes year, class, language and three subjects, never its fourth and fifth.
    void titlePagesAndTheNote() {
        TestEnvironment env;
        ScriptedPrompter prompts;
        FormRegistry forms;
        RecordList saved;
        // Short values: the note's fields take only a few characters.
        for (const auto& pair : kCertificateMapping) saved.append({kId, pair.first, QString::number(saved.size())});
        for (const QString& field : kTitlePageFields) saved.append({kId, field, QStringLiteral("t:") + field});
        storeTemplate(saved);

        for (const char* page : {"TFArkuszStr1", "TFArkuszStr1b"}) {
            FormModel* title = forms.forModel(QLatin1String(page));
            // Every title-page field must exist on both pages. Otherwise the fill and copy checks
            // below would pass on absent fields.
            for (const QString& field : kTitlePageFields) QVERIFY2(title->hasComponent(field), qPrintable(field));
            vFunFillDocumentFromTemplate(nullptr, forms, *title);
            for (const QString& field : kTitlePageFields) QCOMPARE(title->text(field), QStringLiteral("t:") + field);

            for (const QString& field : kTitlePageFields) title->setText(field, QLatin1String(page) + field);
            // A field the title pages lack. vFunCopyToTemplate must not touch it.
            forms.schoolTemplate().setText(kYear1, QStringLiteral("kept"));
            vFunCopyToTemplate(*title, forms.schoolTemplate());
            for (const QString& field : kTitlePageFields)
                QCOMPARE(forms.schoolTemplate().text(field), QLatin1String(page) + field);
            QCOMPARE(forms.schoolTemplate().text(kYear1), QStringLiteral("kept"));
        }

        QStringList noteFields{kYear1, kYear2, kClass, QStringLiteral("ZMIENNA_JObcyOpis_DATA_EDIT")};
        // The note's five Dodatkowy fields. Only the first three have a template source.
        for (int k = 1; k <= 5; ++k) noteFields << QStringLiteral("ZMIENNA_Dodatkowy%1_DATA_EDIT").arg(k);
        FormModel* note = forms.forModel(QStringLiteral("TFWywiadowka"));
        for (const QString& field : noteFields) {
            QVERIFY2(note->hasComponent(field), qPrintable(field));
            note->setText(field, QStringLiteral("typed"));
        }
        vFunFillDocumentFromTemplate(nullptr, forms, *note);
        // Returns a marker rather than an empty string for a field that was never saved, so an
        // unsaved field cannot pass as an empty value.
        const auto savedValue = [&saved](const QString& field) {
            for (const FieldRecord& r : saved)
                if (r.compName == field) return r.value;
            return QStringLiteral("<not saved>");
        };
        QCOMPARE(note->text(kYear1), savedValue(kYear1));
        QCOMPARE(note->text(kYear2), savedValue(kYear2));
        QCOMPARE(note->text(kClass), savedValue(kClass));
        // The note's language field takes the template's ZMIENNA_JObcy_DATA_EDIT value, here "15".
        QCOMPARE(note->text(QStringLiteral("ZMIENNA_JObcyOpis_DATA_EDIT")),
                 savedValue(QStringLiteral("ZMIENNA_JObcy_DATA_EDIT")));
        // Dodatkowy1 to Dodatkowy3 take ObowiazkoweEdu1 to ObowiazkoweEdu3, which are "16", "18"
        // and "20".
        for (int k = 1; k <= 3; ++k)
            QCOMPARE(note->text(QStringLiteral("ZMIENNA_Dodatkowy%1_DATA_EDIT").arg(k)),
                     savedValue(QStringLiteral("ZMIENNA_ObowiazkoweEdu%1_DATA_EDIT").arg(k)));
        QCOMPARE(note->text(QStringLiteral("ZMIENNA_Dodatkowy4_DATA_EDIT")), QStringLiteral("typed"));
        // A name longer than the note's field takes is cut as typing would be.
        const int limit = note->component(note->indexOf(QStringLiteral("ZMIENNA_Dodatkowy1_DATA_EDIT"))).maxLength;
        QVERIFY(limit > 0);
        forms.schoolTemplate().vFunClearData();
        // One value, five characters longer than the field allows. The fill must keep only the
        // first limit characters, as the next comparison shows.
        storeTemplate({{kId, QStringLiteral("ZMIENNA_ObowiazkoweEdu1_DATA_EDIT"), QString(limit + 5, QLatin1Char('x'))}});
        vFunFillDocumentFromTemplate(nullptr, forms, *note);
        QCOMPARE(note->text(QStringLiteral("ZMIENNA_Dodatkowy1_DATA_EDIT")), QString(limit, QLatin1Char('x')));
        // Dodatkowy5 has no template source and keeps what was typed.
        QCOMPARE(note->text(QStringLiteral("ZMIENNA_Dodatkowy5_DATA_EDIT")), QStringLiteral("typed"));
        QVERIFY_PROMPTS(prompts);
    }
};


QTEST_MAIN(TestSchoolTemplate)
#include "tst_school_template.moc"
