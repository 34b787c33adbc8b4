// Where each configuration and timer is kept: on the Orvel as last read or written, in a
// file as last loaded or saved; an undo puts records back but not those two facts.
#include <QTest>

#include <memory>

#include "config/cfgdocument.h"

using O = CfgOrigins;

class TestCfgOrigins : public QObject
{
    Q_OBJECT

private slots:
    void init() { doc = std::make_unique<CfgDocument>(); }
    void orvelAndFileAreKeptApart();
    void untouchedDefaultsAreNotAskedFor();
    void undoLeavesWhatTheOrvelHolds();
    void timers_data();
    void timers();
    void orvelStatesAreRemembered();

private:
    // The origins of a fresh document, and a stream field of it changed as an edit does.
    CfgOrigins &origins() { return doc->origins(); }
    std::unique_ptr<CfgDocument> doc;
};

void TestCfgOrigins::orvelAndFileAreKeptApart()
{
    origins().readFromOrvel(1);
    origins().readFromOrvel(4);
    QVERIFY(origins().onOrvel(1) && !origins().inFile(1));
    QVERIFY(origins().notOnOrvel().isEmpty());

    // Edited, then saved to a single-configuration file: in the file, not on the Orvel.
    doc->setField(1, 0, StreamRecord::Threshold, 77);
    QCOMPARE(origins().notOnOrvel(), QList<int>({1}));
    origins().savedToFile(1, QStringLiteral("one.cfg"));
    QVERIFY(origins().inFile(1) && !origins().onOrvel(1));
    QCOMPARE(origins().fileOf(1), QStringLiteral("one.cfg"));
    QVERIFY(!origins().edited(1));          // the baseline moved with the save ...
    QVERIFY(origins().anyNotOnOrvel());     // ... what the Orvel holds did not
    QVERIFY(!origins().inFile(4));          // the file holds only what was saved into it

    // Written and verified: on the Orvel and still in the file.
    origins().writtenToOrvel(1);
    QVERIFY(origins().onOrvel(1) && origins().inFile(1));
    // Edited back to what the Orvel held before the write: neither.
    doc->setField(1, 0, StreamRecord::Threshold, 78);
    QVERIFY(!origins().onOrvel(1) && !origins().inFile(1));
    QCOMPARE(O::numberRanges(origins().notOnOrvel()), QStringLiteral("2"));
}

void TestCfgOrigins::untouchedDefaultsAreNotAskedFor()
{
    QVERIFY(origins().notOnOrvel().isEmpty());
    QVERIFY(!origins().anyNotOnOrvel());
    const quint16 old = doc->record(2).patch[5];
    doc->setPatch(2, 5, quint16(old + 1));
    doc->setPatch(3, 5, quint16(3));
    doc->setPatch(4, 5, quint16(3));
    QCOMPARE(O::numberRanges(origins().notOnOrvel()), QStringLiteral("3-5"));
    // A file with defaults in it still leaves nothing of the user's off the Orvel.
    doc->setPatch(2, 5, quint16(old));
    origins().savedToFile(2, QStringLiteral("d.cfg"));
    QCOMPARE(origins().notOnOrvel(), QList<int>({3, 4}));
}

void TestCfgOrigins::undoLeavesWhatTheOrvelHolds()
{
    origins().readFromOrvel(0);
    const O::Snapshot before = origins().snapshot();
    const QByteArray read = doc->recordImage(0);
    doc->setField(0, 1, StreamRecord::Multiplier, 99);
    origins().writtenToOrvel(0);
    QVERIFY(origins().onOrvel(0));
    // Undo of the edit: the records and their baselines go back, the Orvel keeps 99.
    QVERIFY(doc->setRecordImage(0, read));
    origins().restore(before);
    QVERIFY(!origins().onOrvel(0));
    QCOMPARE(origins().notOnOrvel(), QList<int>({0}));
}

