#pragma once

#include "bench/bench_ratio.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

// Programs timed as whole processes, from their start to their end, as a user or a calling program
// waits for them: ours beside a bare reference doing the same work, run in turn so that a drift of
// the machine's speed touches both.
namespace bench {

struct Command {
    Command(QString program_, QStringList arguments_,
            QProcessEnvironment environment_ = QProcessEnvironment::systemEnvironment())
        : program(std::move(program_)), arguments(std::move(arguments_)),
          environment(std::move(environment_)) {}

    QString program;
    QStringList arguments;
    QProcessEnvironment environment;
    QString standardInput; // a file fed to the program, or none
    int expectedExit = 0;
};

// Runs the command to its end; its wall-clock milliseconds. Throws when it cannot start, runs
// longer than a minute or ends otherwise than expected.
inline double runMs(const Command& command) {
    QProcess process;
    process.setProcessEnvironment(command.environment);
    if (!command.standardInput.isEmpty())
        process.setStandardInputFile(command.standardInput);
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(command.program, command.arguments);
    if (!process.waitForFinished(60000))
        throw std::runtime_error("did not end: " + command.program.toStdString());
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != command.expectedExit)
        throw std::runtime_error(command.program.toStdString() + " ended with " +
                                 std::to_string(process.exitCode()) + ": " +
                                 process.readAllStandardError().toStdString());
    return ms;
}

// Each iteration: `prepare` (untimed) before each of the two, which take turns at going first.
// The mean of each and their ratio go to the counters.
inline void measureProcesses(benchmark::State& state, const Command& ours, const Command& bare,
                             const std::function<void()>& prepare = {}) {
    try {
        measureBeside(
            state,
            [&] {
                if (prepare)
                    prepare();
                return runMs(ours);
            },
            [&] {
                if (prepare)
                    prepare();
                return runMs(bare);
            });
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

} // namespace bench
