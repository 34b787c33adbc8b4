// Live load: the program on the Streams tab polling the virtual device, first for the
// given time with the pointer away, then as long again with the pointer moving over the
// spectrum (cursor hit tests every 16 ms, a readout tooltip every 500 ms). Prints polls per
// second, repaints per second of the spectrum view and the GUI thread's CPU time as a share
// of wall time for each. Measures only; never fails on a number.
//
//   bench_liveload [seconds] [width height] [latency_us]   (latency inside the device per
//                                                           transfer; 0 by default)
#include <QApplication>
#include <QHelpEvent>
#include <QDir>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include <atomic>
#include <cstdio>
#include <ctime>

#include "app/zerno_bootloader.h"
#include "bench/benchsupport.h"
#include "device/liveframes.h"
#include "device/mythread.h"
#include "views/renderwidget.h"
#include "virtual/virtualorvel.h"

int main(int argc, char **argv)
{
    Bench::offscreenByDefault();
    QApplication app(argc, argv);
    qInstallMessageHandler(Bench::quietMessages);
    const auto [seconds, width, height] = Bench::windowRun(argc, argv);
    const int latencyUs = argc > 4 ? QByteArray(argv[4]).toInt() : 0;

    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    VirtualOrvel::reset();
    VirtualOrvel::setLogging(false);
    VirtualOrvel::setLatencyUs(latencyUs);

    auto *window = Bench::showWindow(width, height);

    auto *poller = window->findChild<MyThread *>();
    auto *spectrum = window->findChild<RenderWidget *>();
    std::atomic<int> polls{0};
    QObject::connect(poller, &MyThread::tx_complete, poller, [&polls] { ++polls; }, Qt::DirectConnection);
    Bench::PaintCounter paints;
    paints.watch(spectrum);

    window->findChild<QTabWidget *>(QStringLiteral("tabWidget"))->setCurrentIndex(2);
    QTest::qWait(300); // settle: first polls, layout

    // How tall the bars are decides the spectrum's paint cost: sample the published frame.
    double fill = 0.0;
    int fillSamples = 0;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        quint16 frame[LiveFrames::kSpectrumBins];
        const LiveFrames *frames = poller->frames();
        frames->copyFrame(frames->spectrum(), frame, sizeof frame);
        for (quint16 v : frame)
            fill += std::min(1.0, v / 256.0);
        fillSamples += LiveFrames::kSpectrumBins;
    });
    sampler.start(100);

    std::printf("live load, Streams tab, virtual device with %d us per transfer, window %dx%d, spectrum view %dx%d\n",
                latencyUs, width, height, spectrum->width(), spectrum->height());

    // The pointer sweeps the spectrum: move events (cursor hit tests) every 16 ms and a
    // readout every 500 ms, as a hovering user produces them.
    QTimer hover;
    int step = 0;
    QObject::connect(&hover, &QTimer::timeout, [&] {
        const QPoint pos((step * 7) % qMax(1, spectrum->width()), (step * 3) % qMax(1, spectrum->height()));
        QTest::mouseMove(spectrum, pos);
        if (step % 31 == 0) {
            QHelpEvent help(QEvent::ToolTip, pos, spectrum->mapToGlobal(pos));
            QCoreApplication::sendEvent(spectrum, &help);
        }
        ++step;
    });

    for (bool hovering : {false, true}) {
        if (hovering)
            hover.start(16);
        fill = 0.0;
        fillSamples = 0;
        const int polls0 = polls.load();
        const int paints0 = paints.paints;
        const Bench::Span span = Bench::measureSpan(seconds);
        const double elapsed = span.seconds;
        const double gui = span.gui;
        const double proc = span.process;
        const int pollCount = polls.load() - polls0;
        const int paintCount = paints.paints - paints0;
        hover.stop();

        std::printf("%s, %.1f s\n", hovering ? "pointer hovering the spectrum" : "pointer away", elapsed);
        std::printf("  polls per second:           %8.1f\n", pollCount / elapsed);
        std::printf("  repaints per second:        %8.1f\n", paintCount / elapsed);
        std::printf("  GUI thread CPU / wall:      %8.1f %%\n", 100.0 * gui / elapsed);
        std::printf("  whole process CPU / wall:   %8.1f %%\n", 100.0 * proc / elapsed);
        std::printf("  mean spectrum bar height:   %8.1f %% of the view\n", fillSamples ? 100.0 * fill / fillSamples : 0.0);
        std::printf("  GUI CPU per repaint:        %8.3f ms\n", paintCount ? 1000.0 * gui / paintCount : 0.0);
    }

    window->close();
    delete window;
    return 0;
}
