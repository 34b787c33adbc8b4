// The global timers of the Globals tab: reading shows seconds rounded to a tenth and
// writes back only what the spin box changed to; writing sends 100 × tenths.
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include "cfgtestsupport.h"
#include "config/globaltimers.h"

using namespace CfgTest;

namespace {

// The two timers differ only in their widgets and requests.
struct Timer
{
    // Object names of the timer's spin box and its read button, looked up in the window with find.
    const char *spinBox;
    const char *button;
    // Control request numbers; the tests compare the logged requests against these.
    int getRequest;
    int setRequest;
    // Accessors of the virtual device's stored value; every call here passes 0 as the second
    // argument.
    quint16 (*deviceValue)(int);
    void (*setDeviceValue)(quint16, int);
};

// Index 0 is the device on-time timer and index 1 the stream on-time timer, matching the row names
// and the "which" column that addTimerRows writes.
const Timer kTimers[] = {
    {"doubleSpinBoxDeviceOnTime", "pushButtonGetDeviceOnTime", 13, 11, VirtualOrvel::deviceOnTime,
     VirtualOrvel::setDeviceOnTime},
    {"doubleSpinBoxStreamOnTime", "pushButtonGetStreamOnTime", 14, 12, VirtualOrvel::streamOnTime,
     VirtualOrvel::setStreamOnTime},
};

// Rows for each timer.
void addTimerRows(const char *name, const std::function<void(QTestData &)> &fill)
{
    // Each row starts with its timer index, so fill must append the remaining columns in the order
    // the _data function declared them.
    for (int which = 0; which < 2; ++which) {
        QTestData &row = QTest::addRow("%s %s", which == 0 ? "device" : "stream", name);
        row << which;
        fill(row);
    }
}

} // namespace

class TestTimers : public QObject
{
    Q_OBJECT

private slots:
    // A fresh window for every row, so spin box values from one row never reach the next.
    void init() { w = std::make_unique<Window>(); }
    void cleanup()
    {
        w.reset();
        // Faults added with addFault would otherwise stay active into the next row.
        VirtualOrvel::clearFaults();
    }

    void readShowsSecondsAndWritesBackOnlyAChange_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<double>("before");    // spin box before the read; < 0: unknown, never entered
        QTest::addColumn<int>("deviceMs");     // value the device reports
        QTest::addColumn<double>("shown");     // spin box after the read
        QTest::addColumn<int>("writtenBack");  // -1: nothing written back

