/*
 * Tests for the school data template window: how it opens, when the certificate edit command
 * offers it, and how a certificate window loads it. Each test sets up a fresh environment with a
 * scripted prompter and installed program files, then builds the main window. whenModal must be
 * called before the action that opens a dialog, because that action blocks in the dialog's exec.
 * Its zero-delay timer then runs inside the dialog's own event loop, where the callback can read
 * the dialog and close it. QVERIFY_PROMPTS at the end checks the messages that were scripted
 * against those actually asked.
 */
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

#include "app/program_windows.h"
#include "app_fixture.h"
#include "forms/document_window.h"
#include "forms/form_registry.h"
#include "forms/school_data_dialog.h"
#include "pupil_fixture.h"
#include "storage/paths.h"
#include "storage/school_template.h"
#include "support/scripted_prompter.h"
#include "support/test_environment.h"

namespace {

const QString kCertificate4a = QStringLiteral("SWIADECTWO UKONCZENIA KLASY 4a SZKOLY PODST. MEN-I/3a/2");
const QString kCaption4a = QStringLiteral("MEN-I/3a/2 świad. klasa IV");
const QString kSchoolNumber = QStringLiteral("ZMIENNA_NrSzkoly_STR1_DATA_EDIT");
const QString kSchoolName = QStringLiteral("ZMIENNA_NazwaSzkolyPodstawowej1_STR1_DATA_EDIT");
const QString kQuestion = QStringLiteral("Szablon danych szkoły nie został jeszcze utworzony.\n"
                                         "Czy chcesz utworzyć szablon teraz ?");

// Runs `act` on the modal dialog named `name` as soon as it is the one open; the events of
// the dialogs before it are let through meanwhile.
void whenModal(QObject* context, const QString& name, std::function<void(QDialog&)> act,
               int attemptsLeft = 50) {
    // The single-shot timer runs on the next pass of whatever event loop is active, here the
    // nested loop of a dialog's exec. It is tied to `context`, so it is dropped if that object is
    // destroyed first.
    QTimer::singleShot(0, context, [=] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog && dialog->objectName() == name) {
            act(*dialog);
            // If `act` did not close the dialog, it is rejected so that exec returns and the test
            // fails on its checks rather than blocking forever.
            if (dialog->isVisible()) dialog->done(QDialog::Rejected);  // fail, not hang
        } else if (attemptsLeft > 0) {
            // Either no dialog is up yet or an earlier one is still the active modal widget, so
            // the check is queued again. After 50 passes it gives up with a warning.
            whenModal(context, name, act, attemptsLeft - 1);
        } else {
            qWarning("%s did not open", qPrintable(name));
        }
    });
}

void clickButton(QWidget& window, const char* name) {
    // The button is found by object name among the window's descendants. click() emits clicked
    // synchronously, so the dialog's handler has run by the time this returns.
    window.findChild<QPushButton*>(QLatin1String(name))->click();
}

}  // namespace

class SchoolTemplateWindowTest : public QObject {
    Q_OBJECT
private slots:
    // The tool button and the menu entry show the template window modally, with its two tabs.
    void toolButtonAndMenuOpenTheWindow_data() {
        // One row per entry point; both must open the same dialog.
        QTest::addColumn<bool>("menu");
        QTest::newRow("tool button") << false;
        QTest::newRow("menu") << true;
    }

    void toolButtonAndMenuOpenTheWindow() {
        QFETCH(bool, menu);
        TestEnvironment env;
        ScriptedPrompter prompts;
        installProgramFiles();
        const std::unique_ptr<TFGlowna> main = createProgramWindows();
        bool modal = false;
        QString title;
        QStringList tabs;
        // The results are captured by reference and checked only after the open call returns.
        // `modal` stays false if the dialog never became the active modal one.
        whenModal(main.get(), QStringLiteral("FDaneSzkoly"), [&](QDialog& dialog) {
            modal = dialog.isModal();
            title = dialog.windowTitle();
            auto* pages = dialog.findChild<QTabWidget*>(QStringLiteral("PageControl"));
            for (int i = 0; i < pages->count(); ++i) tabs << pages->tabText(i);
            clickButton(dialog, "AnulujButton");
        });
        if (menu)
            mainMenuAction(*main, QStringLiteral("Szablon danych szkoły"))->trigger();
        else
            main->Szablondanychszkoy1Click();
        QVERIFY(modal);
        QCOMPARE(title, QStringLiteral("Szablon danych"));
        QCOMPARE(tabs, (QStringList{QStringLiteral("Szablon danych szkoły"),
                                    QStringLiteral("Szablon strony głównej arkusza ocen")}));
        QVERIFY_PROMPTS(prompts);
    }

