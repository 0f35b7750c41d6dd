/*
 * Implements the Prompter interface with Qt's standard dialogs, plus helpers that translate the
 * prompt seam's enums and filter strings into Qt's forms. message maps PromptIcon and
 * PromptButtons to QMessageBox values, runs the box modally and maps the clicked button back. Any
 * unlisted result goes to cautiousAnswer. Both file pickers share runFileDialog, which sets the
 * modes, filters, suffix and start location, and appends the default extension itself when saving.
 * A process-wide untitled caption, set through setUntitledBoxCaption, stands in whenever message
 * or input boxes get an empty caption.
 */
#include "qt_prompter.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>

namespace {

// The function-local static is shared by every call and stays empty until setUntitledBoxCaption
// sets it.
QString& untitledCaption() {
    static QString caption;
    return caption;
}

QString shownCaption(const QString& caption) {
    return caption.isEmpty() ? untitledCaption() : caption;
}

QMessageBox::Icon qtIcon(PromptIcon icon) {
    switch (icon) {
        case PromptIcon::Information:
            return QMessageBox::Information;
        case PromptIcon::Warning:
            return QMessageBox::Warning;
        case PromptIcon::Error:
            return QMessageBox::Critical;
        case PromptIcon::Question:
            return QMessageBox::Question;
        case PromptIcon::None:
            break;
    }
    // None, and any value outside the listed enumerators, ends here as NoIcon.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons qtButtons(PromptButtons buttons) {
    switch (buttons) {
        case PromptButtons::Ok:
            return QMessageBox::Ok;
        case PromptButtons::YesNo:
        // YesNoDefaultNo shows the same two buttons as YesNo; message then makes No the default.
        case PromptButtons::YesNoDefaultNo:
            return QMessageBox::Yes | QMessageBox::No;
        case PromptButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case PromptButtons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// Closing the box by its title bar or Escape counts as the "negative" button of the set.
PromptAnswer answerFor(QMessageBox::StandardButton clicked, PromptButtons buttons) {
    switch (clicked) {
        case QMessageBox::Ok:
            return PromptAnswer::Ok;
        case QMessageBox::Yes:
            return PromptAnswer::Yes;
        case QMessageBox::No:
            return PromptAnswer::No;
        case QMessageBox::Cancel:
            return PromptAnswer::Cancel;
        default:
            break;
    }
    return cautiousAnswer(buttons);
}

QString runFileDialog(QWidget* parent, const FileDialogRequest& request, bool save) {
    QFileDialog dialog(parent, request.title);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Opening needs an existing file; saving accepts any name, whether or not it exists.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The save commands ask about replacing an existing file themselves, in their own words.
    if (save) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = qtNameFilters(request.filter);
    // A filter string with no description/pattern pair gives no filters, leaving the dialog's own
    // default.
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    if (!request.defaultExtension.isEmpty()) dialog.setDefaultSuffix(request.defaultExtension);
    if (!request.fileName.isEmpty()) {
        const QFileInfo start(request.fileName);
        // A directory path sets where browsing starts; any other path is preselected as the file,
        // even one that does not exist yet.
        if (start.isDir()) {
            dialog.setDirectory(start.absoluteFilePath());
        } else {
            dialog.selectFile(request.fileName);
        }
    }
    if (dialog.exec() != QDialog::Accepted) return QString();
    // value(0) yields an empty string when nothing was selected, instead of reading past the list.
    const QString chosen = dialog.selectedFiles().value(0);
    // A platform's native dialog may ignore the default suffix.
    return save ? withDefaultExtension(chosen, request.defaultExtension) : chosen;
}

}  // namespace

void setUntitledBoxCaption(const QString& caption) {
    untitledCaption() = caption;
}

QString untitledBoxCaption() {
    return untitledCaption();
}

QStringList qtNameFilters(const QString& pipeFilter) {
    QStringList result;
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    // The loop walks description/pattern pairs. A trailing unpaired part is dropped, so "A|*.a|B"
    // yields one filter.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts.at(i).trimmed();
        const QString patterns =
            parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        const QString suffix = QLatin1Char('(') + patterns + QLatin1Char(')');
        // "Desc(*.a)" already ends in "(*.a)" and is kept. "Other" becomes "Other (*.b *.c)", and
        // an empty description becomes just "(*.a)".
        if (description.endsWith(suffix)) {
            result << description;
        } else if (description.isEmpty()) {
            result << suffix;
        } else {
            result << description + QLatin1Char(' ') + suffix;
        }
    }
    return result;
}

QString withDefaultExtension(const QString& fileName, const QString& extension) {
    if (fileName.isEmpty() || extension.isEmpty()) return fileName;
    // Only the last path part is checked, so a dot in a folder name does not count. "dir.v/report"
    // gets the extension, but "report.txt" and ".hidden" do not.
    if (QFileInfo(fileName).fileName().contains(QLatin1Char('.'))) return fileName;
    return fileName + QLatin1Char('.') + extension;
}

PromptAnswer QtPrompter::message(QWidget* parent, const QString& text, const QString& caption,
                                 PromptIcon icon, PromptButtons buttons) {
    QMessageBox box(qtIcon(icon), shownCaption(caption), text, qtButtons(buttons), parent);
    // With plain text, markup-like characters in the message are shown literally instead of being
    // taken as rich text.
    box.setTextFormat(Qt::PlainText);
    if (buttons == PromptButtons::YesNoDefaultNo) box.setDefaultButton(QMessageBox::No);
    // exec returns the value of the clicked standard button, which is cast back for answerFor.
    const auto clicked = static_cast<QMessageBox::StandardButton>(box.exec());
    return answerFor(clicked, buttons);
}

QString QtPrompter::openFileName(QWidget* parent, const FileDialogRequest& request) {
    return runFileDialog(parent, request, false);
}

QString QtPrompter::saveFileName(QWidget* parent, const FileDialogRequest& request) {
    return runFileDialog(parent, request, true);
}

QString QtPrompter::folderName(QWidget* parent, const FileDialogRequest& request) {
    // request.fileName serves as the starting folder here, and a cancelled dialog returns an empty
    // string.
    return QFileDialog::getExistingDirectory(parent, request.title, request.fileName);
}

bool QtPrompter::inputText(QWidget* parent, const QString& caption, const QString& label,
                           QString& value) {
    bool accepted = false;
    const QString answer = QInputDialog::getText(parent, shownCaption(caption), label,
                                                 QLineEdit::Normal, value, &accepted);
    // When the box is cancelled, value keeps what the caller passed in.
    if (accepted) value = answer;
    return accepted;
}

bool QtPrompter::printerSetup(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    // Only the printer and its settings are chosen here: pages and the output file are not.
    dialog.setOptions(QAbstractPrintDialog::PrintDialogOptions());
    return dialog.exec() == QDialog::Accepted;
}
