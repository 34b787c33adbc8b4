// Painting of the spectrum and DMX level views, checked on the pixels of a rendered image.
#include <QImage>
#include <QtTest>

#include <cmath>
#include <vector>

#include "views/frequencyaxis.h"
#include "views/frequencyruler.h"
#include "views/renderdmxwidget.h"
#include "views/renderwidget.h"
#include "views/streamcolors.h"

namespace {

// The colour of bins that no stream's range covers.
const QRgb kGrey = qRgb(128, 128, 128);

template <class View>
QImage renderAt(View &view, int w, int h)
{
    // Resized before rendering, so the paint uses this size. The black fill would show through
    // anything left unpainted, since the view fills with its Base colour.
    view.resize(w, h);
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::black);
    view.render(&img);
    return img;
}

// The views paint their background with the palette's Base role, as spectrumSizeHints checks.
QRgb background(const QWidget &w) { return w.palette().color(QPalette::Base).rgb(); }
QRgb stream(int j) { return StreamColors::color(j).rgb(); }

// An antialiased 1-pixel line on integer coordinates covers the pixel at half strength:
// the line's colour blended half-and-half with what lies below it.
bool isHalfTint(QRgb px, QRgb colour, QRgb below)
{
    // Within 2 of the midpoint of each channel, allowing for rounding in the blend.
    auto near = [](int got, int a, int b) { return std::abs(got - (a + b) / 2) <= 2; };
    return near(qRed(px), qRed(colour), qRed(below)) && near(qGreen(px), qGreen(colour), qGreen(below))
        && near(qBlue(px), qBlue(colour), qBlue(below));
}

// Alpha is dropped, so colours print as six hex digits.
QString hex(QRgb c) { return QString::asprintf("#%06x", c & 0xFFFFFF); }

// Markers as setMarkers takes them: from, to, level per stream; unnamed streams colour nothing.
std::vector<int> markers(std::initializer_list<std::array<int, 3>> streams)
{
    // Eight streams of three ints each. Unnamed streams stay at from 0 to 0, and from equal to to
    // colours nothing.
    std::vector<int> m(24, 0);
    int j = 0;
    for (const auto &s : streams) {
        m[3 * j] = s[0];
        m[3 * j + 1] = s[1];
        m[3 * j + 2] = s[2];
        ++j;
    }
    return m;
}

} // namespace

class TestViews : public QObject
{
    Q_OBJECT

private slots:
    void spectrumDefaultMarkersColourBandsAndLeaveGapsGrey();
    void spectrumOverlapEmptyRangesAndLevelLines();
    void spectrumBarHeights_data();
    void spectrumBarHeights();
    void spectrumBarsAtRunningSumPositions();
    void spectrumEmptyFramesShowBackground_data();
    void spectrumEmptyFramesShowBackground();
    void spectrumSizeHints();
    void dmxLineHeights_data();
    void dmxLineHeights();
    void dmxLinesAtRunningSumPositions();
    void dmxEmptyFramesShowBackground_data();
    void dmxEmptyFramesShowBackground();
    void axisMapping_data();
    void axisMapping();
    void axisBinAtInvertsLeft();
    void logAxisRepaintsAtLogPositions();
    void rulerTicks_data();
    void rulerTicks();
    void rulerLabelsNeverOverlap();
};

void TestViews::spectrumDefaultMarkersColourBandsAndLeaveGapsGrey()
{
    std::vector<quint16> samples(512, 256);
    RenderWidget view(nullptr, samples.data(), 512, 256);
    for (int j = 0; j < 8; ++j) {
        QCOMPARE(view.markers()[j].from, 64 * j);
        QCOMPARE(view.markers()[j].to, 64 * j + 63);
        QCOMPARE(view.markers()[j].level, 0);
    }

    // 2048 pixels: pitch 4, bars 2 pixels wide at 4i and 4i+1.
    const QImage img = renderAt(view, 2048, 100);
    for (int i = 0; i < 512; ++i) {
        // A range colours from up to but not including to: the default 0..63 colours bins 0 to 62,
        // and each 64th bin stays grey.
        const QRgb want = (i % 64 == 63) ? kGrey : stream(i / 64);
        for (int x : {4 * i, 4 * i + 1})
            for (int y : {0, 50, 99})
                QVERIFY2(img.pixel(x, y) == want,
                         qPrintable(QStringLiteral("bin %1 at (%2,%3): %4, want %5")
                                        .arg(i).arg(x).arg(y).arg(hex(img.pixel(x, y)), hex(want))));
    }
}

