// The tree click on a certificate (the pupil loaded from a 30-pupil class, both pages rendered,
// the preview shown) beside a raw SQLite read of the same rows; the main window coming up; and
// a certificate's window opened for the first time.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTreeWidget>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

#include "app/file_commands.h"
#include "app/main_window.h"
#include "app/program_windows.h"
#include "app/pupil_tree.h"
#include "app/startup.h"
#include "bench_world.h"
#include "forms/document_types.h"
#include "forms/document_window.h"
#include "storage/paths.h"

namespace {

const int kPupils = 30;

// The certificate of the tree with the most on its pages: both sides, dotted lines and all.
const DocumentType& clickedCertificate() {
    return documentTypes().at(0);
}

std::unique_ptr<TFGlowna> startedMainWindow() {
    std::unique_ptr<TFGlowna> main = createProgramWindows();
    vFunInitMainWindow(*main);
    if (main->hasClosed()) benchFail(QStringLiteral("the main window did not start"));
    main->show();
    if (!QTest::qWaitForWindowExposed(main.get()))
        benchFail(QStringLiteral("the main window did not show"));
    return main;
}

// The processor time of this thread: on a busy machine the wall clock also counts the others.
double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double median(std::vector<double> samples) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// Timed by hand so the median, the figure the click is judged by, can be reported beside the
// mean.
void reportMedians(benchmark::State& state, const std::vector<double>& wall,
                   const std::vector<double>& cpu) {
    state.counters["median_ms"] = median(wall);
    state.counters["median_cpu_ms"] = median(cpu);
}

void TreeClick(benchmark::State& state) {
    const QString classFile = BenchWorld::instance().classFile(kPupils);
    const std::unique_ptr<TFGlowna> main = startedMainWindow();
    if (!bFunWczytajPlikSwiadectw(*main, classFile))
        benchFail(QStringLiteral("the class did not open: ") + classFile);
    QTreeWidget& tree = *main->treeView();
    if (tree.topLevelItemCount() != kPupils) benchFail(QStringLiteral("the tree lacks pupils"));

    std::vector<double> samples;
    std::vector<double> cpuSamples;
    int pupil = 0;
    for (auto _ : state) {
        // Another pupil each time, as a teacher goes down the class.
        QTreeWidgetItem* node = findDocumentNode(tree, pupilTableOf(tree.topLevelItem(pupil)),
                                                 clickedCertificate().caption);
        pupil = (pupil + 1) % kPupils;
        QElapsedTimer clock;
        clock.start();
        const double cpuStart = threadCpuMs();
        tree.setCurrentItem(node);
        main->TreeViewClick();
        QApplication::processEvents();  // the preview painted
        const double ms = clock.nsecsElapsed() / 1e6;
        samples.push_back(ms);
        cpuSamples.push_back(threadCpuMs() - cpuStart);
        state.SetIterationTime(ms / 1000);
    }
    reportMedians(state, samples, cpuSamples);
    main->state().dirty = false;
}
BENCHMARK(TreeClick)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same rows straight from the file: one read-only connection, one statement, the texts
// copied out.
void TreeClickBaseline(benchmark::State& state) {
    const QByteArray path = QFile::encodeName(BenchWorld::instance().classFile(kPupils));
    StudentList pupils;
    ErrorStream err;
    if (!bFunGetStudentsList(err, QString::fromLocal8Bit(path), pupils)) benchFail(err.text());

    std::vector<double> samples;
    std::vector<double> cpuSamples;
    int pupil = 0;
    for (auto _ : state) {
        const QByteArray sql = "select id, comp_name, value from `" +
                               pupils.at(pupil).tableName.toLatin1() + "`";
        pupil = (pupil + 1) % kPupils;
        QElapsedTimer clock;
        clock.start();
        const double cpuStart = threadCpuMs();
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr);
        std::vector<QByteArray> texts;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int column = 0; column < 3; ++column)
                texts.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
        benchmark::DoNotOptimize(texts.data());
        const double ms = clock.nsecsElapsed() / 1e6;
        samples.push_back(ms);
        cpuSamples.push_back(threadCpuMs() - cpuStart);
        state.SetIterationTime(ms / 1000);
    }
    reportMedians(state, samples, cpuSamples);
}
BENCHMARK(TreeClickBaseline)->UseManualTime()->Unit(benchmark::kMillisecond);

// From nothing to the main window on the screen, as the program starts without a file.
void MainWindowUp(benchmark::State& state) {
    BenchWorld::instance();
    for (auto _ : state) {
        std::unique_ptr<TFGlowna> main = startedMainWindow();
        QApplication::processEvents();
        state.PauseTiming();
        main.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(MainWindowUp)->UseRealTime()->Unit(benchmark::kMillisecond);

// A certificate's window opened for the first time in a run, over a loaded pupil: made with
// its fields, shown and painted. The start before it is not timed.
void DocumentWindowFirstOpen(benchmark::State& state) {
    const QString classFile = BenchWorld::instance().classFile(kPupils);
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TFGlowna> main = startedMainWindow();
        if (!bFunWczytajPlikSwiadectw(*main, classFile))
            benchFail(QStringLiteral("the class did not open: ") + classFile);
        if (!main->bFunLoadStudentData(main->studentList().front().tableName))
            benchFail(QStringLiteral("the pupil did not load"));
        QApplication::processEvents();
        state.ResumeTiming();

        DocumentWindow* window = documentWindow(*main, clickedCertificate().formName);
        if (!window) benchFail(QStringLiteral("no window for ") + clickedCertificate().formName);
        window->show();
        if (!QTest::qWaitForWindowExposed(window)) benchFail(QStringLiteral("the window did not show"));
        QApplication::processEvents();

        state.PauseTiming();
        window->hide();
        main.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(DocumentWindowFirstOpen)->UseRealTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
