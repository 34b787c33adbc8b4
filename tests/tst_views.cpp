// Painting of the spectrum and DMX level views, checked on the pixels of a rendered image.
#include <QImage>
#include <QtTest>

#include <cmath>
#include <vector>

#include "views/renderdmxwidget.h"
#include "views/renderwidget.h"
#include "views/streamcolors.h"

namespace {

const QRgb kGrey = qRgb(128, 128, 128);

template <class View>
QImage renderAt(View &view, int w, int h)
{
    view.resize(w, h);
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::black);
    view.render(&img);
    return img;
}

QRgb background(const QWidget &w) { return w.palette().color(QPalette::Base).rgb(); }
QRgb stream(int j) { return StreamColors::color(j).rgb(); }

// An antialiased 1-pixel line on integer coordinates covers the pixel at half strength:
// the line's colour blended half-and-half with what lies below it.
bool isHalfTint(QRgb px, QRgb colour, QRgb below)
{
    auto near = [](int got, int a, int b) { return std::abs(got - (a + b) / 2) <= 2; };
    return near(qRed(px), qRed(colour), qRed(below)) && near(qGreen(px), qGreen(colour), qGreen(below))
        && near(qBlue(px), qBlue(colour), qBlue(below));
}

QString hex(QRgb c) { return QString::asprintf("#%06x", c & 0xFFFFFF); }

// Markers as setMarkers takes them: from, to, level per stream; unnamed streams colour nothing.
std::vector<int> markers(std::initializer_list<std::array<int, 3>> streams)
{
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
    auto barColour = [&](int bin) { return img.pixel(4 * bin, 250); };

    QCOMPARE(hex(barColour(5)), hex(kGrey));
    QCOMPARE(hex(barColour(15)), hex(stream(0)));
    QCOMPARE(hex(barColour(25)), hex(stream(1))); // both ranges: the higher stream ends on top
    QCOMPARE(hex(barColour(35)), hex(stream(1)));
    QCOMPARE(hex(barColour(47)), hex(kGrey));
    QCOMPARE(hex(barColour(60)), hex(kGrey));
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
    QCOMPARE(view.backgroundRole(), QPalette::Base);
    QVERIFY(view.autoFillBackground());
    QCOMPARE(dmx.backgroundRole(), QPalette::Base);
    QVERIFY(dmx.autoFillBackground());
}

void TestViews::dmxLineHeights_data()
{
    QTest::addColumn<int>("level");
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
    for (int i = 0; i < 512; i += 2)
        levels[i] = 255;
    RenderDMXWidget view(nullptr, levels.data(), 512, 255);
    const QImage img = renderAt(view, 1400, 50);
    const QRgb bg = background(view);
    double x = 0.0;
    for (int i = 0; i < 512; ++i) {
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

QTEST_MAIN(TestViews)
#include "tst_views.moc"