void TestViews::spectrumOverlapEmptyRangesAndLevelLines()
{
    // At full scale 256 on 256 rows, value 16 gives bars 16 rows high, leaving room above them for
    // the level lines.
    std::vector<quint16> samples(512, 16); // bars from row 240 down, lines above them
    RenderWidget view(nullptr, samples.data(), 512, 256);
    const std::vector<int> m = markers({
        {10, 30, 200},  // stream 1
        {20, 40, -100}, // stream 2 overlaps it; a negative level is drawn at its magnitude
        {50, 45, 50},   // from > to: colours nothing
        {60, 60, 50},   // from == to: colours nothing
        {70, 80, 1000}, // level above full scale: line outside the widget
    });
    view.setMarkers(m.data());
    QCOMPARE(view.markers()[1].level, -100);
    QCOMPARE(view.markers()[2].from, 50);

    const QImage img = renderAt(view, 2048, 256);
    const QRgb bg = background(view);
    // Row 250 lies inside every bar, and the bar of bin n starts at x = 4n.
    auto barColour = [&](int bin) { return img.pixel(4 * bin, 250); };

    QCOMPARE(hex(barColour(5)), hex(kGrey));
    QCOMPARE(hex(barColour(15)), hex(stream(0)));
    QCOMPARE(hex(barColour(25)), hex(stream(1))); // both ranges: the higher stream ends on top
    QCOMPARE(hex(barColour(35)), hex(stream(1)));
    QCOMPARE(hex(barColour(47)), hex(kGrey));
    QCOMPARE(hex(barColour(60)), hex(kGrey));
    // A level above full scale still colours the bars from 70 up to 80.
    QCOMPARE(hex(barColour(75)), hex(stream(4)));
    QCOMPARE(hex(barColour(85)), hex(kGrey));

    // Level lines: stream 1 at row 256-200 = 56, stream 2 at row 256-100 = 156.
    QVERIFY2(isHalfTint(img.pixel(4 * 25, 56), stream(0), bg), qPrintable(hex(img.pixel(100, 56))));
    QVERIFY2(isHalfTint(img.pixel(4 * 25, 156), stream(1), bg), qPrintable(hex(img.pixel(100, 156))));
    QVERIFY(isHalfTint(img.pixel(4 * 15, 56), stream(0), bg));
    QCOMPARE(hex(img.pixel(4 * 15, 156)), hex(bg));
    QCOMPARE(hex(img.pixel(4 * 35, 56)), hex(bg));
    QVERIFY(isHalfTint(img.pixel(4 * 35, 156), stream(1), bg));

    // No line for the empty ranges, none inside the widget for the level above full scale.
    for (int bin : {47, 60, 75})
        for (int y = 0; y < 239; ++y)
            QVERIFY2(img.pixel(4 * bin, y) == bg, qPrintable(QStringLiteral("bin %1 row %2").arg(bin).arg(y)));
}

void TestViews::spectrumBarHeights_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("top"); // first fully coloured row

    // top = 256 - value * 256 / 256, clipped at 0, so value 0 gives 256, no coloured row, and
    // 65535 gives 0.
    QTest::newRow("zero: top on the bottom edge") << 0 << 256;
    QTest::newRow("half scale") << 128 << 128;
    QTest::newRow("one") << 1 << 255;
    QTest::newRow("full scale reaches the top") << 256 << 0;
    QTest::newRow("above full scale is clipped") << 1000 << 0;
    QTest::newRow("largest sample") << 65535 << 0;
}

void TestViews::spectrumBarHeights()
{
    QFETCH(int, value);
    QFETCH(int, top);
    std::vector<quint16> samples(512, quint16(value));
    RenderWidget view(nullptr, samples.data(), 512, 256);
    const QImage img = renderAt(view, 2048, 256);
    const QRgb bg = background(view);
    for (int y = 0; y < 256; ++y) {
        // At width 2048 the pitch is 4 px, so x = 4 is the left column of bin 1. The row just
        // above top is left unchecked.
        const QRgb px = img.pixel(4, y); // bin 1, stream 1
        if (y >= top)
            QVERIFY2(px == stream(0), qPrintable(QStringLiteral("row %1: %2").arg(y).arg(hex(px))));
        else if (y < top - 1)
            QVERIFY2(px == bg, qPrintable(QStringLiteral("row %1: %2").arg(y).arg(hex(px))));
    }
}

