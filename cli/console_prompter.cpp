/*
 * Implements the prompter for runs without a window. Messages are written to stderr and counted
 * when they are errors or warnings, and every dialog returns at once. The instance is registered
 * as the prompter from construction until destruction.
 */
#include "console_prompter.h"

#include "console.h"

ConsolePrompter::ConsolePrompter() {
    // Registration follows the object's lifetime, so a prompter created on the stack of a run
    // covers exactly that run.
    setPrompter(this);
}

ConsolePrompter::~ConsolePrompter() {
    setPrompter(nullptr);
}

PromptAnswer ConsolePrompter::message(QWidget* parent, const QString& text, const QString& caption,
                                      PromptIcon icon, PromptButtons buttons) {
    Q_UNUSED(parent);
    Q_UNUSED(caption);
    // Only errors and warnings count toward failure; informational messages are printed but leave
    // the count unchanged.
    if (icon == PromptIcon::Error || icon == PromptIcon::Warning) ++m_failures;
    bFunWriteConsole(stderr, text + QLatin1Char('\n'));
    // The buttons alone decide the answer, since nobody can respond.
    return cautiousAnswer(buttons);
}

QString ConsolePrompter::openFileName(QWidget* parent, const FileDialogRequest& request) {
    Q_UNUSED(parent);
    Q_UNUSED(request);
    // An empty name is how callers see a cancelled file box.
    return QString();
}

QString ConsolePrompter::saveFileName(QWidget* parent, const FileDialogRequest& request) {
    Q_UNUSED(parent);
    Q_UNUSED(request);
    return QString();
}

QString ConsolePrompter::folderName(QWidget* parent, const FileDialogRequest& request) {
    Q_UNUSED(parent);
    Q_UNUSED(request);
    return QString();
}

bool ConsolePrompter::inputText(QWidget* parent, const QString& caption, const QString& label,
                                QString& value) {
    Q_UNUSED(parent);
    Q_UNUSED(caption);
    Q_UNUSED(label);
    Q_UNUSED(value);
    // Returning false reports a cancelled input box and leaves `value` unchanged.
    return false;
}

bool ConsolePrompter::printerSetup(QWidget* parent, QPrinter& printer) {
    Q_UNUSED(parent);
    Q_UNUSED(printer);
    // Declining the printer setup means a print that needs it does not proceed.
    return false;
}