    // Before the first template the edit command offers it; "Tak" opens the template window,
    // then the document. Once the window has been open, editing asks no more.
    void editCommandOffersTheTemplateOnce() {
        TestEnvironment env;
        ScriptedPrompter prompts;
        installProgramFiles();
        // With this setting at 1 the edit command asks the question. The first run expects it to
        // be back at 0 afterwards.
        writeSetting("create_school_data_template", 1);
        const std::unique_ptr<TFGlowna> main = createProgramWindows();
        // A stored pupil is loaded into the tree and its class 4a certificate node is selected, so
        // the edit command has a document to open.
        storePupil("PESEL1", pupilRecords("Adamek", "Ewa", "1"));
        QVERIFY(main->bFunReloadStudentList());
        clickNode(*main, documentNode(*main->treeView(), 0, kCaption4a));

        QStringList opened;
        auto openTemplateThenDocument = [&] {
            whenModal(main.get(), QStringLiteral("FDaneSzkoly"), [&](QDialog& dialog) {
                opened << dialog.objectName();
                clickButton(dialog, "OKButton");
            });
        };
        auto openDocument = [&] {
            whenModal(main.get(), QStringLiteral("FKlasa4a"), [&](QDialog& dialog) {
                opened << dialog.objectName();
                clickButton(dialog, "AnulujButton");
            });
        };
        // Both watchers are queued while the question is shown and start polling only after it is
        // answered. Each one waits until its own dialog is the active modal one, so `opened`
        // records the order in which the dialogs appeared.
        prompts.expectMessage(kQuestion, QStringLiteral("Szablon"), PromptIcon::Question,
                              PromptButtons::YesNo, PromptAnswer::Yes)
            .whileShown([&] {
                openTemplateThenDocument();
                openDocument();
            });
        main->EdytujSwiadectwoToolButtonClick();
        QCOMPARE(opened, (QStringList{QStringLiteral("FDaneSzkoly"), QStringLiteral("FKlasa4a")}));
        QCOMPARE(readSetting("create_school_data_template"), 0);

        // No message is scripted for the second click, so a repeated question would be reported by
        // QVERIFY_PROMPTS.
        opened.clear();
        openDocument();
        main->EdytujSwiadectwoToolButtonClick();
        QCOMPARE(opened, QStringList{QStringLiteral("FKlasa4a")});
        QVERIFY_PROMPTS(prompts);
    }

    // The certificate window's "Wczytaj szablon danych szkoły" fills its school fields from the
    // saved template, where the user sees them; nothing is stored until OK.
    void certificateButtonFillsFromTheTemplate() {
        TestEnvironment env;
        ScriptedPrompter prompts;
        installProgramFiles();
        ErrorStream err;
        // The template is written under the template component names before the windows exist. The
        // checks below expect the number stored as ZMIENNA_SzkolaNr_DATA_EDIT to appear in the
        // certificate's ZMIENNA_NrSzkoly_STR1_DATA_EDIT.
        QVERIFY(bFunSqlTemplateWriteData(
            err, strFunGetTemplateFilePath(err), QStringLiteral("school_data"),
            {FieldRecord::make("DANE SZKOLY", "ZMIENNA_SzkolaNr_DATA_EDIT", "12"),
             FieldRecord::make("DANE SZKOLY", "ZMIENNA_NazwaSzkolyPodstawowej1_DATA_EDIT", "")}));
        const std::unique_ptr<TFGlowna> main = createProgramWindows();
        DocumentWindow* window = documentWindow(*main, QStringLiteral("TFKlasa4a"));
        FormModel& certificate = window->form();
        // A value typed beforehand shows that an empty template value overwrites the field instead
        // of being skipped.
        certificate.setText(kSchoolName, QStringLiteral("typed"));

        clickButton(*window, "SzablonDanychButton");
        QCOMPARE(certificate.text(kSchoolNumber), QStringLiteral("12"));
        // The line edit is checked as well as the model, so the loaded value must reach the
        // screen.
        QCOMPARE(window->findChild<QLineEdit*>(kSchoolNumber)->text(), QStringLiteral("12"));
        QCOMPARE(certificate.text(kSchoolName), QString());
        QVERIFY_PROMPTS(prompts);
    }
};

QTEST_MAIN(SchoolTemplateWindowTest)
#include "tst_school_template_window.moc"