void TestViews::spectrumBarsAtRunningSumPositions()
{
    // 1400 / 512 = 2.734375 pixels per bin: bars 1 pixel wide at trunc of the running sum.
    std::vector<quint16> samples(512, 0);
    for (int i = 0; i < 512; i += 2)
        samples[i] = 256;
    RenderWidget view(nullptr, samples.data(), 512, 256);
    const QImage img = renderAt(view, 1400, 64);
    const QRgb bg = background(view);
    double x = 0.0;
    for (int i = 0; i < 512; ++i) {
        // Bin 1 starts at trunc(2.734375) = 2, bin 2 at trunc(5.46875) = 5.
        const int left = int(x);
        if (i % 2 == 0) {
            const QRgb want = (i % 64 == 63) ? kGrey : stream(i / 64);
            QVERIFY2(img.pixel(left, 32) == want, qPrintable(QStringLiteral("bin %1 at %2").arg(i).arg(left)));
        } else {
            QVERIFY2(img.pixel(left, 32) == bg, qPrintable(QStringLiteral("bin %1 at %2").arg(i).arg(left)));
        }
        x += 1400.0 / 512;
    }
}

void TestViews::spectrumEmptyFramesShowBackground_data()
{
    QTest::addColumn<bool>("nullFrame");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("fullScale");
    // A null frame, a zero count and a zero full scale must each paint nothing but background.
    QTest::newRow("null frame") << true << 512 << 256;
    QTest::newRow("count 0") << false << 0 << 256;
    QTest::newRow("full scale 0") << false << 512 << 0;
}

void TestViews::spectrumEmptyFramesShowBackground()
{
    QFETCH(bool, nullFrame);
    QFETCH(int, count);
    QFETCH(int, fullScale);
    std::vector<quint16> samples(512, 200);
    RenderWidget view(nullptr, nullFrame ? nullptr : samples.data(), quint32(count), quint32(fullScale));
    const QImage img = renderAt(view, 300, 120);
    const QRgb bg = background(view);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            QVERIFY2(img.pixel(x, y) == bg, qPrintable(QStringLiteral("(%1,%2)").arg(x).arg(y)));
}

void TestViews::spectrumSizeHints()
{
    RenderWidget view(nullptr, nullptr, 512, 256);
    QCOMPARE(view.sizeHint(), QSize(400, 200));
    QCOMPARE(view.minimumSizeHint(), QSize(100, 100));
    RenderDMXWidget dmx(nullptr, nullptr, 512, 255);
    QCOMPARE(dmx.sizeHint(), QSize(400, 50));
    QCOMPARE(dmx.minimumSizeHint(), QSize(100, 50));
    // Base as the background role, filled automatically, is what background() reads.
    QCOMPARE(view.backgroundRole(), QPalette::Base);
    QVERIFY(view.autoFillBackground());
    QCOMPARE(dmx.backgroundRole(), QPalette::Base);
    QVERIFY(dmx.autoFillBackground());
}

void TestViews::dmxLineHeights_data()
{
    QTest::addColumn<int>("level");
    // Level 128: 255 - 128 = 127, after truncation.
    QTest::addColumn<int>("top"); // trunc(H - level * H / 255) with H = 255

    QTest::newRow("zero: no line inside the widget") << 0 << 255;
    QTest::newRow("one") << 1 << 254;
    QTest::newRow("half") << 128 << 127;
    QTest::newRow("full scale reaches the top") << 255 << 0;
}

