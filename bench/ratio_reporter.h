#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

// The console report of Google Benchmark, followed by the ratio of every benchmark to its
// baseline (the benchmark of the same name with "Baseline" after its first word:
// "ClassPdf/8" and "ClassPdfBaseline/8"), in real and processor time and, where both report it,
// in file size.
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
