#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

// Our path and its floor timed in turn inside one benchmark, iteration by iteration, so a shared
// machine whose speed drifts slows both alike. Reports both medians and their ratio.
class FloorRatio {
public:
    // Wall seconds of one run of f.
    template <class F>
    static double Seconds(F&& f) {
        const auto start = std::chrono::steady_clock::now();
        std::forward<F>(f)();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    void Ours(double seconds) { ours_.push_back(seconds); }
    void Floor(double seconds) { floor_.push_back(seconds); }

    // Counters "<unit>_ours", "<unit>_floor" and "ratio" (ours / floor, medians); scale turns
    // seconds into the unit (1e3 for ms, 1e9 / n for ns per item, ...).
    void Report(benchmark::State& state, const std::string& unit, double scale) const {
        if (ours_.empty() || floor_.empty()) return;
        const double ours = Median(ours_), floor = Median(floor_);
        state.counters[unit + "_ours"] = ours * scale;
        state.counters[unit + "_floor"] = floor * scale;
        state.counters["ratio"] = floor > 0 ? ours / floor : 0;
    }

private:
    static double Median(std::vector<double> values) {
        std::sort(values.begin(), values.end());
        const std::size_t mid = values.size() / 2;
        return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
    }

    std::vector<double> ours_, floor_;
};
