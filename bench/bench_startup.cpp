// The main program's start, QZ7724 itself, up to the moment the X server maps its main window, as a
// whole process timed from outside, beside a bare Qt Widgets main window with the same menus,
// toolbar, status bar and caption, which also opens the family database with bare SQLite and reads
// the version row, up to the same moment. Both run on the X display in $DISPLAY (a virtual one is
// started when there is none), in a demo environment with the launcher's window open; the argument
// is the number of the family's rows added to PARAM.
#include "bench/startup/window_map.h"
#include "bench/whole_process.h"
#include "platform/db/database.h"
#include "platform/session/window_search.h"

#include <QDir>
#include <QTemporaryDir>
#include <QThread>
#include <memory>

namespace {

// A process kept for the benchmarks' life, ended at the program's end.
class Background {
public:
    Background(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment) {
        process_.setProcessEnvironment(environment);
        process_.start(program, arguments);
        if (!process_.waitForStarted(10000))
            throw std::runtime_error("cannot start " + program.toStdString());
    }
    ~Background() {
        process_.terminate();
        if (!process_.waitForFinished(5000))
            process_.kill();
        process_.waitForFinished(5000);
    }
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;

private:
    QProcess process_;
};

class Desktop {
public:
    Desktop() {
        if (!folder_.isValid())
            throw std::runtime_error("no temporary folder");
        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment_.insert(QStringLiteral("WINDIR"), folder_.path());
        environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder_.path());
        if (environment_.value(QStringLiteral("DISPLAY")).isEmpty()) {
            environment_.insert(QStringLiteral("DISPLAY"), QStringLiteral(":97"));
            display_ = std::make_unique<Background>(
                QStringLiteral("Xvfb"),
                QStringList{QStringLiteral(":97"), QStringLiteral("-nolisten"), QStringLiteral("tcp")},
                environment_);
            QThread::msleep(500);
        }
        qputenv("DISPLAY", environment_.value(QStringLiteral("DISPLAY")).toLocal8Bit());
        bench::runMs(
            {QStringLiteral(FAMILYDB_PROGRAM), {QStringLiteral("--demo"), folder_.path()}, environment_});
        launcher_ =
            std::make_unique<Background>(QStringLiteral(LAUNCHER_PROGRAM), QStringList{}, environment_);
        const session::cWindows windows;
        for (int i = 0; i < 100 && !windows.CorreApp(QStringLiteral("Velunta")); ++i)
            QThread::msleep(100);
        if (!windows.CorreApp(QStringLiteral("Velunta")))
            throw std::runtime_error("the launcher's window did not show");
    }

    // The family's PARAM grown to `rows` rows of other codes than the module's.
    void growParam(int rows) {
        if (rows <= paramRows_)
            return;
        auto base = db::Database::open(QDir(folder_.path()).filePath(QStringLiteral("zep.sqlite")));
        db::Database::Transaction transaction(*base);
        for (int i = paramRows_; i < rows; ++i)
            base->execute(QStringLiteral("INSERT INTO PARAM VALUES (?, ?, ?, '')"),
                          {QStringLiteral("%1").arg(i % 997, 3, 10, QLatin1Char('0')),
                           QStringLiteral("F%1").arg(i), QStringLiteral("valor de la familia %1").arg(i)});
        transaction.commit();
        paramRows_ = rows;
    }

    bench::Command ours() const { return {QStringLiteral(MAIN_PROGRAM), {}, environment_}; }
    bench::Command bare() const { return {QStringLiteral(STARTUP_BARE), {}, environment_}; }

private:
    QTemporaryDir folder_;
    QProcessEnvironment environment_;
    std::unique_ptr<Background> display_;
    std::unique_ptr<Background> launcher_;
    int paramRows_ = 0;
};

Desktop& desktop() {
    static Desktop once;
    return once;
}

void StartToMainWindow(benchmark::State& state) {
    try {
        desktop().growParam(static_cast<int>(state.range(0)));
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    try {
        bench::MapWatcher watcher;
        bench::measureBeside(
            state, [&] { return watcher.startToMapped(desktop().ours()); },
            [&] { return watcher.startToMapped(desktop().bare()); });
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(StartToMainWindow)
    ->Arg(0)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

} // namespace
