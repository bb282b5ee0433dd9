#pragma once
// The console report, keeping each benchmark's time per iteration so a program
// can print engine-to-baseline ratios measured in the same run. With
// repetitions the median is used: on a shared machine single runs drift.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    // Prints "a / b = r" for two benchmark functions; nothing when either did not run.
    void printRatio(const std::string& a, const std::string& b) const;
    // Prints the "ratio" counter of a paired benchmark (runPaired).
    void printPaired(const std::string& function) const;
    // A counter of a benchmark function (its median with repetitions); 0 when it did not run.
    double counter(const std::string& function, const std::string& name) const;

private:
    double secondsOf(const std::string& function) const;

    std::map<std::string, double> single_, median_;
    std::map<std::string, double> pairedSingle_, pairedMedian_;
    std::map<std::string, benchmark::UserCounters> countersSingle_, countersMedian_;
};

}  // namespace bench
