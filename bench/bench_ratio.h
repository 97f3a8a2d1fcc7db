#pragma once

#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstddef>
#include <vector>

namespace bench {

// Milliseconds taken by one call.
template <typename Work> double timeMs(Work&& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// The middle value (the mean of the two middle ones for an even count); 0 for none.
inline double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    if (values.size() % 2 == 1)
        return *middle;
    return (*middle + *std::max_element(values.begin(), middle)) / 2;
}

// Times both sides once per iteration (each callable answers its milliseconds), the iteration
// lasting both. Each side runs once untimed first, so that neither is measured on caches the other
// warmed; then the two take turns at going first, so that neither always meets the machine as the
// other left it. Reported are the medians of each side and the median of the pairs' ratios: a
// moment when the machine was busy slows one pair, which the median passes over, where a mean
// would carry it into the figure.
template <typename Ours, typename Bare> void measureBeside(benchmark::State& state, Ours ours, Bare bare) {
    ours();
    bare();
    std::vector<double> oursMs;
    std::vector<double> bareMs;
    std::vector<double> ratios;
    bool oursFirst = true;
    for (auto _ : state) {
        double o = 0;
        double b = 0;
        if (oursFirst) {
            o = ours();
            b = bare();
        } else {
            b = bare();
            o = ours();
        }
        oursFirst = !oursFirst;
        oursMs.push_back(o);
        bareMs.push_back(b);
        if (b > 0)
            ratios.push_back(o / b);
        state.SetIterationTime((o + b) / 1e3);
    }
    state.counters["ours_ms"] = median(oursMs);
    state.counters["bare_ms"] = median(bareMs);
    state.counters["ratio"] = median(ratios);
}

} // namespace bench
