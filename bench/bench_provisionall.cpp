// provision --all: four virtual units provisioned at once against one unit alone, 1 ms
// inside the device per transfer, in this process through the command-line entry point.
// Each unit runs on its own thread and session, so once two units' transfers may run
// side by side the four take little longer than one. Goal: four units at most 1.3 times
// one unit's wall time. Also printed: the transfers that entered a device while another
// was inside one (0 while the device layer lets one transfer through at a time).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

#include "cli/cli.h"
#include "provisionfiles.h"
#include "virtual/virtualorvel.h"

namespace {

constexpr int kLatencyUs = 1000;

double median(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    QTemporaryDir dir;
    const QString upg = dir.filePath(QStringLiteral("bench.upg"));
    const QString line = dir.filePath(QStringLiteral("line.cfg731"));
    Bench::writeProvisionUpgrade(upg);
    Bench::writeProvisionConfig(line);
    const int runs = qMax(1, qEnvironmentVariableIntValue("ORVEL_BENCH_RUNS") ? qEnvironmentVariableIntValue("ORVEL_BENCH_RUNS") : 3);

    QString sink;
    QTextStream out(&sink);
    QTextStream err(&sink);
    // The rig in factory state: `units` units, 240500017 and the numbers after it.
    const auto rig = [](int units) {
        VirtualOrvel::reset();
        VirtualOrvel::setLatencyUs(kLatencyUs);
        VirtualOrvel::setLogging(false);
        for (int n = 1; n < units; ++n)
            VirtualOrvel::setSerial(QByteArray::number(240500017 + n), VirtualOrvel::addDevice());
    };
    const auto provision = [&](const QStringList &extra) {
        sink.clear();
        QElapsedTimer t;
        t.start();
        const int code = Cli::runCommandLine(QStringList{QStringLiteral("orvelctl"), QStringLiteral("provision"),
                                                         QStringLiteral("--firmware"), upg, QStringLiteral("--config"), line,
                                                         QStringLiteral("--quiet"), QStringLiteral("--allow-older")}
                                                 + extra,
                                             out, err);
        if (code != 0)
            std::fprintf(stderr, "provision %s failed (%d): %s\n", qPrintable(extra.join(' ')), code, qPrintable(sink));
        return t.nsecsElapsed() / 1e6;
    };

    QVector<double> one, four;
    int overlaps = 0;
    for (int r = 0; r < runs; ++r) {
        rig(1);
        one << provision({});
        rig(4);
        const int before = VirtualOrvel::overlapCount();
        four << provision({QStringLiteral("--all")});
        overlaps = VirtualOrvel::overlapCount() - before;
    }
    std::printf("provision on factory units, %d us per transfer, median of %d runs:\n", kLatencyUs, runs);
    std::printf("  one unit                       %8.1f ms\n", median(one));
    std::printf("  four units, --all              %8.1f ms  ratio %.3f (goal <= 1.3)\n", median(four),
                median(four) / median(one));
    std::printf("  transfers inside a device while another was (last run of four): %d\n", overlaps);
    return 0;
}
