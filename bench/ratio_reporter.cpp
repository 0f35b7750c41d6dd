#include "ratio_reporter.h"

#include <cstdio>

namespace {

// "ClassPdf/8" -> "ClassPdfBaseline/8"; "TreeClick" -> "TreeClickBaseline".
std::string baselineName(const std::string& name) {
    const size_t slash = name.find('/');
    if (slash == std::string::npos) return name + "Baseline";
    return name.substr(0, slash) + "Baseline" + name.substr(slash);
}

bool isBaseline(const std::string& name) {
    return name.substr(0, name.find('/')).find("Baseline") != std::string::npos;
}

}  // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // With repetitions the median stands for the benchmark; without them its one run does.
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
        Result result;
        result.seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        result.cpuSeconds = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        for (const auto& [key, counter] : run.counters) result.counters[key] = counter.value;
        m_results[run.run_name.str()] = result;
    }
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::printf("\nRatios to the baselines (lower is better):\n");
    for (const auto& [name, result] : m_results) {
        if (isBaseline(name)) continue;
        const auto base = m_results.find(baselineName(name));
        if (base == m_results.end() || base->second.seconds <= 0) continue;
        std::printf("  %-30s time %7.2fx   processor time %7.2fx", name.c_str(),
                    result.seconds / base->second.seconds,
                    base->second.cpuSeconds > 0 ? result.cpuSeconds / base->second.cpuSeconds : 0.0);
        const auto size = result.counters.find("bytes");
        const auto baseSize = base->second.counters.find("bytes");
        if (size != result.counters.end() && baseSize != base->second.counters.end() &&
            baseSize->second > 0)
            std::printf("   file size %6.2fx", size->second / baseSize->second);
        std::printf("\n");
    }
    // Linear in the pupils means 80 pupils cost ten times 8.
    const auto few = m_results.find("ClassPdf/8/real_time");
    const auto many = m_results.find("ClassPdf/80/real_time");
    if (few != m_results.end() && many != m_results.end() && few->second.seconds > 0)
        std::printf("  ClassPdf/80 over ClassPdf/8: time %.2fx, processor time %.2fx (10x is linear)\n",
                    many->second.seconds / few->second.seconds,
                    many->second.cpuSeconds / few->second.cpuSeconds);
    std::fflush(stdout);
}
