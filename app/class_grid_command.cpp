#include "class_grid_command.h"

#include <QFileInfo>

#include "class_grid_window.h"
#include "forms/form_registry.h"
#include "forms/prompter.h"
#include "main_window.h"
#include "storage/paths.h"

namespace {

// The forms may hold a pupil the grid has just saved: they take the stored values back, so a
// later OK of a document window cannot write the old ones over them.
void showSavedValues(TFGlowna& window) {
    window.state().dirty = true;
    const QString table = window.forms().pupilTable();
    if (!table.isEmpty()) window.bFunLoadStudentData(table);
    if (!window.strFunGetSelectedText(true).isEmpty()) window.TreeViewClick();
}

}  // namespace

void vFunShowClassGrid(TFGlowna& window, std::function<void()> preprintChecks) {
    ErrorStream& err = window.state().err;
    const QString path = strFunGetTmpFilePath(err);
    if (window.studentList().isEmpty() || !QFileInfo(path).isFile()) {
        prompter().message(&window,
                           QStringLiteral("W pliku nie ma jeszcze uczniów. Dodaj uczniów, a potem "
                                          "wypełnij ich dokumenty w tabeli."),
                           QStringLiteral("Oceny całej klasy"), PromptIcon::Information,
                           PromptButtons::Ok);
        return;
    }
    ClassGridHooks hooks;
    hooks.loadPupils = [path](ErrorStream& loadErr, ClassPupils& pupils) {
        return bFunLoadClassPupils(loadErr, path, pupils);
    };
    hooks.saver = gridSaverInto(path);
    hooks.afterSave = [&window] { showSavedValues(window); };
    hooks.preprintChecks = std::move(preprintChecks);

    TFOcenyKlasy grid(std::move(hooks), &window);
    if (!grid.bFunShowDocument(0)) return;
    grid.exec();
}
