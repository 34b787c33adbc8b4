// The live data poller: polling follows the tabs, the views repaint with the frames it
// publishes, it survives an unplugged device and ends cleanly with its window.
#include <QProgressBar>
#include <QTabWidget>
#include <QtTest>

#include <cstring>

#include "app/zerno_bootloader.h"
#include "device/liveframes.h"
#include "device/mythread.h"
#include "device/usbtalix.h"
#include "helpers/paintcounter.h"
#include "helpers/testdir.h"
#include "helpers/windowfixture.h"
#include "virtual/virtualorvel.h"
#include "views/renderdmxwidget.h"
#include "views/renderwidget.h"

namespace {

enum Tab { Settings = 0, DmxInOut = 1, Streams = 2, Patching = 3, Globals = 4 };

// A unit's published frames, copied under their lock as a view copies them.
QByteArray frameNow(const LiveFrames *frames, const void *frame, int bytes)
{
    QByteArray copy(bytes, 0);
    frames->copyFrame(frame, copy.data(), std::size_t(bytes));
    return copy;
}
QByteArray dmxInNow(const LiveFrames *f) { return frameNow(f, f->dmxIn(), LiveFrames::kDmxBytes); }
QByteArray dmxOutNow(const LiveFrames *f) { return frameNow(f, f->dmxOut(), LiveFrames::kDmxBytes); }
QByteArray spectrumNow(const LiveFrames *f) { return frameNow(f, f->spectrum(), LiveFrames::kSpectrumBytes); }
int bulkReads() { return VirtualOrvel::count(VirtualOrvel::Event::Bulk); }

using TestUi::PaintCounter;

// Collects the debug lines the program writes.
QStringList debugLines;
QtMessageHandler previousHandler = nullptr;
void collectMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtDebugMsg) {
        debugLines << message;
        return;
    }
    previousHandler(type, context, message);
}

// The window fixture shown, with its tabs and its poller.
struct WindowFixture : TestUi::WindowFixture
{
    WindowFixture()
    {
        QVERIFY(show());
        tabs = find<QTabWidget>("tabWidget");
        poller = window->findChild<MyThread *>();
        QVERIFY(tabs && poller);
        frames = poller->frames();
    }

    QTabWidget *tabs = nullptr;
    MyThread *poller = nullptr;
    const LiveFrames *frames = nullptr;
};

bool waitUntilQuiet() { return TestUi::waitUntilQuiet(); }

} // namespace

class TestPoller : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pollingFollowsTheTabs_data();
    void pollingFollowsTheTabs();
    void liveTabRepaintsViewsWithMovingFrames();
    void unplugKeepsLastFramesAndReplugResumes();
    void bulkTimeOutStillDeliversItsBytes();
    void closeWhileStreamsPollsEndsThreadAndDeletesDeviceOnce();
    void stopThenStartNeverRunsTwoLoops();
    void endRequestsStopTheLoopCooperatively();
    void extFlashProgressCutOnDmxTabRestoredOnSettings();
};

void TestPoller::initTestCase()
{
    previousHandler = qInstallMessageHandler(collectMessages);
}

void TestPoller::cleanupTestCase()
{
    qInstallMessageHandler(previousHandler);
}

void TestPoller::pollingFollowsTheTabs_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("polls");
    QTest::newRow("Settings") << int(Settings) << false;
    QTest::newRow("DMX In/Out") << int(DmxInOut) << true;
    QTest::newRow("Streams") << int(Streams) << true;
    QTest::newRow("Patching") << int(Patching) << false;
    QTest::newRow("Globals") << int(Globals) << false;
}

