/*
 * Runs the pre-print checks over the whole class and turns each finding into a way back to the
 * field at fault. vFunShowPreprintChecks reads the pupils from the temporary data file and the
 * calibration. It collects findings from preprintFindings, adds one for each unreadable pupil, and
 * gives them to the single TFSprawdzenie kept as a child of the main window. That window's signals
 * lead back here. Activating a row calls vFunOpenPreprintFinding, which selects the node in the
 * tree as a click would, outlines the component in the editing window and opens it. The
 * check-again button reruns the whole check.
 */
#include "preprint_check_command.h"

#include <QCheckBox>
#include <QDialog>
#include <QFileInfo>
#include <QTreeWidget>

#include "classwork/class_pupils.h"
#include "classwork/preprint_checks.h"
#include "forms/document_types.h"
#include "forms/document_window.h"
#include "forms/form_registry.h"
#include "forms/prompter.h"
#include "forms/pupil_dialog.h"
#include "main_window.h"
#include "preprint_findings_window.h"
#include "program_windows.h"
#include "pupil_commands.h"
#include "pupil_tree.h"
#include "storage/paths.h"

namespace {

const QString kCaption = QStringLiteral("Sprawdź przed drukiem");

// The signals are connected only when the window is created, so a reused window is never connected
// twice. One activation therefore opens one document.
TFSprawdzenie& findingsWindow(TFGlowna& window) {
    if (auto* existing = window.programWindow<TFSprawdzenie>()) return *existing;
    auto* created = new TFSprawdzenie(&window);
    QObject::connect(created, &TFSprawdzenie::findingActivated, &window,
                     [&window](const PreprintFinding& f) { vFunOpenPreprintFinding(window, f); });
    QObject::connect(created, &TFSprawdzenie::checkAgainRequested, &window,
                     [&window] { vFunShowPreprintChecks(window); });
    return *created;
}

void showError(TFGlowna& window, const QString& lead, const ErrorStream& err) {
    prompter().message(&window, lead + err.text(), QStringLiteral("Błąd"), PromptIcon::Error,
                       PromptButtons::Ok);
}

// Pupils are the tree's top-level nodes. The first node whose table matches is returned, or null
// when the pupil is no longer in the tree.
QTreeWidgetItem* pupilNode(const QTreeWidget& tree, const QString& table) {
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        QTreeWidgetItem* node = tree.topLevelItem(i);
        if (pupilTableOf(node) == table) return node;
    }
    return nullptr;
}

// Selects the node as a click would, so the forms hold that pupil and the preview shows it.
bool selectNode(TFGlowna& window, QTreeWidgetItem* node) {
    if (!node) return false;
    QTreeWidget& tree = *window.treeView();
    // Clearing first leaves only the given node selected when TreeViewClick reads the selection.
    tree.clearSelection();
    tree.setCurrentItem(node);
    window.TreeViewClick();
    // Success means the forms now hold that pupil. If the load left another table in place, the
    // caller stops without opening a window.
    return window.forms().pupilTable() == pupilTableOf(node);
}

}  // namespace

void vFunShowPreprintChecks(TFGlowna& window) {
    MainWindowState& state = window.state();
    const QString path = strFunGetTmpFilePath(state.err);
    ClassPupils pupils;
    // As in numbering, a missing file simply yields no pupils.
    if (QFileInfo::exists(path) && !bFunLoadClassPupils(state.err, path, pupils)) {
        showError(window, QStringLiteral("Błąd podczas próby odczytu uczniów.\n\n"), state.err);
        return;
    }
    PreprintCalibration calibration;
    // The state of the no-dots check box is passed to the calibration load, so the results follow
    // that switch.
    if (!bFunLoadPreprintCalibration(state.err, strFunGetCalibFilePath(state.err, false),
                                     window.printNoDotsCheckBox()->isChecked(), calibration)) {
        showError(window, QStringLiteral("Błąd podczas próby wczytania danych kalibracji.\n\n"),
                  state.err);
        return;
    }

    QList<PreprintFinding> findings = preprintFindings(pupils, calibration);
    // An unreadable pupil becomes a finding with an empty component and its table name in place of
    // the pupil name. vFunOpenPreprintFinding ignores such rows.
    for (const UnreadablePupil& pupil : pupils.unreadable) {
        findings << PreprintFinding{pupil.tableName, pupil.tableName, PreprintFinding::kPupilData,
                                    QString(),
                                    QStringLiteral("nie można odczytać danych ucznia: ") +
                                        pupil.reason};
    }

    TFSprawdzenie& list = findingsWindow(window);
    list.setFindings(findings);
    // With nothing found, the list is hidden so a window left open from an earlier run shows no
    // stale rows. The message tells an empty file apart from a clean one.
    if (findings.isEmpty()) {
        list.hide();
        prompter().message(&window,
                           pupils.pupils.isEmpty()
                               ? QStringLiteral("W pliku nie ma uczniów do sprawdzenia.")
                               : QStringLiteral("Nie znaleziono błędów."),
                           kCaption, PromptIcon::Information, PromptButtons::Ok);
        return;
    }
    // raise() and activateWindow() bring an already open list to the front.
    list.show();
    list.raise();
    list.activateWindow();
}

void vFunOpenPreprintFinding(TFGlowna& window, const PreprintFinding& finding) {
    if (finding.component.isEmpty()) return;  // a pupil that cannot be read has no window
    QTreeWidget& tree = *window.treeView();
    // The outline is set only if the pupil dialog already exists; vFunEditPupilData then opens it.
    if (finding.documentType == PreprintFinding::kPupilData) {
        if (!selectNode(window, pupilNode(tree, finding.table))) return;
        if (auto* dialog = window.programWindow<TFDaneUcznia>())
            dialog->outlineComponent(finding.component);
        vFunEditPupilData(window);
        return;
    }
    // documentType indexes documentTypes(), and any value out of range other than kPupilData is
    // ignored.
    if (finding.documentType < 0 || finding.documentType >= documentTypes().size()) return;
    const DocumentType& type = documentTypes().at(finding.documentType);
    if (!selectNode(window, findDocumentNode(tree, finding.table, type.caption))) return;
    if (DocumentWindow* form = documentWindow(window, type.formName))
        form->outlineComponent(finding.component);
    vFunEditDocument(window);
}
