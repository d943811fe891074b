#pragma once
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

// The console output, keeping each run's real time per iteration by its full benchmark name, so a
// program can print its paths beside their floors afterwards.
class RunTimes : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration) ns[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // NaN for a run that did not happen.
    double Of(const std::string& name) const {
        const auto found = ns.find(name);
        return found == ns.end() ? NAN : found->second;
    }

    std::map<std::string, double> ns;
};
