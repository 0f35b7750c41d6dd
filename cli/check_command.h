#pragma once

#include "command.h"

// `semrik --check FILE.smrk`: the checks before printing (classwork/preprint_checks.h) over a
// class file, which is only read. One line per finding on stdout; nothing when all is well.
// Exit 1 when anything is found or a pupil cannot be read, 0 for a clean class.
class CheckCommand : public Command {
public:
    QString name() const override { return QStringLiteral("--check"); }
    QStringList fileNames() const override { return {QStringLiteral("PLIK.smrk")}; }
    QStringList description() const override;
    // Text widths are measured in the printed fonts.
    bool needsFonts() const override { return true; }
    int run(const CommandLine& line) override;
};