void TestViews::dmxLineHeights()
{
    QFETCH(int, level);
    QFETCH(int, top);
    std::vector<quint8> levels(512, 0);
    levels[100] = quint8(level);
    RenderDMXWidget view(nullptr, levels.data(), 512, 255);
    const QImage img = renderAt(view, 2048, 255);
    const QRgb bg = background(view);
    const QRgb red = qRgb(255, 0, 0);
    for (int y = 0; y < 255; ++y) {
        // Channel 100 at pitch 4 is column 400, and a vertical antialiased line there is drawn at
        // half strength.
        const QRgb px = img.pixel(400, y);
        if (y >= top + 1)
            QVERIFY2(isHalfTint(px, red, bg), qPrintable(QStringLiteral("row %1: %2").arg(y).arg(hex(px))));
        else if (y < top - 1)
            QVERIFY2(px == bg, qPrintable(QStringLiteral("row %1: %2").arg(y).arg(hex(px))));
        // Neighbouring channels (level 0) draw nothing inside the widget.
        QVERIFY(y == 254 || img.pixel(396, y) == bg);
    }
}

void TestViews::dmxLinesAtRunningSumPositions()
{
    // 1400 / 512 = 2.734375 pixels per channel: every other channel at full level.
    std::vector<quint8> levels(512, 0);
    // Every even channel at full level, so its line crosses row 25, while odd channels leave their
    // columns empty.
    for (int i = 0; i < 512; i += 2)
        levels[i] = 255;
    RenderDMXWidget view(nullptr, levels.data(), 512, 255);
    const QImage img = renderAt(view, 1400, 50);
    const QRgb bg = background(view);
    double x = 0.0;
    for (int i = 0; i < 512; ++i) {
        // Channel 1 is at trunc(2.734375) = 2, channel 2 at 5, as in
        // spectrumBarsAtRunningSumPositions.
        const int column = int(x);
        const QRgb px = img.pixel(column, 25);
        if (i % 2 == 0)
            QVERIFY2(isHalfTint(px, qRgb(255, 0, 0), bg), qPrintable(QStringLiteral("channel %1 at %2").arg(i).arg(column)));
        else
            QVERIFY2(px == bg, qPrintable(QStringLiteral("channel %1 at %2").arg(i).arg(column)));
        x += 1400.0 / 512;
    }
}

void TestViews::dmxEmptyFramesShowBackground_data()
{
    QTest::addColumn<bool>("nullFrame");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("fullScale");
    // A null frame, a zero count and a zero full scale must each paint only background.
    QTest::newRow("null frame") << true << 512 << 255;
    QTest::newRow("count 0") << false << 0 << 255;
    QTest::newRow("full scale 0") << false << 512 << 0;
}

void TestViews::dmxEmptyFramesShowBackground()
{
    QFETCH(bool, nullFrame);
    QFETCH(int, count);
    QFETCH(int, fullScale);
    std::vector<quint8> levels(512, 200);
    RenderDMXWidget view(nullptr, nullFrame ? nullptr : levels.data(), quint32(count), quint32(fullScale));
    const QImage img = renderAt(view, 300, 60);
    const QRgb bg = background(view);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            QVERIFY2(img.pixel(x, y) == bg, qPrintable(QStringLiteral("(%1,%2)").arg(x).arg(y)));
}

void TestViews::axisMapping_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<bool>("logarithmic");
    QTest::addColumn<int>("bin");
    QTest::addColumn<double>("left");
    // Linear: the running sum of pitches, the bars' own positions.
    QTest::newRow("linear 1024, bin 0") << 1024.0 << false << 0 << 0.0;
    // Linear: left = bin * width / 512, so bin 100 at width 1024 is at 200, and bin 64 at width
    // 100 is at 12.5.
    QTest::newRow("linear 1024, bin 100") << 1024.0 << false << 100 << 200.0;
    QTest::newRow("linear 1024, end") << 1024.0 << false << 512 << 1024.0;
    QTest::newRow("linear 100, bin 64") << 100.0 << false << 64 << 12.5;
    // Logarithmic over 1000 pixels: ten octave-wide stretches, bin 0 as wide as bin 1.
    QTest::newRow("log 1000, bin 0") << 1000.0 << true << 0 << 0.0;
    // Logarithmic: left = width / 10 * (1 + log2 bin) for bin 1 and up, and 0 for bin 0. Bin 64
    // gives 100 * 7 = 700, bin 256 gives 900, and 512 gives 1000.
    QTest::newRow("log 1000, bin 1") << 1000.0 << true << 1 << 100.0;
    QTest::newRow("log 1000, bin 2") << 1000.0 << true << 2 << 200.0;
    QTest::newRow("log 1000, bin 3") << 1000.0 << true << 3 << 100.0 * (1 + std::log2(3.0));
    QTest::newRow("log 1000, bin 64 (1 kHz)") << 1000.0 << true << 64 << 700.0;
    QTest::newRow("log 1000, bin 256") << 1000.0 << true << 256 << 900.0;
    QTest::newRow("log 1000, end") << 1000.0 << true << 512 << 1000.0;
}

