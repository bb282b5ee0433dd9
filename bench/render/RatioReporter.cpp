/*
 * Prints the usual console report and keeps each function's time, counters and paired ratio for
 * the summary lines printed afterwards. ReportRuns fills separate maps for single runs and
 * medians, and the lookups prefer the median. The other methods only read those maps, so they have
 * results to show only once the benchmarks have run.
 */
#include "bench/render/RatioReporter.h"

#include <cstdio>

namespace bench {

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        const std::string& function = run.run_name.function_name;
        auto ratio = run.counters.find("ratio");
        bool median = run.aggregate_name == "median";
        // A single run has an empty aggregate name; aggregates other than the median are skipped.
        // Repeated single runs overwrite each other, so the last one stays.
        if (run.aggregate_name.empty() || median) {
            (median ? median_ : single_)[function] = run.GetAdjustedRealTime();
            (median ? countersMedian_ : countersSingle_)[function] = run.counters;
            if (ratio != run.counters.end())
                (median ? pairedMedian_ : pairedSingle_)[function] = ratio->second;
        }
    }
}

double RatioReporter::secondsOf(const std::string& function) const {
    if (auto it = median_.find(function); it != median_.end()) return it->second;
    auto it = single_.find(function);
    return it == single_.end() ? 0 : it->second;
}

double RatioReporter::counter(const std::string& function, const std::string& name) const {
    const auto& runs = countersMedian_.contains(function) ? countersMedian_ : countersSingle_;
    auto run = runs.find(function);
    if (run == runs.end()) return 0;
    auto value = run->second.find(name);
    return value == run->second.end() ? 0 : value->second.value;
}

void RatioReporter::printRatio(const std::string& a, const std::string& b) const {
    double x = secondsOf(a), y = secondsOf(b);
    // Zero means no time was stored, and leaving here also avoids dividing by it.
    if (x == 0 || y == 0) return;
    std::printf("%s / %s = %.3f (%s time per iteration)\n", a.c_str(), b.c_str(), x / y,
                median_.contains(a) ? "median" : "one run's");
}

void RatioReporter::printPaired(const std::string& function) const {
    bool median = pairedMedian_.contains(function);
    const auto& ratios = median ? pairedMedian_ : pairedSingle_;
    auto it = ratios.find(function);
    if (it == ratios.end()) return;
    std::printf("%s: engine / plain SDL = %.3f (%s, timed in turn)\n", function.c_str(), it->second,
                median ? "median of the repetitions" : "one run");
}

}  // namespace bench
