// Paint cost of one spectrum repaint and one DMX repaint at 1024 x 300 pixels, with
// live-looking frames and stream bands. The view paints into an image of its size, as
// the window's backing store would receive it. Prints the thread CPU time and the wall
// time per repaint (CPU time is the figure that holds on a loaded machine).
//
//   bench_views [repaints] [width height]
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

#include "views/renderdmxwidget.h"
#include "views/frequencyruler.h"
#include "views/renderwidget.h"
#include "views/bandeditor.h"
#include "bench/benchsupport.h"

namespace {

void send(QWidget &view, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(pos), QPointF(view.mapToGlobal(pos)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &event);
}

// Returns the CPU time per repaint in milliseconds. beforeEach (when given) runs before
// every repaint, inside the measured time: a new live frame arriving, say.
double measure(const char *name, QWidget &view, int repaints, const std::function<void(int)> &beforeEach = {})
{
    QImage img(view.size(), QImage::Format_RGB32);
    for (int i = 0; i < 10; ++i) { // warm up caches and the painter
        if (beforeEach)
            beforeEach(i);
        view.render(&img);
    }
    QElapsedTimer wall;
    const double cpu0 = Bench::threadCpuSeconds();
    wall.start();
    for (int i = 0; i < repaints; ++i) {
        if (beforeEach)
            beforeEach(i);
        view.render(&img);
    }
    const double wallMs = wall.nsecsElapsed() / 1e6 / repaints;
    const double cpuMs = (Bench::threadCpuSeconds() - cpu0) * 1000.0 / repaints;
    std::printf("%-32s %4dx%-4d  CPU %7.3f ms/repaint   wall %7.3f ms/repaint   (%d repaints)\n", name,
                view.width(), view.height(), cpuMs, wallMs, repaints);
    return cpuMs;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int repaints = argc > 1 ? QByteArray(argv[1]).toInt() : 300;
    const int width = argc > 3 ? QByteArray(argv[2]).toInt() : 1024;
    const int height = argc > 3 ? QByteArray(argv[3]).toInt() : 300;

    std::vector<quint16> samples(512);
    for (int i = 0; i < 512; ++i)
        samples[i] = quint16(128 + 120 * std::sin(i / 17.0) * std::exp(-i / 300.0));
    RenderWidget spectrum(nullptr, samples.data(), 512, 256);
    spectrum.resize(width, height);
    measure("spectrum, default bands", spectrum, repaints);
    // Eight adjoining bands with thresholds, two of them overlapping.
    const int markers[24] = {2, 10, 100, 10, 30, 120, 25, 60, 80, 60, 100, 90,
                             100, 160, 70, 160, 250, 60, 250, 380, 50, 380, 512, 40};
    spectrum.setMarkers(markers);
    const double idle = measure("spectrum, configured bands", spectrum, repaints);

    // A threshold taken hold of and dragged: the editor asks for each value, the markers
    // follow as the window's table would pass them on, and the view draws the highlight.
    BandEditor editor(&spectrum);
    int live[24];
    std::copy(std::begin(markers), std::end(markers), live);
    QObject::connect(&editor, &BandEditor::valueEdited, [&](int stream, int field, quint32 value) {
        live[3 * stream + (field - 2)] = int(value);
        spectrum.setMarkers(live);
    });
    const FrequencyAxis &axis = spectrum.axis();
    const int x = int((axis.left(120) + axis.left(121)) / 2); // stream 5, threshold 70
    const int y = int(height - 70.0 * height / 256);
    send(spectrum, QEvent::MouseButtonPress, QPoint(x, y), Qt::LeftButton);
    send(spectrum, QEvent::MouseMove, QPoint(x, y - height / 10), Qt::LeftButton);
    if (!editor.dragging())
        std::printf("(the drag did not start)\n");
    const double dragging = measure("spectrum, drag in progress", spectrum, repaints);
    std::printf("%-32s %+.1f %%\n", "  drag over configured bands", 100.0 * (dragging / idle - 1.0));
    send(spectrum, QEvent::MouseButtonRelease, QPoint(x, y - height / 10), Qt::NoButton);

    // Live frames against the idle repaint: two views with the same bands and the same
    // bars. The idle one paints one still frame. The live one takes a new frame at every
    // repaint (two frames one unit apart in bin 0 alternate, so the bars cost the same):
    // each is kept for learning a band and stepped through the stream model, the
    // thresholds its bands cross are drawn lit, and a learned band's dashed outline is up.
    // Rounds alternate between the two; the medians are compared.
    std::vector<quint16> still = samples;
    std::vector<quint16> moving = samples;
    RenderWidget idleView(nullptr, still.data(), 512, 256);
    RenderWidget liveView(nullptr, moving.data(), 512, 256);
    for (RenderWidget *v : {&idleView, &liveView}) {
        v->resize(width, height);
        v->setMarkers(markers);
    }
    liveView.setProposal(2, 60, 80, 90);
    // The two repaint in turn, so a change in the machine's load reaches both alike;
    // the median over batches of 20 pairs is compared.
    QImage img(idleView.size(), QImage::Format_RGB32);
    std::vector<double> idleBatches, liveBatches;
    double idleSum = 0.0, liveSum = 0.0;
    for (int i = 0; i < 10 * repaints; ++i) {
        double t0 = Bench::threadCpuSeconds();
        idleView.render(&img);
        double t1 = Bench::threadCpuSeconds();
        moving[0] = quint16(still[0] + (i % 2)); // a new frame
        liveView.render(&img);
        double t2 = Bench::threadCpuSeconds();
        idleSum += t1 - t0;
        liveSum += t2 - t1;
        if (i % 20 == 19) {
            idleBatches.push_back(idleSum * 1000.0 / 20);
            liveBatches.push_back(liveSum * 1000.0 / 20);
            idleSum = liveSum = 0.0;
        }
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    int lit = 0;
    for (int j = 0; j < RenderWidget::kMarkers; ++j)
        lit += liveView.thresholdLit(j) ? 1 : 0;
    const double idleMs = median(idleBatches);
    const double liveMs = median(liveBatches);
    std::printf("%-32s %4dx%-4d  CPU %7.3f ms/repaint   (median of %d batches of 20)\n", "spectrum, idle", width, height,
                idleMs, int(idleBatches.size()));
    std::printf("%-32s %4dx%-4d  CPU %7.3f ms/repaint   (%d of 8 thresholds lit, learn outline up)\n",
                "spectrum, live frames", width, height, liveMs, lit);
    std::printf("%-32s %+.1f %%\n", "  live frames over idle repaint", 100.0 * (liveMs / idleMs - 1.0));

    spectrum.setLogarithmic(true);
    measure("spectrum, logarithmic axis", spectrum, repaints);
    spectrum.setLogarithmic(false);

    FrequencyRuler ruler(nullptr, 512);
    ruler.resize(width, ruler.sizeHint().height());
    measure("frequency ruler", ruler, repaints);
    ruler.setLogarithmic(true);
    measure("frequency ruler, logarithmic", ruler, repaints);

    std::vector<quint8> levels(512);
    for (int i = 0; i < 512; ++i)
        levels[i] = quint8((i * 37) & 0xFF);
    RenderDMXWidget dmx(nullptr, levels.data(), 512, 255);
    dmx.resize(width, height);
    measure("DMX levels", dmx, repaints);
    return 0;
}