void TestViews::axisMapping()
{
    QFETCH(double, width);
    QFETCH(bool, logarithmic);
    QFETCH(int, bin);
    QFETCH(double, left);
    const FrequencyAxis axis(512, width, logarithmic);
    // Checked with a tolerance, as log2 is computed in floating point.
    QVERIFY2(std::abs(axis.left(bin) - left) < 1e-9, qPrintable(QString::number(axis.left(bin), 'g', 17)));
    // The pitch is constant on the linear axis, and on the log axis it equals the distance to the
    // next bin's left edge.
    if (!logarithmic)
        QCOMPARE(axis.pitch(bin), width / 512);
    else if (bin < 512)
        QVERIFY(std::abs(axis.pitch(bin) - (axis.left(bin + 1) - axis.left(bin))) < 1e-9);
}

void TestViews::axisBinAtInvertsLeft()
{
    for (bool logarithmic : {false, true})
        for (double width : {100.0, 977.0, 2048.0}) {
            const FrequencyAxis axis(512, width, logarithmic);
            for (int b = 0; b < 512; ++b) {
                // A bin with no width cannot be hit and is skipped.
                if (axis.left(b + 1) <= axis.left(b))
                    continue;
                // A bin's left edge and its midpoint must both map back to that bin.
                QCOMPARE(axis.binAt(axis.left(b)), b);
                QCOMPARE(axis.binAt((axis.left(b) + axis.left(b + 1)) / 2), b);
            }
            // Positions outside the axis are clamped to the first and the last bin.
            QCOMPARE(axis.binAt(-10.0), 0);
            QCOMPARE(axis.binAt(width + 10.0), 511);
        }
}

void TestViews::logAxisRepaintsAtLogPositions()
{
    // Full bars on every bin; the default bands. On the logarithmic axis over 1000
    // pixels bin 1 takes pixels 100..199 (its bar the left half of that), bins 256..511
    // share the last 100 pixels.
    std::vector<quint16> samples(512, 256);
    RenderWidget view(nullptr, samples.data(), 512, 256);
    view.setLogarithmic(true);
    const QImage img = renderAt(view, 1000, 50);
    const QRgb bg = background(view);
    // Bin 1 spans 100..199 and its bar 100..149, so x = 120 is coloured and x = 170 is background.
    QCOMPARE(hex(img.pixel(120, 25)), hex(stream(0)));
    QCOMPARE(hex(img.pixel(170, 25)), hex(bg)); // the right half of bin 1's slot
    // Bin 0 spans 0..99 like bin 1, so its bar covers 0..49.
    QCOMPARE(hex(img.pixel(30, 25)), hex(stream(0))); // bin 0 (stream 1 in the defaults) as wide as bin 1
    QCOMPARE(hex(img.pixel(75, 25)), hex(bg));
    QCOMPARE(hex(img.pixel(700, 25)), hex(stream(1))); // bin 64: stream 2
    // Switched off again, the view paints what a view that never had it paints.
    view.setLogarithmic(false);
    RenderWidget plain(nullptr, samples.data(), 512, 256);
    // Switching back to linear must leave no trace in the rendering.
    QCOMPARE(renderAt(view, 1000, 50), renderAt(plain, 1000, 50));
}

