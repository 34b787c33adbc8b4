// Time to give up: orvelctl's device commands (info, config get, config set, firmware
// install) against a virtual Orvel that stops answering, run in this process through the
// same entry point as the executable. Every transfer that meets the silent device times
// out after the given time (default 2000 ms, the transfer time-out of the real library),
// and a command must end within the give-up limit (10 s without a successful transfer)
// plus one transfer.
//
//   bench_giveup [transfer-ms] [runs]
//
// Two ways of falling silent: from the first transfer on (the device answers nothing),
// and in the middle of the command (after half the control transfers a healthy run makes).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "cli/cli.h"
#include "device/orvelconstants.h"
#include "service/upgradeimage.h"
#include "virtual/virtualorvel.h"

namespace V = VirtualOrvel;

namespace {

struct Command
{
    const char *name;
    QStringList args;
    bool bootloader; // the device starts in its bootloader
};

void factoryDevice(const Command &c)
{
    V::reset();
    V::setLogging(true);
    V::setReenumerationDelay(20);
    if (c.bootloader)
        V::setMode(V::Mode::Bootloader);
}

double median(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    const int transferMs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    const double boundMs = Orvel::kGiveUpAfterMs + transferMs;

    QTemporaryDir dir;
    const QString cfg = dir.filePath(QStringLiteral("bench.cfg731"));
    const QString upg = dir.filePath(QStringLiteral("bench.upg"));
    QByteArray image = newUpgradeImage();
    for (int i = UpgradeImage::AppOffset; i < UpgradeImage::AppOffset + 8192; ++i)
        image[i] = char(i * 7);
    stampChecksums(image);
    if (!writeUpgradeFile(upg, image).ok())
        return 1;

    QString sink;
    QTextStream out(&sink);
    QTextStream err(&sink);
    const auto run = [&](const QStringList &args) {
        sink.clear();
        return Cli::runCommandLine(QStringList{QStringLiteral("orvelctl")} + args, out, err);
    };

    const QList<Command> commands = {
        {"info", {QStringLiteral("info")}, false},
        {"config get", {QStringLiteral("config"), QStringLiteral("get"), cfg}, false},
        {"config set", {QStringLiteral("config"), QStringLiteral("set"), cfg}, false},
        {"firmware install", {QStringLiteral("firmware"), QStringLiteral("install"), upg, QStringLiteral("--yes")}, true},
    };

    std::printf("Give-up limit %d ms, one timed-out transfer %d ms: bound %.0f ms; %d run(s)\n\n",
                Orvel::kGiveUpAfterMs, transferMs, boundMs, runs);
    std::printf("  %-17s %-20s %9s %11s %5s  %s\n", "command", "silent", "transfers", "wall (ms)", "exit", "within bound");
    for (const Command &c : commands) {
        // A healthy run: how many control transfers the command makes (and the file that
        // config set then sends).
        factoryDevice(c);
        V::setTimeoutDelayMs(transferMs);
        const int healthyCode = run(c.args);
        const int healthy = int(V::controlLog().size());
        if (healthyCode != 0)
            std::fprintf(stderr, "%s failed on a healthy device: %s\n", c.name, qPrintable(sink));

        for (const bool fromStart : {true, false}) {
            QVector<double> walls;
            int code = -1;
            for (int r = 0; r < runs; ++r) {
                factoryDevice(c);
                V::setTimeoutDelayMs(transferMs);
                V::FaultRule silent;
                silent.request = -1;
                silent.kind = V::FaultKind::Timeout;
                silent.skip = fromStart ? 0 : healthy / 2;
                V::addFault(silent);
                if (fromStart)
                    V::setAnswering(false);
                QElapsedTimer clock;
                clock.start();
                code = run(c.args);
                walls << double(clock.nsecsElapsed()) / 1e6;
            }
            const double wall = median(walls);
            const double worst = *std::max_element(walls.begin(), walls.end());
            std::printf("  %-17s %-20s %9d %11.0f %5d  %s (worst %.0f ms)\n", c.name,
                        fromStart ? "from the start" : "after half of them", healthy, wall, code,
                        worst <= boundMs ? "yes" : "NO", worst);
            std::fflush(stdout);
        }
    }
    return 0;
}
