// Idle CPU of the window with its device presence watcher: the window sits idle on the
// Settings tab against the virtual Orvel, once with the watcher stopped and once for each
// way of watching (hotplug events, listing) with the device attached and absent. The
// process's CPU time over each idle stretch is reported as a share of one core.
//
// Run: build/bench/bench_presence [seconds per stretch, default 10] [rounds, default 3]

#include "app/zerno_bootloader.h"
#include "device/devicepresence.h"
#include "virtual/virtualorvel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Share of one core (percent) the process used while its event loop idled for ms.
double idleShare(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    QElapsedTimer wall;
    const double cpu0 = processCpuMs();
    wall.start();
    loop.exec();
    const double cpu = processCpuMs() - cpu0;
    return 100.0 * cpu / double(wall.elapsed());
}

struct Scenario
{
    const char *name;
    bool watching;
    bool hotplug;
    bool attached;
    std::vector<double> shares;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type != QtDebugMsg)
            fprintf(stderr, "%s\n", qPrintable(message));
    });
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? qMax(1, atoi(argv[1])) : 10;
    const int rounds = argc > 2 ? qMax(1, atoi(argv[2])) : 3;

    VirtualOrvel::reset();
    VirtualOrvel::setLogging(false);
    Zerno_bootloader window;
    window.show();
    auto *presence = window.findChild<DevicePresence *>();
    if (!presence) {
        fprintf(stderr, "the window has no presence watcher\n");
        return 1;
    }
    idleShare(1000); // let the window settle

    std::vector<Scenario> scenarios = {
        {"watcher stopped (baseline)", false, true, true, {}},
        {"hotplug, attached", true, true, true, {}},
        {"hotplug, absent", true, true, false, {}},
        {"listing, attached", true, false, true, {}},
        {"listing, absent", true, false, false, {}},
    };
    for (int round = 0; round < rounds; ++round) {
        for (Scenario &s : scenarios) {
            VirtualOrvel::setPlugged(s.attached);
            VirtualOrvel::setHotplugSupported(s.hotplug);
            presence->stop();
            if (s.watching)
                presence->start();
            idleShare(300);
            s.shares.push_back(idleShare(seconds * 1000));
        }
    }

    const double baseline = median(scenarios.front().shares);
    printf("Idle CPU of the window, %d s per stretch, %d rounds (median; share of one core)\n", seconds, rounds);
    printf("| Scenario | CPU | Over baseline |\n|---|---|---|\n");
    for (const Scenario &s : scenarios) {
        const double m = median(s.shares);
        printf("| %s | %.3f%% | %+.3f%% |\n", s.name, m, m - baseline);
    }
    return 0;
}
