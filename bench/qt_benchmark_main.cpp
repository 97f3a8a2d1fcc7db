#include <QCoreApplication>
#include <benchmark/benchmark.h>

// The main function of the benchmarks that open databases: Qt's SQL drivers need an application
// object.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