void TestPoller::pollingFollowsTheTabs()
{
    QFETCH(int, tab);
    QFETCH(bool, polls);
    WindowFixture f;
    QVERIFY(!f.poller->isWorking());

    // From a polling tab to the tab under test, and from a quiet tab to it.
    for (int from : {int(DmxInOut), int(Settings)}) {
        f.tabs->setCurrentIndex(from);
        f.tabs->setCurrentIndex(tab);
        QCOMPARE(f.poller->isWorking(), polls);
        if (polls) {
            const int before = bulkReads();
            QTRY_VERIFY(bulkReads() > before + 3);
        } else {
            QVERIFY(waitUntilQuiet());
            const int before = bulkReads();
            QTest::qWait(150);
            QCOMPARE(bulkReads(), before);
        }
    }
}

void TestPoller::liveTabRepaintsViewsWithMovingFrames()
{
    WindowFixture f;
    PaintCounter dmxPaints;
    for (RenderDMXWidget *view : f.window->findChildren<RenderDMXWidget *>())
        dmxPaints.watch(view);
    QCOMPARE(f.window->findChildren<RenderDMXWidget *>().size(), 2);

    f.tabs->setCurrentIndex(DmxInOut);
    const QByteArray firstIn = dmxInNow(f.frames);
    const QByteArray firstSpectrum = spectrumNow(f.frames);
    QTRY_VERIFY(dmxInNow(f.frames) != firstIn);
    QTRY_VERIFY(spectrumNow(f.frames) != firstSpectrum);
    // What the poller published is what the device sent (the frames of a frozen clock).
    VirtualOrvel::freezeLiveClock(1234);
    QTRY_COMPARE(dmxInNow(f.frames), VirtualOrvel::dmxInFrame());
    QCOMPARE(dmxOutNow(f.frames), VirtualOrvel::dmxOutFrame());
    QCOMPARE(spectrumNow(f.frames), VirtualOrvel::spectrumFrame()); // little-endian bins on this host
    VirtualOrvel::freezeLiveClock(-1);

    const int paintsBefore = dmxPaints.paints;
    QTRY_VERIFY(dmxPaints.paints > paintsBefore + 10);

    // On the Settings tab the frames stand still and nothing repaints the views.
    f.tabs->setCurrentIndex(Settings);
    QVERIFY(waitUntilQuiet());
    const QByteArray stopped = dmxInNow(f.frames);
    const int paintsStopped = dmxPaints.paints;
    QTest::qWait(200);
    QCOMPARE(dmxInNow(f.frames), stopped);
    QCOMPARE(dmxPaints.paints, paintsStopped);

    // The spectrum view repaints while the Streams tab polls.
    PaintCounter spectrumPaints;
    spectrumPaints.watch(f.window->findChild<RenderWidget *>());
    f.tabs->setCurrentIndex(Streams);
    QTRY_VERIFY(spectrumPaints.paints > 10);
}

void TestPoller::unplugKeepsLastFramesAndReplugResumes()
{
    WindowFixture f;
    PaintCounter paints;
    for (RenderDMXWidget *view : f.window->findChildren<RenderDMXWidget *>())
        paints.watch(view);
    f.tabs->setCurrentIndex(DmxInOut);
    QTRY_VERIFY(bulkReads() > 6);

    VirtualOrvel::setPlugged(false);
    // The poll under way may still deliver; after that the frames stand.
    QVERIFY(waitUntilQuiet());
    const QByteArray lastIn = dmxInNow(f.frames);
    const QByteArray lastSpectrum = spectrumNow(f.frames);
    const int paintsUnplugged = paints.paints;
    QTRY_VERIFY2(paints.paints > paintsUnplugged + 5, "views keep repainting the last frames");
    QCOMPARE(dmxInNow(f.frames), lastIn);
    QCOMPARE(spectrumNow(f.frames), lastSpectrum);
    QVERIFY(f.poller->isWorking());

    VirtualOrvel::setPlugged(true);
    QTRY_VERIFY(dmxInNow(f.frames) != lastIn);
    QTRY_VERIFY(spectrumNow(f.frames) != lastSpectrum);
}

