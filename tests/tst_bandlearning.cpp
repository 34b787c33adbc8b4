// Learning a band from recent spectrum frames: the peak nearest the bin pointed at, edges
// where the time-averaged level falls to half its height above the floor or turns up
// towards another peak, the threshold halfway between the band's
// average and its peak level, and what is refused.
#include <QtTest>

#include "config/bandlearning.h"

namespace {

using Frames = QList<QVector<quint16>>;
using Status = BandLearning::Proposal::Status;

// A 512-bin frame, zero but for the given bins.
QVector<quint16> frame(std::initializer_list<std::pair<int, quint16>> bins)
{
    QVector<quint16> f(512, 0);
    for (const auto &[bin, level] : bins)
        f[bin] = level;
    return f;
}

} // namespace

class TestBandLearning : public QObject
{
    Q_OBJECT

private slots:
    void proposal_data();
    void proposal();
};

void TestBandLearning::proposal_data()
{
    QTest::addColumn<Frames>("frames");
    QTest::addColumn<int>("bin");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("threshold");

    const QVector<quint16> kick = frame({{10, 40}, {11, 80}, {12, 100}, {13, 80}, {14, 40}});
    // Half of 100 is 50: bins 11-13 hold it; (86.67 + 100) / 2 rounds to 93.
    QTest::newRow("on the peak") << Frames{kick, kick} << 12 << int(Status::Ok) << 11 << 14 << 93;
    QTest::newRow("on its slope, climbs to it") << Frames{kick} << 9 << int(Status::Ok) << 11 << 14 << 93;
    // Averaged over time: 60 at bin 20, 30 beside it; the peak level is the 120 one frame had.
    QTest::newRow("averaged over the frames")
        << Frames{frame({{19, 60}, {20, 120}, {21, 60}}), frame({})} << 20 << int(Status::Ok) << 19 << 22 << 80;
    QTest::newRow("threshold held to 128") << Frames{frame({{30, 250}})} << 30 << int(Status::Ok) << 30 << 31 << 128;
    QTest::newRow("the top bin: the right edge stops at 511")
        << Frames{frame({{510, 60}, {511, 100}})} << 510 << int(Status::Ok) << 510 << 511 << 90;
    QTest::newRow("bin 0 is no band's bin") << Frames{frame({{0, 200}, {1, 100}, {2, 40}})} << 0 << int(Status::Ok)
                                            << 1 << 2 << 100;
    // Music: every bin sounds, louder towards the bass (100 at bin 0 down to 30 at bin
    // 511; about 65 around 4 kHz), with a peak of 100 at 4.1 kHz (bin 262). Half the
    // peak's own level lies under the whole bass side; half its height above the floor
    // (the median, 66) is 83, which bins 261-263 hold. (85 + 100 + 85) / 3 and 100 give
    // the threshold 95.
    QVector<quint16> music(512);
    for (int b = 0; b < 512; ++b)
        music[b] = quint16(100 - (70 * b) / 511);
    for (const auto &[b, level] : {std::pair{260, 65}, {261, 85}, {262, 100}, {263, 85}, {264, 65}})
        music[b] = quint16(level);
    QTest::newRow("a peak over music: its own width, not the bass") << Frames{music} << 262 << int(Status::Ok) << 261
                                                                    << 264 << 95;
    // Two peaks with a shallow valley between them, above half of either: the band ends
    // in the valley (bins 40-43); (60 + 100 + 70 + 65) / 4 and 100 give 87.
    const QVector<quint16> twin = frame({{40, 60}, {41, 100}, {42, 70}, {43, 65}, {44, 90}, {45, 95}, {46, 40}});
    QTest::newRow("two peaks: the edge stops in the valley") << Frames{twin} << 41 << int(Status::Ok) << 40 << 44 << 87;
    QTest::newRow("silence") << Frames{frame({}), frame({})} << 100 << int(Status::Silence) << 0 << 0 << 0;
    QTest::newRow("no frames") << Frames{} << 100 << int(Status::NoFrames) << 0 << 0 << 0;
}

void TestBandLearning::proposal()
{
    QFETCH(Frames, frames);
    QFETCH(int, bin);
    QFETCH(int, status);
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(int, threshold);
    const BandLearning::Proposal p = BandLearning::propose(frames, bin);
    QCOMPARE(int(p.status), status);
    QCOMPARE(p.ok(), status == int(Status::Ok));
    if (!p.ok()) {
        QVERIFY(!p.detail.isEmpty());
        return;
    }
    QCOMPARE(p.left, left);
    QCOMPARE(p.right, right);
    QCOMPARE(p.threshold, threshold);
}

QTEST_GUILESS_MAIN(TestBandLearning)
#include "tst_bandlearning.moc"
