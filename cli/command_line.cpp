/*
 * Dispatches command-line runs. It picks the command named by the first argument and parses the
 * remaining arguments against that command's options and file count. It then runs the command
 * inside a Qt application, core or GUI depending on whether fonts are needed. Finally, an
 * incomplete write to stdout turns the exit status into a failure.
 */
#include "command_line.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>

#include <cerrno>
#include <cstring>
#include <memory>

#include "check_command.h"
#include "console.h"
#include "help_command.h"
#include "import_srk_command.h"
#include "list_command.h"
#include "pdf_command.h"
#include "test_sheet_command.h"

namespace {

// Matches the exact name or an alias; the first command in `commands()` order wins.
Command* commandNamed(const char* argument) {
    const QString name = QString::fromUtf8(argument);
    for (Command* command : commands()) {
        if (command->name() == name || command->aliases().contains(name)) return command;
    }
    return nullptr;
}

const CommandOption* optionNamed(const QList<CommandOption>& options, const QString& name) {
    for (const CommandOption& option : options) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

int usageError(const QString& text) {
    bFunWriteConsole(stderr, text);
    return kExitUsage;
}

// The application object exists only while `run` executes, so commands may use Qt freely but must
// not keep Qt objects past their return.
int runWithApplication(Command& command, const CommandLine& line, int& argc, char** argv) {
    if (command.needsFonts()) {
        // No window is ever shown: the offscreen platform works with or without a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        const QGuiApplication application(argc, argv);
        return command.run(line);
    }
    const QCoreApplication application(argc, argv);
    return command.run(line);
}

}  // namespace

// The instances are function-local statics, built on first call and kept for the rest of the
// process, so the returned pointers stay valid.
const QList<Command*>& commands() {
    static ListCommand list;
    static PdfCommand pdf;
    static TestSheetCommand testSheet;
    static ImportSrkCommand importSrk;
    static CheckCommand check;
    static HelpCommand help;
    static const QList<Command*> all{&list, &pdf, &testSheet, &importSrk, &check, &help};
    return all;
}

bool isCommandLineMode(int argc, char** argv) {
    // Only a leading "--" or exactly "-h" selects command-line mode, so another single-dash
    // argument such as "-x" does not.
    return argc >= 2 && (std::strncmp(argv[1], "--", 2) == 0 || std::strcmp(argv[1], "-h") == 0);
}

bool bFunParseCommandLine(const Command& command, int argc, char** argv, CommandLine& line) {
    const QList<CommandOption> options = command.options();
    // Arguments start at index 2 because argv[1] named the command. An unknown "--" option, or a
    // value option in last place with no value after it, rejects the whole line. A repeated flag
    // is kept once, while a repeated value option collects every value.
    for (int i = 2; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument.startsWith("--")) {
            const CommandOption* option = optionNamed(options, QString::fromUtf8(argument));
            if (!option) return false;
            if (option->isFlag()) {
                if (!line.hasFlag(option->name)) line.flags << option->name;
                continue;
            }
            if (++i >= argc) return false;
            line.values[option->name] << QString::fromUtf8(argv[i]);
        } else {
            // Anything that is not an option is a file; the raw bytes are kept next to the decoded
            // path so the name's encoding can be checked later.
            line.files << CommandFile{QFile::decodeName(argument), argument};
        }
    }
    // The count must match exactly: for `--check` both zero and two files are usage errors.
    return line.files.size() == command.fileNames().size();
}

int iFunRunCommandLine(int& argc, char** argv) {
    vFunGuardStandardStreams();
    // argv[1] exists only if the caller has already seen `isCommandLineMode` return true.
    Command* command = commandNamed(argv[1]);
    if (!command) return usageError(strFunUsageText());
    CommandLine line;
    if (!bFunParseCommandLine(*command, argc, argv, line))
        return usageError(QStringLiteral("Użycie: ") + command->synopsis() + QLatin1Char('\n'));

    int status = runWithApplication(*command, line, argc, argv);
    // Whatever reached stdout only in part is no success, even if the command did not notice.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        // errno is read at once, before writing to stderr can overwrite it.
        const int code = errno;
        // A command that already failed has written its own reason, so the stdout message is added
        // only when the run would otherwise have succeeded.
        if (status == kExitSuccess) {
            bFunWriteConsole(stderr, QStringLiteral("Nie można pisać na standardowe wyjście: ") +
                                         strFunConsoleErrorReason(code) + QLatin1Char('\n'));
        }
        status = kExitFailure;
    }
    return status;
}