// A read that times out after some bytes delivers them: the view takes them and keeps
// the rest of its last frame.
void TestPoller::bulkTimeOutStillDeliversItsBytes()
{
    WindowFixture f;
    VirtualOrvel::freezeLiveClock(4321);
    const QByteArray sent = VirtualOrvel::dmxInFrame();
    const QByteArray before = dmxInNow(f.frames);
    QVERIFY(before.left(100) != sent.left(100));
    VirtualOrvel::FaultRule rule;
    rule.endpoint = 0x83;
    rule.kind = VirtualOrvel::FaultKind::TimeoutAfter;
    rule.afterBytes = 100;
    VirtualOrvel::addFault(rule);

    f.tabs->setCurrentIndex(DmxInOut);
    QTRY_COMPARE(dmxInNow(f.frames).left(100), sent.left(100));
    QCOMPARE(dmxInNow(f.frames).mid(100), before.mid(100));
    f.tabs->setCurrentIndex(Settings);
    QVERIFY(waitUntilQuiet());
    VirtualOrvel::freezeLiveClock(-1);
}

void TestPoller::closeWhileStreamsPollsEndsThreadAndDeletesDeviceOnce()
{
    ScopedWorkDir dir;
    VirtualOrvel::reset();
    auto *window = new Zerno_bootloader;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    QPointer<MyThread> poller = window->findChild<MyThread *>();
    tabs->setCurrentIndex(Streams);
    QTRY_VERIFY(bulkReads() > 6);

    debugLines.clear();
    QList<int> tabChanges;
    connect(tabs, &QTabWidget::currentChanged, [&](int index) { tabChanges << index; });
    const int closesBefore = VirtualOrvel::count(VirtualOrvel::Event::Close);
    QVERIFY(window->close());
    QVERIFY(poller->isFinished());
    // The link was released by the close; nothing polls any more.
    QCOMPARE(VirtualOrvel::count(VirtualOrvel::Event::Close), closesBefore + 1);
    const int readsAfterClose = bulkReads();
    QTest::qWait(100);
    QCOMPARE(bulkReads(), readsAfterClose);

    delete window;
    QVERIFY(poller.isNull());
    QCOMPARE(tabChanges, QList<int>{Settings});
    QCOMPARE(debugLines.count(QStringLiteral("MyThread Destructor")), 1);
    QCOMPARE(debugLines.count(QStringLiteral("UsbDevice destructor")), 1);
    // Destruction closes nothing twice: the link was already closed.
    QCOMPARE(VirtualOrvel::count(VirtualOrvel::Event::Close), closesBefore + 1);
    QCOMPARE(VirtualOrvel::overlapCount(), 0);
}

void TestPoller::stopThenStartNeverRunsTwoLoops()
{
    VirtualOrvel::reset();
    VirtualOrvel::setLatencyUs(200); // transfers take long enough for a second loop to interleave
    USBTALIX device;
    LiveFrames frames;
    MyThread poller(nullptr, &device, &frames);
    int completions = 0;
    connect(&poller, &MyThread::tx_complete, this, [&] { ++completions; }, Qt::DirectConnection);
    VirtualOrvel::clearLog();
    poller.start(QThread::LowestPriority);
    poller.start_work();
    for (int i = 0; i < 200; ++i) {
        poller.stop_work();
        poller.start_work();
        if (i % 20 == 0)
            QTest::qWait(5);
    }
    QTRY_VERIFY(bulkReads() >= 6); // two whole polls at least
    poller.stop_work();
    poller.terminate();
    QVERIFY(poller.isFinished());

    // One loop: every poll is the model request and the three pipes in order.
    const QVector<VirtualOrvel::Transfer> log = VirtualOrvel::log();
    QVector<int> steps; // 0 = control 0xFF, else the bulk endpoint
    for (const VirtualOrvel::Transfer &t : log) {
        if (t.event == VirtualOrvel::Event::Control)
            steps << (t.request == 0xFF ? 0 : -1);
        else if (t.event == VirtualOrvel::Event::Bulk)
            steps << t.endpoint;
    }
    QVERIFY(steps.size() >= 8);
    const int expected[4] = {0, 0x81, 0x82, 0x83};
    for (int i = 0; i < steps.size(); ++i)
        QVERIFY2(steps[i] == expected[i % 4], qPrintable(QStringLiteral("step %1: %2").arg(i).arg(steps[i])));
    QVERIFY(completions >= steps.size() / 4 - 1 && completions <= steps.size() / 4 + 1);
    QCOMPARE(VirtualOrvel::overlapCount(), 0);
    VirtualOrvel::setLatencyUs(0);
}

