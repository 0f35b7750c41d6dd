#include "program_windows.h"

#include <QHash>
#include <QWidget>

#include "app_info.h"
#include "calibration_dialog.h"
#include "diagnostics/about_window.h"
#include "diagnostics/log_window.h"
#include "diagnostics/update_window.h"
#include "diagnostics/wait_window.h"
#include "forms/certificate_family.h"
#include "forms/certificate_window.h"
#include "forms/document_window.h"
#include "forms/form_registry.h"
#include "forms/grade_sheet_family.h"
#include "forms/grade_sheet_window.h"
#include "forms/meeting_note.h"
#include "forms/meeting_note_window.h"
#include "forms/pupil_dialog.h"
#include "forms/school_data_dialog.h"
#include "forms/school_template.h"
#include "forms/sheet_certificate_load.h"
#include "main_window.h"
#include "render/editing_layout.h"
#include "render/print_dialog.h"

namespace {

using WindowFactory = QWidget* (*)(TFGlowna& main);
using DocumentWindowFactory = DocumentWindow* (*)(TFGlowna& main, const QString& windowName);

// The editing windows' faces, kept by the main window for the run (the calibration dialog
// asks it to rebuild them). A window made later takes its face from here too, so it is drawn
// from the calibration as it is then.
EditingLayouts& editingLayouts(TFGlowna& main) {
    auto* layouts = main.findChild<EditingLayouts*>(QString(), Qt::FindDirectChildrenOnly);
    return layouts ? *layouts : *new EditingLayouts(&main);
}

// The window's template button fills the document's school fields from the template.
DocumentWindow* withTemplateFill(TFGlowna& main, DocumentWindow* window) {
    if (window) {
        window->setTemplateAction([&main, window](FormModel& document) {
            vFunFillDocumentFromTemplate(window, main.forms(), document);
        });
    }
    return window;
}

// A certificate's window over its model; "OK" saves the pupil the forms hold, the template
// button fills the school fields from the school-data template.
DocumentWindow* certificateWindow(TFGlowna& main, const QString& windowName) {
    FormModel* form = main.forms().forModel(windowName);
    if (!form) return nullptr;
    return withTemplateFill(main, createCertificateWindow(*form, editingLayouts(main).layoutFor(*form), main,
                                                          [&main] { return main.forms().pupilTable(); },
                                                          &main));
}

// A grade-sheet page's window over its model. Year pages load a column from the pupil's
// certificates as the forms hold them.
DocumentWindow* gradeSheetWindow(TFGlowna& main, const QString& windowName) {
    FormModel* form = main.forms().forModel(windowName);
    const GradeSheetMember* member = gradeSheetMember(windowName);
    if (!form || !member) return nullptr;
    GradeSheetWindowOptions options{member->windowTitle, member->titlePage(), {}, member->columns};
    for (const GradeSheetMember::CertificateChoice& choice : member->certificateChoices)
        options.certificateChoices << choice.caption;
    auto* window = createGradeSheetWindow(*form, options, editingLayouts(main).layoutFor(*form), main,
                                          [&main] { return main.forms().pupilTable(); }, {}, &main);
    if (auto* yearPage = qobject_cast<YearPageWindow*>(window)) {
        yearPage->setLoadFromCertificate([&main, yearPage, form](int certificate, int column) {
            WczytajDaneZSwiadectwa(yearPage, main.forms(), *form, certificate, column);
        });
        return window;
    }
    return withTemplateFill(main, window);  // a title page
}

DocumentWindow* meetingNoteWindow(TFGlowna& main, const QString& windowName) {
    FormModel* form = main.forms().forModel(windowName);
    if (!form) return nullptr;
    return withTemplateFill(main, createMeetingNoteWindow(*form, QString::fromUtf8(kMeetingNoteTitle),
                                                          editingLayouts(main).layoutFor(*form), main,
                                                          [&main] { return main.forms().pupilTable(); },
                                                          &main));
}

// The window of every document by its window name: each certificate and grade-sheet page of
// the families, and the parents'-meeting note.
const QHash<QString, DocumentWindowFactory>& documentWindowFactories() {
    static const QHash<QString, DocumentWindowFactory> factories = [] {
        QHash<QString, DocumentWindowFactory> byName;
        for (const CertificateMember& member : certificateMembers())
            byName.insert(member.windowName, &certificateWindow);
        for (const GradeSheetMember& member : gradeSheetMembers())
            byName.insert(member.windowName, &gradeSheetWindow);
        byName.insert(QString::fromLatin1(kMeetingNoteWindow), &meetingNoteWindow);
        return byName;
    }();
    return factories;
}

// After the main window, in this order: TFDaneUcznia, TFKalibracja, TFDaneSzkoly, TFDrukuj,
// TFWait, TFOProgramie, TFLogi, TFAktualizacja. The document windows are not among them: built
// with their hundreds of fields they took most of the start-up, and a teacher opens a few of
// them in a session, so documentWindow() makes each at its first use.
const WindowFactory kWindowsAfterMain[] = {
    [](TFGlowna& main) -> QWidget* {
        return new TFDaneUcznia(main.forms().pupil(), main, main.state().err, &main);
    },
    [](TFGlowna& main) -> QWidget* { return new TFKalibracja(main); },
    [](TFGlowna& main) -> QWidget* { return new TFDaneSzkoly(main.forms(), &main); },
    [](TFGlowna& main) -> QWidget* { return new TFDrukuj(&main); },
    [](TFGlowna& main) -> QWidget* { return new TFWait(&main); },
    [](TFGlowna& main) -> QWidget* {
        return new TFOProgramie(app_info::applicationTitle(), app_info::versionText(), &main);
    },
    [](TFGlowna& main) -> QWidget* { return new TFLogi(main.state().err, &main); },
    [](TFGlowna& main) -> QWidget* { return new TFAktualizacja(&main); },
};

}  // namespace

std::unique_ptr<TFGlowna> createProgramWindows() {
    auto main = std::make_unique<TFGlowna>();
    for (WindowFactory create : kWindowsAfterMain) create(*main);
    return main;
}

DocumentWindow* documentWindow(TFGlowna& main, const QString& windowName) {
    const auto factory = documentWindowFactories().constFind(windowName);
    if (factory == documentWindowFactories().constEnd()) return nullptr;
    // The window is a view over the document's model, which names the document.
    const auto existing = main.findChildren<DocumentWindow*>(QString(), Qt::FindDirectChildrenOnly);
    for (DocumentWindow* window : existing) {
        if (window->form().windowName() == windowName) return window;
    }
    return (*factory)(main, windowName);
}
