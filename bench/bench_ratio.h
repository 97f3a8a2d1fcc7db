#pragma once

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace bench {

// Our time and the bare SQLite time of the same work, per iteration, with their ratio.
inline void reportBeside(benchmark::State& state, double oursMs, double bareMs) {
    state.counters["ours_ms"] = oursMs;
    state.counters["bare_ms"] = bareMs;
    state.counters["ratio"] = bareMs > 0 ? oursMs / bareMs : 0;
}

// Milliseconds taken by one call.
template <typename Work> double timeMs(Work&& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Times both sides once per iteration (each callable answers its milliseconds), the iteration
// lasting both, and reports their means beside each other. Each side runs once untimed first, so
// that neither is measured on caches the other warmed; then the two take turns at going first, so
// that neither always meets the machine as the other left it.
template <typename Ours, typename Bare> void measureBeside(benchmark::State& state, Ours ours, Bare bare) {
    ours();
    bare();
    double oursTotal = 0;
    double bareTotal = 0;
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
        oursTotal += o;
        bareTotal += b;
        state.SetIterationTime((o + b) / 1e3);
    }
    const auto n = static_cast<double>(state.iterations());
    reportBeside(state, oursTotal / n, bareTotal / n);
}

} // namespace bench
