#pragma once

#include <QMap>
#include <QString>

#include <memory>

class ScriptedPrompter;
class TestEnvironment;

// The private world every benchmark runs in, made once per run: a fresh program data folder
// with the shipped files installed (as the tests make theirs), no dialog ever shown, and class
// files made from the tests' 30-pupil class.
class BenchWorld {
public:
    static BenchWorld& instance();
    ~BenchWorld();

    // A class file of `pupils` pupils, made on first use: the 30 pupils of the tests' class
    // (tests/data/make_srk_class.py, imported as the program imports it), repeated under new
    // table names when more are asked for. Each iteration may read it, never write it.
    QString classFile(int pupils);
    // A path in the world's scratch folder.
    QString scratch(const QString& name) const;
    // A dialog the benchmarks met instead of doing their work ("" when none).
    QString unexpectedDialogs() const;

private:
    BenchWorld();
    QString importedClass();

    std::unique_ptr<TestEnvironment> m_environment;
    std::unique_ptr<ScriptedPrompter> m_prompts;
    QMap<int, QString> m_classes;
};

// Stops the run with `message` on stderr: a benchmark that cannot set itself up measures
// nothing worth printing.
[[noreturn]] void benchFail(const QString& message);
