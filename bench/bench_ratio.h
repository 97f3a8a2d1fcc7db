#pragma once

#include <benchmark/benchmark.h>

namespace bench {

// Our time and the bare SQLite time of the same work, per iteration, with their ratio.
inline void reportBeside(benchmark::State& state, double oursMs, double bareMs) {
    state.counters["ours_ms"] = oursMs;
    state.counters["bare_ms"] = bareMs;
    state.counters["ratio"] = bareMs > 0 ? oursMs / bareMs : 0;
}

} // namespace bench
