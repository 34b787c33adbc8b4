#pragma once

// What the window benchmarks share: CPU clocks, a repaint counter and a message handler
// that keeps the offscreen platform's notes out of the figures.

#include <QByteArray>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QString>
#include <QTest>

#include <cstdio>
#include <ctime>

#include "app/zerno_bootloader.h"
#include "helpers/paintcounter.h"

namespace Bench {

inline double cpuSeconds(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// CPU time of the calling thread / of the whole process.
inline double threadCpuSeconds() { return cpuSeconds(CLOCK_THREAD_CPUTIME_ID); }
inline double processCpuSeconds() { return cpuSeconds(CLOCK_PROCESS_CPUTIME_ID); }

// Waits `seconds` with the event loop running, and says how long that took on the wall
// clock and in CPU time of the calling (GUI) thread and of the whole process.
struct Span
{
    double seconds = 0;
    double gui = 0;
    double process = 0;
};
inline Span measureSpan(int seconds)
{
    const double gui0 = threadCpuSeconds();
    const double process0 = processCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    QTest::qWait(seconds * 1000);
    return {wall.nsecsElapsed() / 1e9, threadCpuSeconds() - gui0, processCpuSeconds() - process0};
}

using PaintCounter = TestUi::PaintCounter;

// Warnings and errors only; the offscreen platform's notes that it cannot raise a window
// (a tooltip, say) say nothing about the program.
inline void quietMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (type != QtDebugMsg && type != QtInfoMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

// Runs on the offscreen platform unless one is named.
inline void offscreenByDefault()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The window benchmarks' arguments: [seconds] [width height], default 10 s at 1024x700.
struct WindowRun
{
    int seconds = 10;
    int width = 1024;
    int height = 700;
};

inline WindowRun windowRun(int argc, char **argv)
{
    WindowRun run;
    if (argc > 1)
        run.seconds = QByteArray(argv[1]).toInt();
    if (argc > 3) {
        run.width = QByteArray(argv[2]).toInt();
        run.height = QByteArray(argv[3]).toInt();
    }
    return run;
}

// The program's window at the given size, shown and exposed (a note on stderr when the
// platform does not expose it).
inline Zerno_bootloader *showWindow(int width, int height)
{
    auto *window = new Zerno_bootloader;
    window->resize(width, height);
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        std::fprintf(stderr, "window not exposed\n");
    return window;
}

} // namespace Bench
