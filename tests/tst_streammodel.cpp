// The stream model the virtual Orvel and the preview share: each rule on one stream,
// the integration over frames, and the patch.

#include <QTest>

#include <cstring>

#include "config/streammodel.h"

namespace {

// Qt Test suite for StreamModel. Under a CfgRecord, StreamModel turns spectrum frames of kBins
// 16-bit bins into one DMX level per stream and routes streams and DMX inputs through the patch.
// Tests start from a default record, edit stream 1 or some patch entries, and feed synthetic
// spectra: flat fills every bin and spike sets one bin. Each table row pins down one rule and is
// checked twice: through step on bin values, and through stepFrame on the same frame as
// little-endian byte pairs. Level state that survives setRecord and is cleared by reset is tested
// on its own.
CfgRecord defaultRecord()
{
    CfgRecord r;
    // Zeroed first so that any field or padding that fillDefaults leaves alone is zero.
    std::memset(static_cast<void *>(&r), 0, sizeof r);
    CfgSet::fillDefaults(r);
    return r;
}

struct Spectrum
{
    // Zero-initialised, so a spike has every other bin at 0.
    quint16 bins[StreamModel::kBins] = {};
};

Spectrum flat(quint16 value)
{
    Spectrum s;
    for (quint16 &b : s.bins)
        b = value;
    return s;
}

// No bounds check: bin must lie in 0 to kBins − 1.
Spectrum spike(int bin, quint16 value)
{
    Spectrum s;
    s.bins[bin] = value;
    return s;
}

} // namespace

// Registered so Spectrum can serve as a QTest data column.
Q_DECLARE_METATYPE(Spectrum)

class TestStreamModel : public QObject
{
    Q_OBJECT

private slots:
    void streamRules_data();
    void streamRules();
    void levelsKeptAcrossSetRecordUntilReset();
    void patchRoutesStreamsInputsAndNothing();
};

