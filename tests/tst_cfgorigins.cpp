// Where each configuration and timer is kept: on the Orvel as last read or written, in a
// file as last loaded or saved; an undo puts records back but not those two facts.
#include <QTest>

#include "config/cfgorigins.h"
#include "config/cfgset.h"

namespace O = CfgOrigins;

class TestCfgOrigins : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        CfgSet::fillDefaults();
        O::startFromDefaults();
    }
    void orvelAndFileAreKeptApart();
    void untouchedDefaultsAreNotAskedFor();
    void undoLeavesWhatTheOrvelHolds();
    void timers_data();
    void timers();
};

void TestCfgOrigins::orvelAndFileAreKeptApart()
{
    O::readFromOrvel(1);
    O::readFromOrvel(4);
    QVERIFY(O::onOrvel(1) && !O::inFile(1));
    QVERIFY(O::notOnOrvel().isEmpty());

    // Edited, then saved to a single-configuration file: in the file, not on the Orvel.
    CfgSet::record(1).streams[0].thr = 77;
    QCOMPARE(O::notOnOrvel(), QList<int>({1}));
    O::savedToFile(1, QStringLiteral("one.cfg"));
    QVERIFY(O::inFile(1) && !O::onOrvel(1));
    QCOMPARE(O::fileOf(1), QStringLiteral("one.cfg"));
    QVERIFY(!O::edited(1));          // the baseline moved with the save ...
    QVERIFY(O::anyNotOnOrvel());     // ... what the Orvel holds did not
    QVERIFY(!O::inFile(4));          // the file holds only what was saved into it

    // Written and verified: on the Orvel and still in the file.
    O::writtenToOrvel(1);
    QVERIFY(O::onOrvel(1) && O::inFile(1));
    // Edited back to what the Orvel held before the write: neither.
    CfgSet::record(1).streams[0].thr = 78;
    QVERIFY(!O::onOrvel(1) && !O::inFile(1));
    QCOMPARE(O::numberRanges(O::notOnOrvel()), QStringLiteral("2"));
}

void TestCfgOrigins::untouchedDefaultsAreNotAskedFor()
{
    QVERIFY(O::notOnOrvel().isEmpty());
    QVERIFY(!O::anyNotOnOrvel());
    const auto old = CfgSet::record(2).patch[5];
    CfgSet::record(2).patch[5] = old + 1;
    CfgSet::record(3).patch[5] = 3;
    CfgSet::record(4).patch[5] = 3;
    QCOMPARE(O::numberRanges(O::notOnOrvel()), QStringLiteral("3-5"));
    // A file with defaults in it still leaves nothing of the user's off the Orvel.
    CfgSet::record(2).patch[5] = old;
    O::savedToFile(2, QStringLiteral("d.cfg"));
    QCOMPARE(O::notOnOrvel(), QList<int>({3, 4}));
}

void TestCfgOrigins::undoLeavesWhatTheOrvelHolds()
{
    O::readFromOrvel(0);
    const O::Snapshot before = O::snapshot();
    const QByteArray read = CfgSet::recordImage(0);
    CfgSet::record(0).streams[1].mul = 99;
    O::writtenToOrvel(0);
    QVERIFY(O::onOrvel(0));
    // Undo of the edit: the records and their baselines go back, the Orvel keeps 99.
    QVERIFY(CfgSet::setRecordImage(0, read));
    O::restore(before);
    QVERIFY(!O::onOrvel(0));
    QCOMPARE(O::notOnOrvel(), QList<int>({0}));
}

void TestCfgOrigins::timers_data()
{
    QTest::addColumn<double>("orvel"); // < 0: never met the Orvel
    QTest::addColumn<double>("file");  // < 0: in no file
    QTest::addColumn<double>("shown");
    QTest::addColumn<bool>("onOrvel");
    QTest::addColumn<bool>("inFile");
    QTest::newRow("start, nothing known") << -1.0 << -1.0 << 0.0 << true << false;
    QTest::newRow("typed, never sent") << -1.0 << -1.0 << 2.5 << false << false;
    QTest::newRow("read and shown") << 4.0 << -1.0 << 4.0 << true << false;
    QTest::newRow("read, then changed") << 4.0 << -1.0 << 4.1 << false << false;
    QTest::newRow("loaded, not sent") << 4.0 << 7.5 << 7.5 << false << true;
    QTest::newRow("same in both") << 7.5 << 7.5 << 7.5 << true << true;
    QTest::newRow("tenths compare") << 1.04 << -1.0 << 0.96 << true << false;
}

void TestCfgOrigins::timers()
{
    QFETCH(double, orvel);
    QFETCH(double, file);
    QFETCH(double, shown);
    if (orvel >= 0)
        O::timerMetOrvel(O::StreamOnTime, orvel);
    if (file >= 0)
        O::timerMetFile(O::StreamOnTime, file);
    O::setTimerShown(O::StreamOnTime, shown);
    QFETCH(bool, onOrvel);
    QFETCH(bool, inFile);
    QCOMPARE(O::timerOnOrvel(O::StreamOnTime), onOrvel);
    QCOMPARE(O::timerInFile(O::StreamOnTime), inFile);
    QCOMPARE(O::anyNotOnOrvel(), !onOrvel);
    QVERIFY(O::timerOnOrvel(O::DeviceOnTime));
}

QTEST_GUILESS_MAIN(TestCfgOrigins)
#include "tst_cfgorigins.moc"
