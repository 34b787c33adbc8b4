// Configuration Get and Set against the virtual Orvel with 1 ms spent inside the device
// per transfer: how many transfers each sends, and how much wall time the program adds
// on top of the transfers themselves.
//
// ratio = wall time / (transfers × 1 ms). The floor is what a bare loop of status reads
// gets with the same latency (the cost of sleeping 1 ms in the virtual device, plus the
// transport); the program's own share is ratio / floor - 1.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "app/zerno_bootloader.h"
#include "config/cfgset.h"
#include "device/usbtalix.h"
#include "helpers/dialogwatcher.h"
#include "virtual/virtualorvel.h"

namespace {

constexpr int kLatencyUs = 1000;
constexpr int kRuns = 9;

int transfers()
{
    using VirtualOrvel::Event;
    return VirtualOrvel::count(Event::Control) + VirtualOrvel::count(Event::Bulk)
           + VirtualOrvel::count(Event::Descriptor);
}

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Measure
{
    int transfers = 0;
    double wallMs = 0;
    double cpuMs = 0; // CPU time of the whole process (program and virtual device) meanwhile
    double ratio() const { return wallMs / (transfers * kLatencyUs / 1000.0); }
};

template <class F>
Measure measure(F &&run)
{
    VirtualOrvel::clearLog();
    QElapsedTimer timer;
    const double cpuStart = cpuMs();
    timer.start();
    run();
    Measure m;
    m.wallMs = timer.nsecsElapsed() / 1e6;
    m.cpuMs = cpuMs() - cpuStart;
    m.transfers = transfers();
    return m;
}

void report(const char *name, const QVector<Measure> &runs, double floor)
{
    QVector<double> ratios;
    double cpu = 0;
    for (const Measure &m : runs) {
        ratios << m.ratio();
        cpu += m.cpuMs;
    }
    std::sort(ratios.begin(), ratios.end());
    const double best = ratios.first();
    const double median = ratios[ratios.size() / 2];
    cpu /= runs.size();
    std::printf("%-20s transfers %4d  wall %6.1f ms  ratio best %.3f median %.3f  over floor %+5.1f%%  "
                "cpu %5.2f ms = %4.1f%% of transfer time\n",
                name, runs.first().transfers, runs.first().wallMs, best, median, (median / floor - 1.0) * 100.0, cpu,
                cpu / (runs.first().transfers * kLatencyUs / 1000.0) * 100.0);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir workDir;
    QDir::setCurrent(workDir.path());
    // Debug lines are formatted as always but not printed, so the table stays readable.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type != QtDebugMsg && type != QtInfoMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });

    VirtualOrvel::reset();
    VirtualOrvel::setLogging(true);
    VirtualOrvel::setLatencyUs(kLatencyUs);

    Zerno_bootloader window;

    // Floor: bare status reads through the same transport.
    QVector<Measure> bare;
    USBTALIX probe;
    for (int r = 0; r < kRuns; ++r)
        bare << measure([&] {
            quint32 status = 0;
            for (int i = 0; i < 300; ++i)
                probe.GetStatus(status);
        });
    QVector<double> bareRatios;
    for (const Measure &m : bare)
        bareRatios << m.ratio();
    std::sort(bareRatios.begin(), bareRatios.end());
    const double floor = bareRatios[bareRatios.size() / 2];

    QVector<Measure> gets, sets;
    for (int r = 0; r < kRuns; ++r) {
        gets << measure([&] {
            window.slotCfgGet(true);
            TestUi::waitForJobs();
        });
        sets << measure([&] {
            window.slotCfgSet(true);
            TestUi::waitForJobs();
        });
    }

    // The table refresh that ends every Get, on its own (no transfers).
    QElapsedTimer refresh;
    refresh.start();
    for (int r = 0; r < kRuns; ++r)
        window.slotCurrentCfgChanged(1);
    const double refreshMs = refresh.nsecsElapsed() / 1e6 / kRuns;

    std::printf("latency %d us per transfer, %d runs each\n", kLatencyUs, kRuns);
    report("bare status reads", bare, floor);
    report("Configuration Get", gets, floor);
    report("Configuration Set", sets, floor);
    std::printf("table refresh at the end of Get: %.2f ms\n", refreshMs);
    window.close();
    return 0;
}
