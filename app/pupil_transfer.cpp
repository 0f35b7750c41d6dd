/*
 * Moves pupils between the working database file and the main window: the list of pupils into the
 * tree, one pupil's records into the forms, and the forms' records back into the store as one
 * pupil's table. Each step takes the working file's path from strFunGetTmpFilePath and reports a
 * read or write failure in an error box. A save reloads the pupil list once it succeeds, so the
 * tree shows the table name the save produced.
 */
#include "pupil_transfer.h"

#include <QFileInfo>

#include "diagnostics/wait_window.h"
#include "forms/form_registry.h"
#include "forms/prompter.h"
#include "forms/pupil_dialog_logic.h"
#include "main_window.h"
#include "storage/pupil_order.h"
#include "pupil_tree.h"
#include "storage/paths.h"
#include "storage/pupil_store.h"

namespace {

const QString kErrorCaption = QStringLiteral("Błąd");

void showError(TFGlowna& window, const QString& text) {
    prompter().message(&window, text, kErrorCaption, PromptIcon::Error, PromptButtons::Ok);
}

// The wait window goes away however the save ends.
class WaitWindowShown {
public:
    // A null wait window, when the main window has none, turns every member into a no-op.
    explicit WaitWindowShown(TFWait* wait) : m_wait(wait) {
        if (m_wait) m_wait->showNow();
    }
    ~WaitWindowShown() {
        if (m_wait) m_wait->close();
    }
    WaitWindowShown(const WaitWindowShown&) = delete;
    WaitWindowShown& operator=(const WaitWindowShown&) = delete;

    void setItemCount(qsizetype count) {
        if (m_wait) m_wait->setItemCount(static_cast<int>(count));
    }
    void advance() {
        if (m_wait) m_wait->advance();
    }

private:
    TFWait* m_wait;
};

}  // namespace

bool bFunReloadPupilList(TFGlowna& window, UnreadablePupilList* unreadable) {
    ErrorStream& err = window.state().err;
    const QString path = strFunGetTmpFilePath(err);
    // With no working file yet, or a path that names no regular file, nothing is read and no error
    // box is shown.
    if (path.isEmpty() || !QFileInfo(path).isFile()) return false;

    StudentList& students = window.studentList();
    // Cleared before the read, so the list never mixes earlier pupils with the ones read now.
    students.clear();
    if (!bFunGetStudentsList(err, path, students, unreadable)) {
        showError(window, QStringLiteral("Błąd podczas próby wczytania listy uczniów"));
        return false;
    }
    window.vFunBuildStudentTree();
    return true;
}

void vFunBuildPupilTree(TFGlowna& window) {
    vFunFillPupilTree(*window.treeView(), sortedForTree(window.studentList()));
}

bool bFunLoadPupil(TFGlowna& window, const QString& table) {
    MainWindowState& state = window.state();
    // Cleared so the records hold only this pupil's rows; on failure the forms are left untouched
    // and keep their previous pupil.
    state.records.clear();
    const QString path = strFunGetTmpFilePath(state.err);
    if (!bFunLoadCertData(state.err, path, table, state.records)) {
        showError(window,
                  QStringLiteral("Błąd podczas próby wczytania danych.\n\n") + state.err.text());
        return false;
    }
    window.forms().applyPupil(state.records, table);
    return true;
}

bool bFunSavePupil(TFGlowna& window, const QString& replacedTable, const QString& failureLead) {
    MainWindowState& state = window.state();
    bool saved = false;
    QString table;
    {
        WaitWindowShown wait(window.programWindow<TFWait>());
        window.forms().collectAll(state.records);
        wait.setItemCount(state.records.size());
        // The new table name is derived from the pupil data the forms now hold, while
        // replacedTable names the table this save replaces, so the two may differ.
        table = pupilTableName(window.forms().pupil());
        const QString path = strFunGetTmpFilePath(state.err);
        saved = bFunReplaceCertData(state.err, path, replacedTable, table, state.records,
                                    [&wait] { wait.advance(); });
    }
    if (!saved) {
        showError(window, failureLead + state.err.text());
        return false;
    }
    // The forms take the new table name only after a successful save, so a failed save leaves them
    // bound to the old one.
    window.forms().setPupilTable(table);
    window.bFunReloadStudentList();
    return true;
}
