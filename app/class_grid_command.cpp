/*
 * Opens the whole-class grade grid over the working file. It stops with a message when there are
 * no pupils or no file, then ties the grid's hooks to that path and to the main window and runs
 * the dialog modally.
 */
#include "class_grid_command.h"

#include <QFileInfo>

#include "class_grid_window.h"
#include "forms/form_registry.h"
#include "forms/prompter.h"
#include "main_window.h"
#include "pupil_commands.h"
#include "storage/paths.h"

void vFunShowClassGrid(TFGlowna& window, std::function<void()> preprintChecks) {
    ErrorStream& err = window.state().err;
    const QString path = strFunGetTmpFilePath(err);
    // Either an empty pupil list or a missing working file stops here with the same message.
    if (window.studentList().isEmpty() || !QFileInfo(path).isFile()) {
        prompter().message(&window,
                           QStringLiteral("W pliku nie ma jeszcze uczniów. Dodaj uczniów, a potem "
                                          "wypełnij ich dokumenty w tabeli."),
                           QStringLiteral("Oceny całej klasy"), PromptIcon::Information,
                           PromptButtons::Ok);
        return;
    }
    ClassGridHooks hooks;
    // The path is captured by value, so every read of the class, one for each chosen document,
    // uses the same file.
    hooks.loadPupils = [path](ErrorStream& loadErr, ClassPupils& pupils) {
        return bFunLoadClassPupils(loadErr, path, pupils);
    };
    hooks.saver = gridSaverInto(path);
    hooks.afterSave = [&window] { vFunShowRewrittenPupils(window); };
    hooks.preprintChecks = std::move(preprintChecks);

    TFOcenyKlasy grid(std::move(hooks), &window);
    // False means the pupils could not be read and the reason was already shown, so the dialog is
    // never opened.
    if (!grid.bFunShowDocument(0)) return;
    grid.exec();
}
