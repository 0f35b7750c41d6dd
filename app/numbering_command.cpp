/*
 * Numbers the certificates of the pupils in the working database. It reads the class from the
 * temporary data file, then runs TFNumeracja until strFunPlanNumbering accepts the request. The
 * planned steps are written with bFunApplyNumbering, and the outcome is reported. The dialog is
 * created once as a child of the main window and reused, so the values last entered come back on
 * the next run. state.err carries the reason when a read fails.
 */
#include "numbering_command.h"

#include <QFileInfo>

#include "classwork/certificate_numbering.h"
#include "classwork/class_pupils.h"
#include "forms/form_registry.h"
#include "forms/prompter.h"
#include "main_window.h"
#include "pupil_commands.h"
#include "numbering_dialog.h"
#include "storage/clock.h"
#include "storage/paths.h"

namespace {

const QString kCaption = QStringLiteral("Numeruj świadectwa");

// Returns the window's dialog, creating it on first use. Only a new dialog gets the initial
// request; a reused one keeps what the user last entered. For year Y the initial format is
// "{n}/Y".
TFNumeracja& numberingDialog(TFGlowna& window) {
    if (auto* existing = window.programWindow<TFNumeracja>()) return *existing;
    auto* created = new TFNumeracja(&window);
    NumberingRequest initial;
    // Certificates are numbered within the year they are issued in.
    initial.format = QStringLiteral("{n}/%1").arg(program_clock::today().year());
    created->setRequest(initial);
    return *created;
}

void tell(TFGlowna& window, const QString& text, const QString& caption, PromptIcon icon) {
    prompter().message(&window, text, caption, icon, PromptButtons::Ok);
}

}  // namespace

void vFunNumberCertificates(TFGlowna& window) {
    MainWindowState& state = window.state();
    const QString path = strFunGetTmpFilePath(state.err);
    ClassPupils pupils;
    // A missing file is not an error: pupils stays empty, and the next check reports that there is
    // nothing to number.
    if (QFileInfo::exists(path) && !bFunLoadClassPupils(state.err, path, pupils)) {
        tell(window, QStringLiteral("Błąd podczas próby odczytu uczniów.\n\n") + state.err.text(),
             QStringLiteral("Błąd"), PromptIcon::Error);
        return;
    }
    // Unreadable pupils still count here, so a class with only unreadable pupils goes on to the
    // dialog.
    if (pupils.pupils.isEmpty() && pupils.unreadable.isEmpty()) {
        tell(window, QStringLiteral("W pliku nie ma uczniów do numerowania."), kCaption,
             PromptIcon::Information);
        return;
    }

    TFNumeracja& dialog = numberingDialog(window);
    QList<NumberingStep> steps;
    // Cancel ends the command at any point. A refused plan shows its reason, then the same dialog
    // object runs again with the values as entered.
    for (;;) {
        if (dialog.exec() != QDialog::Accepted) return;
        const QString problem = strFunPlanNumbering(pupils, dialog.request(), steps);
        if (problem.isEmpty()) break;
        tell(window, problem, kCaption, PromptIcon::Warning);
    }
    // An empty plan is reported as nothing to change, and nothing is written.
    if (steps.isEmpty()) {
        tell(window, QStringLiteral("Wszyscy uczniowie mają już numery świadectw; nic nie "
                                    "zmieniono."),
             kCaption, PromptIcon::Information);
        return;
    }

    QStringList failed;
    const bool allSaved = bFunApplyNumbering(path, pupils, steps, failed);
    // The tree and forms are refreshed even when some saves failed, because the other pupils may
    // already have been written.
    vFunShowRewrittenPupils(window);
    if (!allSaved) {
        tell(window,
             QStringLiteral("Nie udało się zapisać numerów tych uczniów (ich dane zostały bez "
                            "zmian):\n\n") +
                 failed.join(QLatin1Char('\n')),
             QStringLiteral("Błąd"), PromptIcon::Error);
        return;
    }
    // steps is non-empty here, so first() and last() are valid. For example, 25 steps numbered
    // under "{n}" from 1 give 25 (from "1" to "25").
    tell(window,
         QStringLiteral("Nadano numery świadectw: %1 (od „%2” do „%3”).")
             .arg(steps.size())
             .arg(steps.first().newNumber, steps.last().newNumber),
         kCaption, PromptIcon::Information);
}