void TestViews::rulerTicks_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("logarithmic");
    QTest::addColumn<QList<int>>("bins");
    QTest::addColumn<QList<int>>("xs");
    QTest::addColumn<QStringList>("labels"); // empty: a minor tick

    // Labels 6 pixels per character, 6 pixels apart at least.
    QList<int> bins, xs;
    QStringList labels;
    for (int b = 16; b < 512; b += 16) {
        bins << b;
        xs << 2 * b;
        // At width 1024 each bin is 2 px wide, so the x of bin b is 2b. Labels are on multiples of
        // 32 bins, at b * 125 / 8 Hz: bin 32 is 500 Hz.
        labels << (b % 32 ? QString() : RulerTicks::label(b * 125 / 8));
    }
    // 125 Hz steps (16 px) and 250 Hz steps (32 px) are too tight for "1.25k"; 500 Hz it is.
    QTest::newRow("linear 1024") << 1024 << false << bins << xs << labels;
    // At width 100: x = trunc(bin * 100 / 512), so 64 gives 12 and 192 gives 37. Labels every 128
    // bins, that is 2 kHz.
    QTest::newRow("linear 100") << 100 << false << QList<int>{64, 128, 192, 256, 320, 384, 448}
                                << QList<int>{12, 25, 37, 50, 62, 75, 87}
                                << QStringList{"", "2k", "", "4k", "", "6k", ""};
    // The round frequencies a user reads a spectrum by, 100 pixels per octave: x = 100 +
    // 100 log2(f / 15.625 Hz), standing in the bin that holds the frequency.
    const QList<int> roundBins{1, 3, 6, 12, 32, 64, 128, 320};
    QTest::newRow("log 1000: every round frequency") << 1000 << true << roundBins
                                                     << QList<int>{135, 267, 367, 467, 600, 700, 800, 932}
                                                     << QStringList{"20", "50", "100", "200", "500", "1k", "2k", "5k"};
    // Ten pixels per octave: 20, 100, 1k and 5k labelled, the rest as minor ticks.
    QTest::newRow("log 100: thinned") << 100 << true << roundBins << QList<int>{13, 26, 36, 46, 60, 70, 80, 93}
                                      << QStringList{"20", "", "100", "", "", "1k", "", "5k"};
}

void TestViews::rulerTicks()
{
    QFETCH(int, width);
    QFETCH(bool, logarithmic);
    QFETCH(QList<int>, bins);
    QFETCH(QList<int>, xs);
    QFETCH(QStringList, labels);
    // The width estimator takes 6 px per character, the figure the rows' labels were chosen for.
    const auto ticks = RulerTicks::ticks(FrequencyAxis(512, width, logarithmic),
                                         [](const QString &text) { return 6 * int(text.size()); });
    QList<int> gotBins, gotXs;
    QStringList gotLabels;
    for (const RulerTick &t : ticks) {
        gotBins << t.bin;
        gotXs << t.x;
        gotLabels << t.label;
    }
    QCOMPARE(gotBins, bins);
    QCOMPARE(gotXs, xs);
    QCOMPARE(gotLabels, labels);
}

void TestViews::rulerLabelsNeverOverlap()
{
    // With the ruler's own font, at every width from 100 pixels up, on both axes.
    FrequencyRuler ruler(nullptr, 512);
    // The ruler's own font, so the widths measured are those it paints with.
    const QFontMetrics fm = ruler.fontMetrics();
    for (bool logarithmic : {false, true})
        for (int width = 100; width <= 2600; width += 3) {
            const auto ticks = RulerTicks::ticks(FrequencyAxis(512, width, logarithmic),
                                                 [&fm](const QString &text) { return fm.horizontalAdvance(text); });
            // Far to the left, so the first label passes the gap check.
            int previousRight = -1000;
            int labelled = 0;
            for (const RulerTick &t : ticks) {
                // Every tick, labelled or not, must lie inside the widget.
                QVERIFY(t.x >= 0 && t.x < width);
                if (t.label.isEmpty())
                    continue;
                ++labelled;
                const int w = fm.horizontalAdvance(t.label);
                const int left = RulerTicks::labelLeft(t.x, w, width);
                // Each label must start at least kLabelGap after the previous one ends, after
                // labelLeft has placed it.
                QVERIFY2(left >= previousRight + RulerTicks::kLabelGap,
                         qPrintable(QStringLiteral("%1 px, %2 axis, label %3").arg(width).arg(logarithmic).arg(t.label)));
                QVERIFY(left >= 0 && left + w <= width);
                previousRight = left + w;
            }
            // Even at 100 px at least one label is shown.
            QVERIFY(labelled >= 1);
        }
}

QTEST_MAIN(TestViews)
#include "tst_views.moc"
