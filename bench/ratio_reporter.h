#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

// The console report of Google Benchmark, followed by the ratio of every benchmark to each of
// its baselines (the benchmarks whose first word is the benchmark's own followed by "Baseline",
// the rest of the name the same: "ClassPdf/8", "ClassPdfBaseline/8", "ClassPdfBaselineWords/8"),
// in real and processor time and, where both report it, in file size.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Result {
        double seconds = 0;     // real time of one iteration
        double cpuSeconds = 0;  // processor time of one iteration
        std::map<std::string, double> counters;
    };
    std::map<std::string, Result> m_results;
};