        // A timer nobody read or entered takes what was read; nothing is written back.
        addTimerRows("2500 ms into unknown", [](QTestData &r) { r << -1.0 << 2500 << 2.5 << -1; });
        addTimerRows("2500 ms into 2.5", [](QTestData &r) { r << 2.5 << 2500 << 2.5 << -1; });
        // 2.55 has no exact binary value, so the tests do not assume whether its tenth is 2.5 or
        // 2.6; they expect whatever QString::number produces.
        const double rounded = QString::number(2.55, 'f', 1).toDouble(); // the toolkit's tenth of 2.55
        addTimerRows("2550 ms into unknown", [rounded](QTestData &r) { r << -1.0 << 2550 << rounded << -1; });
        addTimerRows("2550 ms into 1.0", [rounded](QTestData &r) {
            // The box changes from 1.0 to the rounded value, so that value is written back: 2.6
            // sends 26 × 100 = 2600, and 2.5 sends 2500.
            r << 1.0 << 2550 << rounded << qRound(rounded * 10) * 100;
        });
        // The box already holds the rounded value, so the read changes nothing and nothing is
        // sent.
        addTimerRows("2550 ms into its own tenth", [rounded](QTestData &r) { r << rounded << 2550 << rounded << -1; });
        // 2560 ms is 2.56 s, shown as 2.6; the box changed from 2.5, so 2600 is sent.
        addTimerRows("2560 ms into 2.5", [](QTestData &r) { r << 2.5 << 2560 << 2.6 << 2600; });
        // 25 s is shown as 20.0, so 20000 is written back, not the 25000 that was read.
        addTimerRows("25000 ms", [](QTestData &r) { r << 1.0 << 25000 << 20.0 << 20000; });
        // 65535 is the largest quint16; it also shows as 20.0, and the box already held 20.0, so
        // there is no write.
        addTimerRows("65535 ms into 20.0", [](QTestData &r) { r << 20.0 << 65535 << 20.0 << -1; });
        // Zero is a real change from 3.0, so 0 is written back rather than skipped.
        addTimerRows("0 ms into 3.0", [](QTestData &r) { r << 3.0 << 0 << 0.0 << 0; });
    }

    void readShowsSecondsAndWritesBackOnlyAChange()
    {
        QFETCH(int, which);
        QFETCH(double, before);
        QFETCH(int, deviceMs);
        QFETCH(double, shown);
        QFETCH(int, writtenBack);
        const Timer &t = kTimers[which];
        auto *box = w->find<QDoubleSpinBox>(t.spinBox);
        // A negative value leaves the box as the window built it.
        if (before >= 0)
            box->setValue(before);
        t.setDeviceValue(quint16(deviceMs), 0);
        // The log is cleared after setup, so only transfers caused by the click are counted.
        VirtualOrvel::clearLog();

        w->find<QPushButton>(t.button)->click();

        QCOMPARE(box->value(), shown);
        QVector<int> expected{t.getRequest};
        if (writtenBack >= 0)
            expected << t.setRequest;
        QVector<int> requests;
        // Requests 0xFE and 0xFF are left out of the comparison.
        for (const VirtualOrvel::Transfer &tr : VirtualOrvel::controlLog())
            if (tr.request != 0xFE && tr.request != 0xFF)
                requests << tr.request;
        QCOMPARE(requests, expected);
        // The device ends with the written-back value, or else keeps the value it reported.
        QCOMPARE(int(t.deviceValue(0)), writtenBack >= 0 ? writtenBack : deviceMs);
    }

    void failedReadChangesNothing_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("kind");
        addTimerRows("fails", [](QTestData &r) { r << int(VirtualOrvel::FaultKind::Fail); });
        addTimerRows("answers one byte", [](QTestData &r) { r << int(VirtualOrvel::FaultKind::Short); });
    }

    void failedReadChangesNothing()
    {
        QFETCH(int, which);
        QFETCH(int, kind);
        const Timer &t = kTimers[which];
        auto *box = w->find<QDoubleSpinBox>(t.spinBox);
        box->setValue(1.7);
        // The device is set after the box, because setting the box sends its own value. A later
        // write would then change 5000.
        t.setDeviceValue(5000, 0);
        VirtualOrvel::FaultRule rule;
        rule.request = t.getRequest;
        rule.kind = VirtualOrvel::FaultKind(kind);
        VirtualOrvel::addFault(rule);
        VirtualOrvel::clearLog();

        w->find<QPushButton>(t.button)->click();

        QCOMPARE(box->value(), 1.7);
        QCOMPARE(controlCount(t.setRequest), 0);
        QCOMPARE(int(t.deviceValue(0)), 5000);
    }

    // Every value the spin box can show is sent as exactly its tenths × 100.
    void everyShownValueIsSentAsTenths()
    {
        for (const Timer &t : kTimers) {
            auto *box = w->find<QDoubleSpinBox>(t.spinBox);
            // Each setValue sends at once, so the device value is checked right after every step.
            for (int tenths = 1; tenths <= GlobalTimers::MaxTenths; ++tenths) {
                box->setValue(tenths / 10.0);
                QCOMPARE(int(t.deviceValue(0)), tenths * 100);
            }
            // Zero is outside the loop, which starts at one tenth. 0.3 is also checked separately
            // because it has no exact binary value.
            box->setValue(0.3);
            QCOMPARE(int(t.deviceValue(0)), 300);
            box->setValue(0.0);
            QCOMPARE(int(t.deviceValue(0)), 0);
        }
    }

    void conversionHoldsToTheRange_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<int>("ms");
        QTest::newRow("0.3") << 0.3 << 300;
        // Rounds to the nearest tenth rather than truncating: 0.29999999 gives 3 tenths, which is
        // 300.
        QTest::newRow("just under a tenth") << 0.29999999 << 300;
        QTest::newRow("20.0") << 20.0 << 20000;
        // Out-of-range and NaN inputs are clamped: anything above 20 s gives 20000, and anything
        // below zero or NaN gives 0.
        QTest::newRow("above the range") << 99.0 << 20000;
        QTest::newRow("below the range") << -1.0 << 0;
        QTest::newRow("not a number") << qQNaN() << 0;
    }

    void conversionHoldsToTheRange()
    {
        QFETCH(double, seconds);
        QFETCH(int, ms);
        QCOMPARE(int(GlobalTimers::millisecondsFromSeconds(seconds)), ms);
    }

    void failedWriteIsSilent()
    {
        VirtualOrvel::FaultRule rule;
        // 11 is the device on-time set request, so the write fails with the rule's default kind.
        rule.request = 11;
        VirtualOrvel::addFault(rule);
        auto *box = w->find<QDoubleSpinBox>("doubleSpinBoxDeviceOnTime");
        box->setValue(4.0);
        QCOMPARE(box->value(), 4.0);
        QCOMPARE(int(VirtualOrvel::deviceOnTime()), 1000);
        QCOMPARE(w->dialogs.records().size(), 0);
    }

    void globalsTabReadsBothTimers()
    {
        VirtualOrvel::setDeviceOnTime(1200);
        VirtualOrvel::setStreamOnTime(300);
        // Selecting tab 4 reads both timers: 1200 ms shows as 1.2 and 300 ms as 0.3.
        w->find<QTabWidget>("tabWidget")->setCurrentIndex(4);
        QCOMPARE(w->find<QDoubleSpinBox>("doubleSpinBoxDeviceOnTime")->value(), 1.2);
        QCOMPARE(w->find<QDoubleSpinBox>("doubleSpinBoxStreamOnTime")->value(), 0.3);
        QVector<int> requests;
        for (const VirtualOrvel::Transfer &t : VirtualOrvel::controlLog())
            if (t.request != 0xFE && t.request != 0xFF)
                requests << t.request;
        // Both were unknown before: shown as read, nothing written back.
        QCOMPARE(requests, (QVector<int>{13, 14}));
    }

    void globalsTabWithoutDeviceLeavesBoxes()
    {
        auto *device = w->find<QDoubleSpinBox>("doubleSpinBoxDeviceOnTime");
        auto *stream = w->find<QDoubleSpinBox>("doubleSpinBoxStreamOnTime");
        device->setValue(3.3);
        stream->setValue(4.4);
        // The log is cleared after unplugging, so only transfers caused by the tab switch remain.
        VirtualOrvel::setPlugged(false);
        VirtualOrvel::clearLog();

        w->find<QTabWidget>("tabWidget")->setCurrentIndex(4);

        QCOMPARE(device->value(), 3.3);
        QCOMPARE(stream->value(), 4.4);
        // At most the failed reads; nothing is written.
        for (const VirtualOrvel::Transfer &t : VirtualOrvel::controlLog()) {
            // Any transfer logged here must be one of the two get requests, and it must have
            // failed with a negative result.
            QVERIFY(t.request == 13 || t.request == 14);
            QVERIFY(t.result < 0);
        }
        QCOMPARE(w->dialogs.records().size(), 0);
    }

private:
    // Created in init and destroyed in cleanup for every row.
    std::unique_ptr<Window> w;
};

QTEST_MAIN(TestTimers)
#include "tst_timers.moc"
