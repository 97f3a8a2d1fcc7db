#pragma once

#include <benchmark/benchmark.h>

namespace bench {

// Our time and the bare SQLite time of the same work, per iteration, with their ratio.
inline void reportBeside(benchmark::State& state, double oursMs, double bareMs) {
    state.counters["ours_ms"] = oursMs;
    state.counters["bare_ms"] = bareMs;
    state.counters["ratio"] = bareMs > 0 ? oursMs / bareMs : 0;
}

enum class Order { OursFirst, BareFirst };

// Times both sides once per iteration (each callable answers its milliseconds), the iteration
// lasting both, and reports their means beside each other.
template <typename Ours, typename Bare>
void measureBeside(benchmark::State& state, Ours ours, Bare bare, Order order = Order::OursFirst) {
    double oursTotal = 0;
    double bareTotal = 0;
    for (auto _ : state) {
        double o = 0;
        double b = 0;
        if (order == Order::OursFirst) {
            o = ours();
            b = bare();
        } else {
            b = bare();
            o = ours();
        }
        oursTotal += o;
        bareTotal += b;
        state.SetIterationTime((o + b) / 1e3);
    }
    const auto n = static_cast<double>(state.iterations());
    reportBeside(state, oursTotal / n, bareTotal / n);
}

} // namespace bench