void TestCfgOrigins::timers_data()
{
    QTest::addColumn<double>("orvel"); // < 0: never met the Orvel
    QTest::addColumn<double>("file");  // < 0: in no file
    QTest::addColumn<double>("shown"); // < 0: never read, loaded or entered
    QTest::addColumn<bool>("onOrvel");
    QTest::addColumn<bool>("inFile");
    QTest::newRow("start, nothing known") << -1.0 << -1.0 << -1.0 << true << false;
    QTest::newRow("placeholder 0.0 entered") << -1.0 << -1.0 << 0.0 << false << false;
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
        origins().timerMetOrvel(O::StreamOnTime, orvel);
    if (file >= 0)
        origins().timerMetFile(O::StreamOnTime, file);
    if (shown >= 0)
        origins().setTimerShown(O::StreamOnTime, shown);
    QCOMPARE(origins().timerKnown(O::StreamOnTime), shown >= 0);
    QFETCH(bool, onOrvel);
    QFETCH(bool, inFile);
    QCOMPARE(origins().timerOnOrvel(O::StreamOnTime), onOrvel);
    QCOMPARE(origins().timerInFile(O::StreamOnTime), inFile);
    QCOMPARE(origins().anyNotOnOrvel(), !onOrvel);
    QVERIFY(origins().timerOnOrvel(O::DeviceOnTime));
}

// Same, differs, not known and not taken up, each kept through the steps that leave it.
void TestCfgOrigins::orvelStatesAreRemembered()
{
    using S = O::OnOrvel;
    origins().loadedFromFile(0, QStringLiteral("show.cfg731"));
    origins().readFromOrvel(1);
    origins().readFromOrvel(2);
    doc->setField(2, 0, StreamRecord::Threshold, 90);
    QCOMPARE(origins().orvelState(0), S::NotKnown); // loaded, never read in this run
    QCOMPARE(origins().orvelState(1), S::Same);
    QCOMPARE(origins().orvelState(2), S::Differs);
    QCOMPARE(origins().inOrvelState(S::NotKnown), QList<int>({0})); // untouched defaults are left out

    // Written and verified, UpdateConfig failed: stored, not taken up, and to be sent again.
    origins().writtenToOrvel(2);
    origins().writeTakenUp({2}, false);
    QCOMPARE(origins().orvelState(2), S::NotTakenUp);
    QVERIFY(origins().onOrvel(2));
    QVERIFY(origins().anyNotOnOrvel());
    QCOMPARE(origins().toSend(), QList<int>({0, 2}));
    // Another write that is taken up ends it for every configuration.
    origins().writtenToOrvel(0);
    origins().writeTakenUp({0}, true);
    QCOMPARE(origins().orvelState(0), S::Same);
    QCOMPARE(origins().orvelState(2), S::Same);
    QVERIFY(origins().toSend().isEmpty());
    QVERIFY(!origins().anyNotOnOrvel());

    // Timers: unknown until read, loaded or entered; a known one the Orvel never met is not known there.
    QVERIFY(!origins().timerKnown(O::DeviceOnTime));
    QCOMPARE(origins().timerOrvelState(O::DeviceOnTime), S::NotKnown);
    QVERIFY(origins().timerOnOrvel(O::DeviceOnTime));
    origins().setTimerShown(O::DeviceOnTime, 2.0);
    QVERIFY(!origins().timerOnOrvel(O::DeviceOnTime));
    origins().timerMetOrvel(O::DeviceOnTime, 2.0);
    QCOMPARE(origins().timerOrvelState(O::DeviceOnTime), S::Same);
    origins().setTimerShown(O::DeviceOnTime, 2.1);
    QCOMPARE(origins().timerOrvelState(O::DeviceOnTime), S::Differs);
    origins().forgetTimer(O::DeviceOnTime);
    QVERIFY(!origins().timerKnown(O::DeviceOnTime));
    QVERIFY(origins().timerOnOrvel(O::DeviceOnTime));
}

QTEST_GUILESS_MAIN(TestCfgOrigins)
#include "tst_cfgorigins.moc"
