// The class of `ClassPdf/8` printed through a real printer queue, as the class print window
// sends it to the printer the print dialog chose: the documents joined into one duplex job. The queue is named by SEMRIK_BENCH_PRINTER (a CUPS queue; see README.md); the
// time ends when the last job is handed to the spooler.

#include <QFile>

#include <benchmark/benchmark.h>

#include "bench_world.h"
#include "cli/class_input.h"
#include "cli/class_print_setup.h"
#include "forms/document_types.h"
#include "render/print_output.h"
#include "storage/pupil_order.h"

namespace {

void ClassPrinter(benchmark::State& state) {
    const QString printer = qEnvironmentVariable("SEMRIK_BENCH_PRINTER");
    if (printer.isEmpty()) {
        state.SkipWithError("SEMRIK_BENCH_PRINTER names no printer queue");
        return;
    }
    const int pupils = int(state.range(0));
    const QString path = BenchWorld::instance().classFile(pupils);
    int pages = 0;
    for (auto _ : state) {
        ClassInput input;
        const QString problem = input.open({path, QFile::encodeName(path)});
        if (!problem.isEmpty()) benchFail(problem);
        ClassPrintSetup setup;
        const QString noSetup = strFunCommandLinePrintSetup(setup);
        if (!noSetup.isEmpty()) benchFail(noSetup);
        ClassPrintJob job;
        job.pupils = sortedForTree(input.pupils());
        for (int number = 0; number <= 5; ++number) job.documents << &documentTypes().at(number);
        job.load = classInputLoader(input);
        const std::unique_ptr<PrintSink> sink = makePrinterSink(printer, setup.duplex);
        SingleSinkTarget target(*sink, SpoolJobs::Joined);
        const ClassPrintOutcome outcome = runClassPrint(job, setup, target);
        if (outcome.failed() || !outcome.leftOut.isEmpty())
            benchFail(QStringLiteral("the print failed: ") + outcome.error +
                      outcome.leftOut.join(QLatin1Char('\n')));
        pages = outcome.pagesPrinted;
    }
    state.counters["pages"] = double(pages);
}
BENCHMARK(ClassPrinter)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
