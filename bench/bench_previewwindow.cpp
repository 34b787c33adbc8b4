// The window's show preview: the demo song played on the preview clock (no sound output
// on a machine without one) with the Streams tab showing, then with the DMX In/Out tab.
// Prints preview frames per second, repaints per second of the spectrum view and the CPU
// time of the GUI thread and of the whole process as a share of wall time, next to the
// same figures of the live view polling the virtual Orvel. Measures only; never fails on
// a number.
//
//   bench_previewwindow [seconds] [width height]
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <ctime>

#include "app/previewplayer.h"
#include "app/zerno_bootloader.h"
#include "bench/benchsupport.h"
#include "demo/demosong.h"
#include "views/renderwidget.h"
#include "virtual/virtualorvel.h"

namespace {

// Answers the next file dialog with path.
void chooseFile(const QString &path)
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, path] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            dialog->selectFile(path);
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            poll->deleteLater();
        }
    });
    poll->start(20);
}

struct Figures
{
    double seconds = 0;
    int frames = 0;
    int paints = 0;
    double gui = 0;
    double process = 0;
};

Figures measure(int seconds, const Bench::PaintCounter &paints, const int &frames)
{
    const int frames0 = frames;
    const int paints0 = paints.paints;
    const Bench::Span span = Bench::measureSpan(seconds);
    Figures f;
    f.seconds = span.seconds;
    f.frames = frames - frames0;
    f.paints = paints.paints - paints0;
    f.gui = span.gui;
    f.process = span.process;
    return f;
}

void print(const char *what, const Figures &f)
{
    std::printf("%s, %.1f s\n", what, f.seconds);
    std::printf("  preview frames per second:  %8.1f\n", f.frames / f.seconds);
    std::printf("  Streams spectrum repaints/s:%8.1f\n", f.paints / f.seconds);
    std::printf("  GUI thread CPU / wall:      %8.1f %%\n", 100.0 * f.gui / f.seconds);
    std::printf("  whole process CPU / wall:   %8.1f %%\n", 100.0 * f.process / f.seconds);
    if (f.frames > 0) {
        // On a loaded machine the clock's ticks come late and frames are skipped; the cost
        // per frame shown tells what a full 100 frames a second would take.
        const double perFrameMs = 1000.0 * f.process / f.frames;
        std::printf("  process CPU per frame:      %8.3f ms (at 100 frames/s: %.1f %% of a core)\n", perFrameMs,
                    perFrameMs * 100.0 / 10.0);
    }
}

} // namespace

int main(int argc, char **argv)
{
    Bench::offscreenByDefault();
    QApplication app(argc, argv);
    qInstallMessageHandler(Bench::quietMessages);
    const auto [seconds, width, height] = Bench::windowRun(argc, argv);

    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    const QString song = dir.filePath(QStringLiteral("demo.flac"));
    // Long enough that the song does not end while measuring.
    if (!DemoSong::write(song, 3.0 * seconds + 10.0)) {
        std::fprintf(stderr, "cannot write the demo song\n");
        return 1;
    }
    VirtualOrvel::reset();
    VirtualOrvel::setLogging(false);

    auto *window = Bench::showWindow(width, height);
    auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    auto *spectrum = window->findChild<RenderWidget *>();
    Bench::PaintCounter paints;
    paints.watch(spectrum);
    int frames = 0;

    tabs->setCurrentWidget(window->findChild<QWidget *>(QStringLiteral("tabStreams")));
    QTest::qWait(300);
    std::printf("window %dx%d, spectrum view %dx%d\n", width, height, spectrum->width(), spectrum->height());
    print("live view, virtual Orvel polled, Streams tab", measure(seconds, paints, frames));

    auto *player = window->findChild<PreviewPlayer *>();
    QObject::connect(player, &PreviewPlayer::frameShown, [&frames] { ++frames; });
    chooseFile(song);
    window->findChild<QAction *>(QStringLiteral("actionPreviewWithMusic"))->trigger();
    QTest::qWait(300);
    if (!player->isPlaying()) {
        std::fprintf(stderr, "the preview did not start\n");
        return 1;
    }
    std::printf("preview %s\n", player->hasSound() ? "with sound output" : "silent, on the clock (no sound output)");
    print("preview, Streams tab", measure(seconds, paints, frames));
    tabs->setCurrentWidget(window->findChild<QWidget *>(QStringLiteral("tabFFT")));
    QTest::qWait(200);
    print("preview, DMX In/Out tab", measure(seconds, paints, frames));

    window->close();
    delete window;
    return 0;
}
