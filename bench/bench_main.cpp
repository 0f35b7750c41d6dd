#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench_world.h"
#include "ratio_reporter.h"

int main(int argc, char** argv) {
    // The windows and the fonts as the tests have them: offscreen, no display needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;  // plain text, so the report can be pasted anywhere
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const QString dialogs = BenchWorld::instance().unexpectedDialogs();
    benchmark::Shutdown();
    if (!dialogs.isEmpty()) {
        std::fprintf(stderr, "The program asked questions nobody answered:\n%s\n",
                     qPrintable(dialogs));
        return 1;
    }
    return 0;
}
