#pragma once

#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstddef>
#include <ctime>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace bench {

// What one call took on the wall clock and on this thread's processor clock. The second leaves out
// the time the thread waited for a processor while other programs ran.
struct Spent {
    double wallMs = 0;
    double cpuMs = 0;
};

inline double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

class Stopwatch {
public:
    Stopwatch() : cpuStart_(threadCpuMs()) { wall_.start(); }
    Spent spent() const {
        return {static_cast<double>(wall_.nsecsElapsed()) / 1e6, threadCpuMs() - cpuStart_};
    }

private:
    QElapsedTimer wall_;
    double cpuStart_;
};

template <typename Work> Spent spentOn(Work&& work) {
    const Stopwatch watch;
    work();
    return watch.spent();
}

// Milliseconds taken by one call.
template <typename Work> double timeMs(Work&& work) {
    return spentOn(std::forward<Work>(work)).wallMs;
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

namespace detail {

inline Spent asSpent(double wallMs) {
    return {wallMs, -1};
}
inline Spent asSpent(const Spent& spent) {
    return spent;
}

// The medians of one kind of time of both sides, and of the pairs' ratios.
class Medians {
public:
    void add(double ours, double bare) {
        ours_.push_back(ours);
        bare_.push_back(bare);
        if (bare > 0)
            ratios_.push_back(ours / bare);
    }
    void report(benchmark::State& state, const char* prefix) const {
        state.counters[std::string(prefix) + "ours_ms"] = median(ours_);
        state.counters[std::string(prefix) + "bare_ms"] = median(bare_);
        state.counters[std::string(prefix) + "ratio"] = median(ratios_);
    }

private:
    std::vector<double> ours_;
    std::vector<double> bare_;
    std::vector<double> ratios_;
};

} // namespace detail

// Times both sides once per iteration (each callable answers its milliseconds, or a Spent), the
// iteration lasting both. Each side runs once untimed first, so that neither is measured on caches
// the other warmed; then the two take turns at going first, so that neither always meets the
// machine as the other left it. Reported are the medians of each side and the median of the pairs'
// ratios: a moment when the machine was busy slows one pair, which the median passes over, where a
// mean would carry it into the figure. Callables that answer a Spent add the same three figures of
// the processor time (`cpu_ours_ms`, `cpu_bare_ms`, `cpu_ratio`).
template <typename Ours, typename Bare> void measureBeside(benchmark::State& state, Ours ours, Bare bare) {
    ours();
    bare();
    constexpr bool withCpu = std::is_same_v<std::invoke_result_t<Ours>, Spent>;
    detail::Medians wall;
    detail::Medians cpu;
    bool oursFirst = true;
    for (auto _ : state) {
        Spent o;
        Spent b;
        if (oursFirst) {
            o = detail::asSpent(ours());
            b = detail::asSpent(bare());
        } else {
            b = detail::asSpent(bare());
            o = detail::asSpent(ours());
        }
        oursFirst = !oursFirst;
        wall.add(o.wallMs, b.wallMs);
        if constexpr (withCpu)
            cpu.add(o.cpuMs, b.cpuMs);
        state.SetIterationTime((o.wallMs + b.wallMs) / 1e3);
    }
    wall.report(state, "");
    if constexpr (withCpu)
        cpu.report(state, "cpu_");
}

} // namespace bench