void TestPoller::endRequestsStopTheLoopCooperatively()
{
    VirtualOrvel::reset();
    USBTALIX device;
    LiveFrames frames;
    QVERIFY(device.Open() == 0);

    // terminate(): the loop ends, the link stays open.
    {
        MyThread poller(nullptr, &device, &frames);
        poller.start(QThread::LowestPriority);
        poller.start_work();
        QTRY_VERIFY(bulkReads() > 3);
        QElapsedTimer timer;
        timer.start();
        poller.terminate();
        QVERIFY(poller.isFinished());
        QVERIFY(timer.elapsed() < 1000);
        const int closes = VirtualOrvel::count(VirtualOrvel::Event::Close);
        QCOMPARE(device.BulkRead(QByteArray(512, 0).data(), 512, 0x82), 512);
        QCOMPARE(VirtualOrvel::count(VirtualOrvel::Event::Close), closes);
    }

    // terminateForGood() on an idle thread: ends at once and closes the link.
    {
        MyThread poller(nullptr, &device, &frames);
        poller.start(QThread::LowestPriority);
        QTRY_VERIFY(poller.isRunning());
        QElapsedTimer timer;
        timer.start();
        poller.terminateForGood();
        QVERIFY(poller.isFinished());
        QVERIFY(timer.elapsed() < 1000);
        QByteArray buffer(512, 0);
        QCOMPARE(device.BulkRead(buffer.data(), 512, 0x82), -1); // the link is closed
    }

    // A thread object deleted while it polls ends its loop first.
    {
        auto *poller = new MyThread(nullptr, &device, &frames);
        poller->start(QThread::LowestPriority);
        poller->start_work();
        QTRY_VERIFY(bulkReads() > 3);
        delete poller;
    }
}

// The progress bars belong to the command that runs: each command starts them from 0.
// On the DMX tab the external flash bars follow no command; on Settings they do.
void TestPoller::extFlashProgressCutOnDmxTabRestoredOnSettings()
{
    WindowFixture f;
    auto *verify = f.window->findChild<QProgressBar *>(QStringLiteral("progressBarExtFlashRd"));
    auto *write = f.window->findChild<QProgressBar *>(QStringLiteral("progressBarExtFlashWr"));
    QVERIFY(verify && write);
    verify->setValue(7);
    write->setValue(9);

    f.tabs->setCurrentIndex(DmxInOut);
    f.window->slotCfgGet(true);
    TestUi::waitForJobs();
    QCOMPARE(verify->value(), 0); // started afresh, then cut off
    QCOMPARE(write->value(), 0);

    // The bars' last percents come from the job's thread through the event queue and may
    // arrive just after the job's end.
    f.tabs->setCurrentIndex(Settings);
    f.window->slotCfgGet(true);
    TestUi::waitForJobs();
    QTRY_COMPARE(verify->value(), 100);
    QCOMPARE(write->value(), 0); // a Get writes nothing

    // Send changed writes and reads back: both bars are its own.
    f.document.setField(f.document.current(), 0, StreamRecord::Threshold, 77);
    f.window->slotSendChanged(true);
    TestUi::waitForJobs();
    QTRY_COMPARE(write->value(), 100);
    QTRY_COMPARE(verify->value(), 100);

    // The next Get does not leave the write bar of the Send filled.
    f.window->slotCfgGet(true);
    TestUi::waitForJobs();
    QCOMPARE(write->value(), 0);
    QTRY_COMPARE(verify->value(), 100);
}

QTEST_MAIN(TestPoller)
#include "tst_poller.moc"
