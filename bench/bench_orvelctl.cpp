// orvelctl against the virtual Orvel.
//
// 1. Start-up: `orvelctl-virtual info` from start to exit, against a bare QCoreApplication
//    program that does nothing, in the same run (interleaved, median of many runs).
// 2. config get / config set with 1 ms spent inside the device per transfer: wall time
//    over the transfers' floor, as bench_cfgtransfer measures the window. The command
//    runs in this process through the same command-line entry point as the executable,
//    so the request log counts its transfers; the whole process (start-up included) is
//    measured as well.
// 3. provision on a factory unit against the sum of its steps run alone (firmware
//    install, config set, config verify, timers) on a factory unit, 1 ms per transfer,
//    in this process. Goal: provision's wall time at most 1.1 times the sum.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cli/cli.h"
#include "provisionfiles.h"
#include "config/cfgfiles.h"
#include "config/cfgset.h"
#include "service/upgradeimage.h"
#include "device/usbtalix.h"
#include "virtual/virtualorvel.h"

namespace {

// 1000 µs is 1 ms inside the device per transfer, so N transfers have a floor of N ms.
constexpr int kLatencyUs = 1000;

// Sorts a copy and returns the element at size/2, which is the upper middle for even sizes. The
// callers pass 9, 3 or at least 5 values.
double median(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Output is discarded. The time covers start to exit, or up to the 60 s wait, and it is returned
// whatever the exit status.
double processMs(const QString &program, const QStringList &args, const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    p.waitForFinished(60000);
    return t.nsecsElapsed() / 1e6;
}

// Counts the control, bulk and descriptor events that the virtual device has logged since the last
// clearLog.
int transfers()
{
    using VirtualOrvel::Event;
    return VirtualOrvel::count(Event::Control) + VirtualOrvel::count(Event::Bulk)
           + VirtualOrvel::count(Event::Descriptor);
}

struct Measure
{
    int transfers = 0;
    double wallMs = 0;
    // Wall time over the transfers' floor. For example, 300 transfers make a 300 ms floor, so a
    // 330 ms wall gives 1.1.
    double ratio() const { return wallMs / (transfers * kLatencyUs / 1000.0); }
};

template <class F>
Measure measure(F &&run)
{
    // Clearing the log first means the count covers only run(). The transfers are counted after
    // the timer is read, so counting is not part of the wall time.
    VirtualOrvel::clearLog();
    QElapsedTimer t;
    t.start();
    run();
    Measure m;
    m.wallMs = t.nsecsElapsed() / 1e6;
    m.transfers = transfers();
    return m;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    QTemporaryDir dir;
    // ORVEL_BENCH_RUNS sets the start-up rounds. When it is unset or 0 the default is 31, and the
    // count is never below 5.
    const int startRuns = qMax(5, qEnvironmentVariableIntValue("ORVEL_BENCH_RUNS") ? qEnvironmentVariableIntValue("ORVEL_BENCH_RUNS") : 31);

    // ---- 1. start-up ----
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removing these keeps a state file or latency inherited from the caller out of the start-up
    // runs.
    env.remove(QStringLiteral("ORVEL_VIRTUAL_STATE"));
    env.remove(QStringLiteral("ORVEL_VIRTUAL_LATENCY_US"));
    QProcessEnvironment withState = env;
    withState.insert(QStringLiteral("ORVEL_VIRTUAL_STATE"), dir.filePath(QStringLiteral("bench.state")));
    // This untimed run creates the state file, so every timed run with withState loads a file that
    // already exists.
    processMs(QStringLiteral(ORVELCTL_PATH), {QStringLiteral("info")}, withState); // creates the state file
    QVector<double> bare, info, infoState;
    // The three programs take turns in each round, so drift in machine load falls on all of them
    // alike.
    for (int r = 0; r < startRuns; ++r) {
        bare << processMs(QStringLiteral(BARE_APP_PATH), {}, env);
        info << processMs(QStringLiteral(ORVELCTL_PATH), {QStringLiteral("info")}, env);
        infoState << processMs(QStringLiteral(ORVELCTL_PATH), {QStringLiteral("info")}, withState);
    }
    std::printf("start to exit, median of %d runs:\n", startRuns);
    std::printf("  bare QCoreApplication           %7.2f ms\n", median(bare));
    std::printf("  orvelctl-virtual info           %7.2f ms  ratio %.3f\n", median(info), median(info) / median(bare));
    std::printf("  info with ORVEL_VIRTUAL_STATE   %7.2f ms  ratio %.3f\n", median(infoState),
                median(infoState) / median(bare));

    // ---- 2. config get / set over the transfers' floor ----
    VirtualOrvel::reset();
    VirtualOrvel::setLatencyUs(kLatencyUs);
    const int runs = 9;
    QVector<double> floorRatios;
    {
        // 300 plain status reads give the ratio of the cheapest transfer. Later ratios are divided
        // by it, so "over floor" shows only the cost the command adds.
        USBTALIX probe;
        for (int r = 0; r < runs; ++r)
            floorRatios << measure([&] {
                               quint32 status = 0;
                               for (int i = 0; i < 300; ++i)
                                   probe.GetStatus(status);
                           }).ratio();
    }
    const double floor = median(floorRatios);

    const QString file = dir.filePath(QStringLiteral("bench.cfg731"));
    QString sink;
    // out and err share sink, so a failure message shows both streams.
    QTextStream out(&sink);
    QTextStream err(&sink);
    const auto command = [&](const QStringList &args) {
        sink.clear();
        // Calls the same command-line entry point as the executable, with "orvelctl" as argv[0]. A
        // failure is printed but does not stop the benchmark.
        if (Cli::runCommandLine(QStringList{QStringLiteral("orvelctl")} + args, out, err) != 0)
            std::fprintf(stderr, "%s failed: %s\n", qPrintable(args.join(' ')), qPrintable(sink));
    };
    QVector<Measure> gets, sets;
    for (int r = 0; r < runs; ++r) {
        gets << measure([&] { command({QStringLiteral("config"), QStringLiteral("get"), file}); });
        sets << measure([&] { command({QStringLiteral("config"), QStringLiteral("set"), file}); });
    }
    const auto report = [floor](const char *name, const QVector<Measure> &m) {
        QVector<double> ratios;
        QVector<double> walls;
        for (const Measure &x : m) {
            ratios << x.ratio();
            walls << x.wallMs;
        }
        // The transfer count comes from the first run and is taken as the count for every run of
        // that command.
        std::printf("  %-12s transfers %4d  wall %6.1f ms  ratio %.3f  over floor %.3f\n", name, m.first().transfers,
                    median(walls), median(ratios), median(ratios) / floor);
    };
    std::printf("latency %d us per transfer, %d runs each; floor (bare status reads) ratio %.3f\n", kLatencyUs, runs,
                floor);
    report("config get", gets);
    report("config set", sets);

    // The same commands as whole processes, start-up included.
    QProcessEnvironment slow = withState;
    // The child processes get the latency through the environment and share the state file created
    // earlier.
    slow.insert(QStringLiteral("ORVEL_VIRTUAL_LATENCY_US"), QString::number(kLatencyUs));
    QVector<double> getProc, setProc;
    for (int r = 0; r < runs; ++r) {
        getProc << processMs(QStringLiteral(ORVELCTL_PATH), {QStringLiteral("config"), QStringLiteral("get"), file}, slow);
        setProc << processMs(QStringLiteral(ORVELCTL_PATH), {QStringLiteral("config"), QStringLiteral("set"), file}, slow);
    }
    // These ratios are over the bare transfer floor, not divided by the floor ratio as in report.
    std::printf("  as processes: config get %.1f ms (%.3f of its transfers), config set %.1f ms (%.3f)\n",
                median(getProc), median(getProc) / (gets.first().transfers * kLatencyUs / 1000.0), median(setProc),
                median(setProc) / (sets.first().transfers * kLatencyUs / 1000.0));

    // ---- 3. provision against its steps alone ----
    const QString upg = dir.filePath(QStringLiteral("bench.upg"));
    Bench::writeProvisionUpgrade(upg);
    const QString line = dir.filePath(QStringLiteral("line.cfg731"));
    Bench::writeProvisionConfig(line);
    // Returns the virtual device to a factory unit, then applies the latency again after the
    // reset.
    const auto fresh = [] {
        VirtualOrvel::reset();
        VirtualOrvel::setLatencyUs(kLatencyUs);
    };
    // The steps run in this order on one unit, and the timers match provision's --timers 2.5,0.5.
    const QList<QStringList> alone = {
        {QStringLiteral("firmware"), QStringLiteral("install"), upg, QStringLiteral("--yes")},
        {QStringLiteral("config"), QStringLiteral("set"), line},
        {QStringLiteral("config"), QStringLiteral("verify"), line},
        {QStringLiteral("timers"), QStringLiteral("--device-on"), QStringLiteral("2.5"), QStringLiteral("--transition"),
         QStringLiteral("0.5")},
    };
    const int provisionRuns = 3;
    QVector<double> sums, provisions;
    QVector<QVector<double>> steps(alone.size());
    // Each round resets the device before the steps and again before provision, so both start from
    // a factory unit.
    for (int r = 0; r < provisionRuns; ++r) {
        fresh();
        double sum = 0;
        for (int i = 0; i < alone.size(); ++i) {
            const double ms = measure([&] { command(alone.at(i)); }).wallMs;
            steps[i] << ms;
            sum += ms;
        }
        sums << sum;
        fresh();
        provisions << measure([&] {
                          command({QStringLiteral("provision"), QStringLiteral("--firmware"), upg, QStringLiteral("--config"),
                                   line, QStringLiteral("--timers"), QStringLiteral("2.5,0.5"),
                                   QStringLiteral("--allow-older")});
                      }).wallMs;
    }
    std::printf("provision on a factory unit, %d us per transfer, median of %d runs:\n", kLatencyUs, provisionRuns);
    for (int i = 0; i < alone.size(); ++i)
        std::printf("  alone: %-24s %8.1f ms\n", qPrintable(alone.at(i).mid(0, 2).join(' ')), median(steps[i]));
    std::printf("  sum of the steps alone         %8.1f ms\n", median(sums));
    // The 1.1 goal is only printed. The exit status stays 0.
    std::printf("  provision                      %8.1f ms  ratio %.3f (goal <= 1.1)\n", median(provisions),
                median(provisions) / median(sums));
    return 0;
}