void TestStreamModel::streamRules_data()
{
    QTest::addColumn<quint16>("mode");
    QTest::addColumn<quint16>("multiplier");
    QTest::addColumn<quint16>("left");
    QTest::addColumn<quint16>("right");
    QTest::addColumn<quint16>("threshold");
    QTest::addColumn<quint16>("integration");
    QTest::addColumn<quint8>("low");
    QTest::addColumn<quint8>("high");
    QTest::addColumn<quint8>("characteristic");
    QTest::addColumn<Spectrum>("spectrum");
    QTest::addColumn<int>("frames");
    QTest::addColumn<bool>("above");
    QTest::addColumn<QList<int>>("dmx"); // after each frame

    // Stream 1 over bins 1..32 unless a row says otherwise.
    QTest::newRow("max mode takes the loudest bin, held at full")
        << quint16(0) << quint16(20) << quint16(1) << quint16(32) << quint16(64) << quint16(0) << quint8(0)
        << quint8(255) << quint8(0) << spike(10, 200) << 1 << true << QList<int>{255};
    // Same input as the row above, but the mean is 200 / 32 = 6.25, below the threshold of 64, so
    // the stream stays silent and is not above.
    QTest::newRow("average mode spreads one bin over the band")
        << quint16(1) << quint16(20) << quint16(1) << quint16(32) << quint16(64) << quint16(0) << quint8(0)
        << quint8(255) << quint8(0) << spike(10, 200) << 1 << false << QList<int>{0};
    QTest::newRow("a mode other than 0 averages")
        << quint16(5) << quint16(20) << quint16(1) << quint16(32) << quint16(0) << quint16(0) << quint8(0)
        << quint8(255) << quint8(0) << spike(10, 256) << 1 << true << QList<int>{15}; // mean 8: 8 × 2 / 256
    // Every bin exactly at 64 is not above: the stream counts as above only when strictly over the
    // threshold.
    QTest::newRow("at the threshold is silent")
        << quint16(0) << quint16(20) << quint16(1) << quint16(32) << quint16(64) << quint16(0) << quint8(0)
        << quint8(255) << quint8(0) << flat(64) << 1 << false << QList<int>{0};
    QTest::newRow("drive is over-threshold times multiplier over 256")
        << quint16(0) << quint16(20) << quint16(1) << quint16(32) << quint16(64) << quint16(0) << quint8(0)
        << quint8(255) << quint8(0) << flat(128) << 1 << true << QList<int>{127};
    // The flag above still reports true because it depends on the threshold only. A multiplier of
    // 0 keeps the output at 0.
    QTest::newRow("multiplier 0 never drives")
        << quint16(0) << quint16(0) << quint16(1) << quint16(32) << quint16(0) << quint16(0) << quint8(0)
        << quint8(255) << quint8(0) << flat(300) << 1 << true << QList<int>{0};
    // Same drive as the row above, which gives 127. The expected 63 equals 127² / 255 rounded
    // down.
    QTest::newRow("characteristic x^2")
        << quint16(0) << quint16(20) << quint16(1) << quint16(32) << quint16(64) << quint16(0) << quint8(0)
        << quint8(255) << quint8(1) << flat(128) << 1 << true << QList<int>{63};
    // 9 is binary 1001. Its low three bits give 1, the same curve as the row above, hence 63
    // again.
    QTest::newRow("characteristic takes its low three bits")
        << quint16(0) << quint16(20) << quint16(1) << quint16(32) << quint16(64) << quint16(0) << quint8(0)
        << quint8(255) << quint8(9) << flat(128) << 1 << true << QList<int>{63};
    // Each frame closes half the gap to 255: 0 → 127, then 127 + 64 = 191, then 191 + 32 = 223.
    QTest::newRow("integration 32 goes half the way each frame")
        << quint16(0) << quint16(20) << quint16(1) << quint16(32) << quint16(0) << quint16(32) << quint8(0)
        << quint8(255) << quint8(0) << flat(255) << 3 << true << QList<int>{127, 191, 223};
    // The drive that gives 127 of 255 here maps into 100..200 as 100 + 100 / 2 = 150.
    QTest::newRow("between min and max")
        << quint16(0) << quint16(20) << quint16(1) << quint16(32) << quint16(64) << quint16(0) << quint8(100)
        << quint8(200) << quint8(0) << flat(128) << 1 << true << QList<int>{150};
    // With min 200 and max 100, a full drive lands on 100, so the range runs downward.
    QTest::newRow("max below min inverts")
        << quint16(0) << quint16(20) << quint16(1) << quint16(32) << quint16(0) << quint16(0) << quint8(200)
        << quint8(100) << quint8(0) << flat(255) << 1 << true << QList<int>{100};
    // Edges 600 and 500 become the band 500..600 and are capped at 511, so the spike in bin 511 is
    // inside the band.
    QTest::newRow("edges swapped and held to 511")
        << quint16(0) << quint16(20) << quint16(600) << quint16(500) << quint16(64) << quint16(0) << quint8(0)
        << quint8(255) << quint8(0) << spike(511, 200) << 1 << true << QList<int>{255};
    // With threshold 0 the only non-zero bin, 33, lies just past the band's right edge of 32, so
    // nothing counts.
    QTest::newRow("a bin outside the band does not count")
        << quint16(0) << quint16(20) << quint16(1) << quint16(32) << quint16(0) << quint16(0) << quint8(0)
        << quint8(255) << quint8(0) << spike(33, 300) << 1 << false << QList<int>{0};
}

