// The window's event loop while Configuration Get and Set run: the longest time between
// two turns of the loop, measured by a 1 ms timer in the window's thread. Two Orvels: one
// that answers in 1 ms per transfer, and one that stops answering (every transfer times
// out after 2000 ms, as the real library's transfer time-out; the command gives up after
// 10 s without an answer).
//
//   bench_eventloopstall [runs]
//
// Goal: the longest stall stays at most 50 ms in every case.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/zerno_bootloader.h"
#include "helpers/dialogwatcher.h"
#include "virtual/virtualorvel.h"

namespace V = VirtualOrvel;

namespace {

struct Run
{
    double longestStallMs = 0;
    double wallMs = 0;
    int turns = 0;
};

// Runs command in the window and turns the event loop until its job has ended, noting
// the longest gap between two timer events.
template <class F>
Run measure(F &&command)
{
    Run run;
    QElapsedTimer clock;
    qint64 last = 0;
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        run.longestStallMs = std::max(run.longestStallMs, (now - last) / 1e6);
        last = now;
        ++run.turns;
    });
    clock.start();
    tick.start();
    command();
    // The command itself ran in the loop's thread: its own time counts as a stall too.
    run.longestStallMs = std::max(run.longestStallMs, clock.nsecsElapsed() / 1e6);
    last = clock.nsecsElapsed();
    TestUi::waitForJobs(120000);
    run.wallMs = clock.nsecsElapsed() / 1e6;
    tick.stop();
    return run;
}

void report(const char *name, QVector<Run> runs)
{
    std::sort(runs.begin(), runs.end(), [](const Run &a, const Run &b) { return a.longestStallMs < b.longestStallMs; });
    std::printf("%-34s longest stall median %7.1f ms, worst %7.1f ms  (command %8.1f ms, %d loop turns)\n", name,
                runs[runs.size() / 2].longestStallMs, runs.last().longestStallMs, runs.last().wallMs, runs.last().turns);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QTemporaryDir workDir;
    QDir::setCurrent(workDir.path());
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type != QtDebugMsg && type != QtInfoMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });

    V::reset();
    V::setLogging(false);
    Zerno_bootloader window;
    // The questions a failing command asks are answered No as soon as they show, as a
    // user would after reading them; the box's own loop keeps the window turning.
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            // No to a question, Ok to a report, "Send all" to the defaults warning of Set.
            QAbstractButton *answer = box->button(QMessageBox::No);
            if (!answer)
                answer = box->button(QMessageBox::Ok);
            for (QAbstractButton *b : box->buttons())
                if (!answer && box->buttonRole(b) == QMessageBox::AcceptRole)
                    answer = b;
            if (answer)
                answer->click();
        }
    });
    answerer.start(5);

    std::printf("%d runs each\n", runs);
    V::setLatencyUs(1000);
    V::setTimeoutDelayMs(2000);
    for (const bool silent : {false, true}) {
        // Silent: the version check and the first configuration pass, then nothing answers.
        const auto prepare = [silent] {
            V::clearFaults();
            if (silent) {
                V::FaultRule rule;
                rule.kind = V::FaultKind::Timeout;
                rule.skip = 12;
                V::addFault(rule);
            }
        };
        QVector<Run> gets, sets;
        for (int r = 0; r < (silent ? 1 : runs); ++r) {
            prepare();
            gets << measure([&] { window.slotCfgGet(true); });
            prepare();
            sets << measure([&] { window.slotCfgSet(true); });
        }
        report(silent ? "Get, Orvel stops answering" : "Get, 1 ms per transfer", gets);
        report(silent ? "Set, Orvel stops answering" : "Set, 1 ms per transfer", sets);
    }
    V::clearFaults();
    window.close();
    return 0;
}
