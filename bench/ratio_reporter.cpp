/*
 * Collects the per-iteration real and processor times and the counters of the reported runs, then,
 * after Google Benchmark's own console table, prints each benchmark's ratio to every baseline
 * whose name matches it, plus two fixed comparisons. ReportRuns must run before Finalize, because
 * Finalize reads only what ReportRuns stored in m_results. Results are keyed by run name, so an
 * accepted run replaces any earlier entry with the same name.
 */
#include "ratio_reporter.h"

#include <cstdio>

namespace {

// The name up to the first slash, or the whole name when it has none: "ClassPdf/8" gives
// "ClassPdf".
std::string firstWord(const std::string& name) {
    return name.substr(0, name.find('/'));
}

// From the first slash on, slash included: "ClassPdf/8/real_time" gives "/8/real_time". A name
// without a slash gives "", so two slash-less names have equal rests.
std::string rest(const std::string& name) {
    const size_t slash = name.find('/');
    return slash == std::string::npos ? std::string() : name.substr(slash);
}

// "ClassPdfBaseline/8" and "ClassPdfBaselineWords/8" are baselines of "ClassPdf/8".
bool isBaselineOf(const std::string& baseline, const std::string& name) {
    // For "ClassPdf/8" the prefix is "ClassPdfBaseline". "ClassPdfBaselineWords/8" starts with it
    // and has the same rest "/8", so it matches. "ClassPdfBaseline/80" fails because its rest
    // differs.
    const std::string prefix = firstWord(name) + "Baseline";
    return firstWord(baseline).compare(0, prefix.size(), prefix) == 0 &&
           rest(baseline) == rest(name);
}

bool isBaseline(const std::string& name) {
    // "Baseline" anywhere in the first word is enough to leave a run out as the subject of a
    // ratio, even if it matches no other benchmark.
    return name.substr(0, name.find('/')).find("Baseline") != std::string::npos;
}

}  // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // With repetitions the median stands for the benchmark; without them its one run does.
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
        Result result;
        // The reported time is in the run's own unit, and dividing by that unit's multiplier gives
        // seconds: 12.5 in kMillisecond / 1000 = 0.0125 s.
        result.seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        result.cpuSeconds = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        for (const auto& [key, counter] : run.counters) result.counters[key] = counter.value;
        // With UseRealTime the run name ends in "/real_time", which is why Finalize looks up names
        // such as "ClassPdf/8/real_time".
        m_results[run.run_name.str()] = result;
    }
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::printf("\nRatios to the baselines (lower is better):\n");
    // std::map iterates in name order, so the ratio lines come out sorted by benchmark name and,
    // within one benchmark, by baseline name.
    for (const auto& [name, result] : m_results) {
        if (isBaseline(name)) continue;
        for (const auto& [baseName, base] : m_results) {
            // A baseline with no positive time is skipped to avoid dividing by zero. A zero
            // baseline processor time prints 0.00x instead of a ratio.
            if (!isBaselineOf(baseName, name) || base.seconds <= 0) continue;
            std::printf("  %-26s / %-32s time %7.2fx   processor time %7.2fx", name.c_str(),
                        baseName.c_str(), result.seconds / base.seconds,
                        base.cpuSeconds > 0 ? result.cpuSeconds / base.cpuSeconds : 0.0);
            const auto size = result.counters.find("bytes");
            const auto baseSize = base.counters.find("bytes");
            // The file-size ratio appears only when both runs report a "bytes" counter and the
            // baseline's is positive.
            if (size != result.counters.end() && baseSize != base.counters.end() &&
                baseSize->second > 0)
                std::printf("   file size %6.2fx", size->second / baseSize->second);
            std::printf("\n");
        }
    }
    // Linear in the pupils means 80 pupils cost ten times 8.
    const auto few = m_results.find("ClassPdf/8/real_time");
    const auto many = m_results.find("ClassPdf/80/real_time");
    // The line is printed only when both results exist. With 40 ms for 8 pupils and 400 ms for 80
    // it reads 10.00x, the linear case.
    if (few != m_results.end() && many != m_results.end() && few->second.seconds > 0)
        std::printf("  ClassPdf/80 over ClassPdf/8: time %.2fx, processor time %.2fx (10x is linear)\n",
                    many->second.seconds / few->second.seconds,
                    many->second.cpuSeconds / few->second.cpuSeconds);
    // A printer queue is measured against the PDF of the same pages.
    const auto printer = m_results.find("ClassPrinter/8/real_time");
    // This reuses the ClassPdf/8 lookup above, so it needs both that result and the printer
    // result.
    if (printer != m_results.end() && few != m_results.end() && few->second.seconds > 0)
        std::printf("  ClassPrinter/8 over ClassPdf/8 (same pages): time %.2fx, processor time %.2fx\n",
                    printer->second.seconds / few->second.seconds,
                    printer->second.cpuSeconds / few->second.cpuSeconds);
    // The flush makes the ratios appear right away even when stdout is buffered, for example when
    // it is piped.
    std::fflush(stdout);
}