void TestStreamModel::streamRules()
{
    QFETCH(quint16, mode);
    QFETCH(quint16, multiplier);
    QFETCH(quint16, left);
    QFETCH(quint16, right);
    QFETCH(quint16, threshold);
    QFETCH(quint16, integration);
    QFETCH(quint8, low);
    QFETCH(quint8, high);
    QFETCH(quint8, characteristic);
    QFETCH(Spectrum, spectrum);
    QFETCH(int, frames);
    QFETCH(bool, above);
    QFETCH(QList<int>, dmx);

    CfgRecord r = defaultRecord();
    StreamRecord &s = r.streams[0];
    s.avg = mode;
    s.mul = multiplier;
    s.f_left = left;
    s.f_right = right;
    s.thr = threshold;
    s.integration = integration;
    s.min = low;
    s.max = high;
    s.characteristic = characteristic;
    StreamModel model(r);
    QList<int> got;
    StreamModel::Step step;
    for (int i = 0; i < frames; ++i) {
        // Frames are stepped in turn on one model. Only the last step's above flag is checked.
        step = model.step(spectrum.bins);
        got << step.dmx[0];
    }
    QCOMPARE(got, dmx);
    QCOMPARE(step.above[0], above);

    // The same frame as the device's little-endian bytes gives the same.
    StreamModel fromBytes(r);
    // Each bin goes in as two bytes, low byte first.
    unsigned char frame[2 * StreamModel::kBins];
    for (int b = 0; b < StreamModel::kBins; ++b) {
        frame[2 * b] = quint8(spectrum.bins[b]);
        frame[2 * b + 1] = quint8(spectrum.bins[b] >> 8);
    }
    // A fresh model sees a single frame, so it is compared with the value expected after the first
    // frame.
    QCOMPARE(int(fromBytes.stepFrame(frame).dmx[0]), dmx.first());
}

void TestStreamModel::levelsKeptAcrossSetRecordUntilReset()
{
    CfgRecord r = defaultRecord();
    r.streams[0].thr = 0;
    r.streams[0].integration = 32;
    StreamModel model(r);
    const Spectrum loud = flat(255);
    // One loud frame with integration 32 moves the level halfway: 0.5.
    model.step(loud.bins);
    QCOMPARE(model.level(0), 0.5);
    r.streams[0].max = 100; // an edit while the preview plays
    // The new record keeps the level already reached, so the next frame goes from 0.5 to 0.75 and
    // is scaled into max 100, giving 75.
    model.setRecord(r);
    QCOMPARE(model.level(0), 0.5);
    QCOMPARE(int(model.step(loud.bins).dmx[0]), 75); // 0.75 of 100
    // reset clears the level, so one frame again reaches 0.5, which gives 50 of max 100.
    model.reset();
    QCOMPARE(model.level(0), 0.0);
    QCOMPARE(int(model.step(loud.bins).dmx[0]), 50);
}

void TestStreamModel::patchRoutesStreamsInputsAndNothing()
{
    CfgRecord r = defaultRecord();
    // Values 0 to 7 select a stream, 8 to 519 select DMX input value − 8, and 520 or more select
    // nothing and give 0.
    r.patch[0] = 0;   // stream 1
    r.patch[1] = 7;   // stream 8
    r.patch[2] = 8;   // DMX input 1
    r.patch[3] = 519; // DMX input 512
    r.patch[4] = 520; // no source
    r.patch[5] = 0xFFFF;
    const StreamModel model(r);
    const quint8 streams[8] = {11, 12, 13, 14, 15, 16, 17, 18};
    quint8 in[512];
    for (int k = 0; k < 512; ++k)
        in[k] = quint8(k * 3);
    quint8 out[512];
    model.patch(streams, in, out);
    // Entries 2, 4 and 5 give 0: entry 2 takes input 1, which carries 0 × 3, and the other two
    // select no source.
    QCOMPARE(QList<int>({out[0], out[1], out[2], out[3], out[4], out[5]}), QList<int>({11, 18, 0, quint8(511 * 3), 0, 0}));
    QCOMPARE(int(out[511]), int(quint8(511 * 3))); // the default: its own input
    // With no input array, every entry routed to an input gives 0, while streams still pass.
    model.patch(streams, nullptr, out);            // a preview: no DMX input
    QCOMPARE(QList<int>({out[0], out[2], out[3], out[511]}), QList<int>({11, 0, 0, 0}));
}

QTEST_GUILESS_MAIN(TestStreamModel)
#include "tst_streammodel.moc"
