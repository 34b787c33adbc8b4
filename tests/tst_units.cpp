// Several Orvels in one process: every device link has its own library context and
// transport lock, so two units transfer at the same time and one unit that stops
// answering holds no other up; each link keeps its own answer clock and scaffolding;
// each unit's poller publishes into that unit's live frames alone.
#include <QElapsedTimer>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "device/liveframes.h"
#include "device/mythread.h"
#include "device/usbtalix.h"
#include "virtual/virtualorvel.h"

namespace V = VirtualOrvel;

namespace {

const QByteArray kSecondSerial("240500042");

// A link whose opening search takes the unit at bus position `unit` alone; null when
// it cannot open it.
std::unique_ptr<USBTALIX> linkTo(int unit)
{
    auto link = std::make_unique<USBTALIX>(); // its first search takes the first unit
    link->SetSerialFilter(V::serial(unit));
    if (link->Open() != 0)
        return nullptr;
    return link;
}

// Logged transfers (control and bulk) of the unit at bus position `unit`.
QVector<V::Transfer> transfersOf(int unit)
{
    QVector<V::Transfer> out;
    for (const V::Transfer &t : V::log()) {
        if (t.device == unit && (t.event == V::Event::Control || t.event == V::Event::Bulk))
            out << t;
    }
    return out;
}

// A link whose configuration access scaffolding a test can hold.
struct ScaffoldedLink : USBTALIX
{
    using UsbDevice::Scaffolding;
};

// Starts body on a new thread once `go` is set; joined at the end of the scope.
class GatedThread
{
public:
    GatedThread(const std::atomic<bool> &go, std::function<void()> body)
        : thread([&go, body = std::move(body)] {
              while (!go.load())
                  std::this_thread::yield();
              body();
          })
    {
    }
    ~GatedThread() { join(); }
    void join()
    {
        if (thread.joinable())
            thread.join();
    }

private:
    std::thread thread;
};

QByteArray frameCopy(const LiveFrames &frames, const void *frame, int bytes)
{
    QByteArray copy(bytes, 0);
    frames.copyFrame(frame, copy.data(), std::size_t(bytes));
    return copy;
}
QByteArray dmxInOf(const LiveFrames &f) { return frameCopy(f, f.dmxIn(), LiveFrames::kDmxBytes); }
QByteArray dmxOutOf(const LiveFrames &f) { return frameCopy(f, f.dmxOut(), LiveFrames::kDmxBytes); }
QByteArray spectrumOf(const LiveFrames &f) { return frameCopy(f, f.spectrum(), LiveFrames::kSpectrumBytes); }

} // namespace

class TestUnits : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void twoUnitsTransferAtTheSameTime_data();
    void twoUnitsTransferAtTheSameTime();
    void silentUnitHoldsNoOtherUp();
    void scaffoldingBelongsToItsLinkAndThread_data();
    void scaffoldingBelongsToItsLinkAndThread();
    void eachPollerFillsItsOwnFrames_data();
    void eachPollerFillsItsOwnFrames();
};

void TestUnits::init()
{
    V::reset();
    const int second = V::addDevice();
    V::setSerial(kSecondSerial, second);
}

void TestUnits::cleanup()
{
    V::reset();
}

void TestUnits::twoUnitsTransferAtTheSameTime_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("transfersEach"); // transfers one operation makes
    QTest::newRow("model code requests") << 0 << 1;
    QTest::newRow("live DMX output reads") << 1 << 1;
    QTest::newRow("external flash reads, two chunks each") << 2 << 2;
}

// Two threads, each working on its own unit through its own link, with every transfer
// 2 ms inside its device: transfers of the two units are inside the devices at the
// same time (a shared lock would keep them strictly apart), and each link talks to its
// own unit only.
void TestUnits::twoUnitsTransferAtTheSameTime()
{
    QFETCH(int, operation);
    QFETCH(int, transfersEach);
    constexpr int kOperations = 25;
    const auto first = linkTo(0);
    const auto second = linkTo(1);
    QVERIFY(first && second);
    V::setLatencyUs(2000);
    V::clearLog();
    QCOMPARE(V::overlapCount(), 0);

    std::atomic<bool> go{false};
    std::atomic<int> failures{0};
    const auto work = [&](USBTALIX &link) {
        unsigned char buffer[1024];
        for (int i = 0; i < kOperations; ++i) {
            bool ok = false;
            switch (operation) {
            case 0: ok = link.ControlIn(OrvelRequest::ModelCode, 0, 0, buffer, 2) == 2; break;
            case 1: ok = link.BulkRead(buffer, 512, Orvel::kDmxOutEndpoint) == 512; break;
            default: ok = link.ReadExternalFlashFromAddress(buffer, 0x1000, 1024) == 0; break;
            }
            if (!ok)
                ++failures;
        }
    };
    {
        GatedThread a(go, [&] { work(*first); });
        GatedThread b(go, [&] { work(*second); });
        go = true;
    }

    QCOMPARE(failures.load(), 0);
    QVERIFY2(V::overlapCount() > 0, "the two units' transfers never ran at the same time");
    QCOMPARE(transfersOf(0).size(), kOperations * transfersEach);
    QCOMPARE(transfersOf(1).size(), kOperations * transfersEach);
    V::setLatencyUs(0);
}

// A unit that answers nothing keeps its link waiting for each time-out; the other unit's
// link goes on meanwhile: all of its requests fall within one of the silent unit's
// time-outs, where one shared lock would put a time-out between each two of them.
void TestUnits::silentUnitHoldsNoOtherUp()
{
    const auto answering = linkTo(0);
    const auto silent = linkTo(1);
    QVERIFY(answering && silent);
    V::setTimeoutDelayMs(400);
    V::setAnswering(false, 1);
    V::clearLog();

    std::atomic<bool> go{false};
    std::atomic<bool> stop{false};
    GatedThread waiting(go, [&] {
        unsigned char buffer[512];
        // A bulk read never reopens the link, so the search never touches the other unit.
        while (!stop.load())
            silent->BulkRead(buffer, 512, Orvel::kDmxOutEndpoint);
    });
    go = true;
    // Once the silent unit's first time-out is logged, its link is waiting on the next.
    QTRY_VERIFY(!transfersOf(1).isEmpty());

    constexpr int kRequests = 10;
    for (int i = 0; i < kRequests; ++i) {
        quint32 status = 0;
        QCOMPARE(answering->GetStatus(status), 0);
    }
    stop = true;
    waiting.join();

    // Where the silent unit's time-outs fall among the answering unit's requests.
    int answered = 0;
    int timeOutsBetween = 0;
    for (const V::Transfer &t : V::log()) {
        if (t.event != V::Event::Control && t.event != V::Event::Bulk)
            continue;
        if (t.device == 0)
            ++answered;
        else if (t.device == 1 && answered > 0 && answered < kRequests)
            ++timeOutsBetween;
    }
    QCOMPARE(answered, kRequests);
    QVERIFY2(timeOutsBetween <= 1, qPrintable(QString::number(timeOutsBetween)));
    V::setTimeoutDelayMs(5);
    V::setAnswering(true, 1);
}

void TestUnits::scaffoldingBelongsToItsLinkAndThread_data()
{
    QTest::addColumn<bool>("onScaffoldedLink"); // the transfers go through the scaffolded link
    QTest::addColumn<bool>("fromScaffoldThread"); // from the thread that holds the scaffolding
    QTest::addColumn<bool>("givesUp");
    QTest::newRow("its own thread on its link") << true << true << true;
    QTest::newRow("its own thread on another unit's link") << false << true << false;
    QTest::newRow("another thread on its link") << true << false << false;
}

// While a thread holds a link's scaffolding, its own successful transfers on that link
// do not count as the command's progress: a command on that link gives up once the limit
// passes. The same thread's transfers on another unit's link, and another thread's on the
// scaffolded link, each reset the clock of the link they went through.
void TestUnits::scaffoldingBelongsToItsLinkAndThread()
{
    QFETCH(bool, onScaffoldedLink);
    QFETCH(bool, fromScaffoldThread);
    QFETCH(bool, givesUp);
    constexpr int kLimitMs = 400;
    ScaffoldedLink scaffolded;
    scaffolded.SetSerialFilter(V::serial(0));
    QCOMPARE(scaffolded.Open(), 0);
    const auto other = linkTo(1);
    QVERIFY(other);
    USBTALIX &link = onScaffoldedLink ? static_cast<USBTALIX &>(scaffolded) : *other;
    link.SetGiveUpLimit(kLimitMs);

    // Transfers for one and a half times the limit, one every 10 ms, inside a command.
    const auto transfers = [&link] {
        const UsbDevice::Command command(link);
        QElapsedTimer clock;
        clock.start();
        quint8 answer[2];
        while (clock.elapsed() < kLimitMs * 3 / 2 && !link.StoppedAnswering()) {
            link.ControlIn(OrvelRequest::ModelCode, 0, 0, answer, sizeof answer);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return link.StoppedAnswering();
    };
    bool stopped = false;
    {
        const ScaffoldedLink::Scaffolding scaffolding(scaffolded);
        if (fromScaffoldThread) {
            stopped = transfers();
        } else {
            std::thread elsewhere([&] { stopped = transfers(); });
            elsewhere.join();
        }
    }
    QCOMPARE(stopped, givesUp);
}

void TestUnits::eachPollerFillsItsOwnFrames_data()
{
    QTest::addColumn<int>("silentUnit"); // -1: both answer
    QTest::newRow("both units answer") << -1;
    QTest::newRow("the first unit answers nothing") << 0;
    QTest::newRow("the second unit answers nothing") << 1;
}

// Two pollers, one per unit, each with its unit's live frames. A unit that answers nothing
// leaves its frames as they were (all zero), whatever the other unit's poller publishes.
void TestUnits::eachPollerFillsItsOwnFrames()
{
    QFETCH(int, silentUnit);
    std::unique_ptr<USBTALIX> links[2] = {linkTo(0), linkTo(1)};
    QVERIFY(links[0] && links[1]);
    if (silentUnit >= 0)
        V::setAnswering(false, silentUnit);
    V::freezeLiveClock(2468);
    LiveFrames frames[2];
    std::unique_ptr<MyThread> pollers[2];
    for (int unit = 0; unit < 2; ++unit) {
        pollers[unit] = std::make_unique<MyThread>(nullptr, links[unit].get(), &frames[unit]);
        pollers[unit]->start(QThread::LowestPriority);
        pollers[unit]->start_work();
    }
    const LiveFrames &shown = frames[silentUnit == 0 ? 1 : 0];
    QTRY_COMPARE(dmxInOf(shown), V::dmxInFrame());
    QTRY_COMPARE(spectrumOf(shown), V::spectrumFrame());
    if (silentUnit != 0) // the control API computes the first unit's output
        QTRY_COMPARE(dmxOutOf(shown), V::dmxOutFrame());
    if (silentUnit < 0) {
        QTRY_COMPARE(dmxInOf(frames[1]), V::dmxInFrame());
        QTRY_COMPARE(spectrumOf(frames[1]), V::spectrumFrame());
    } else {
        // Both pollers go on for a while; the silent unit's frames stay untouched.
        QTest::qWait(100);
        const LiveFrames &untouched = frames[silentUnit];
        QCOMPARE(dmxInOf(untouched), QByteArray(LiveFrames::kDmxBytes, '\0'));
        QCOMPARE(dmxOutOf(untouched), QByteArray(LiveFrames::kDmxBytes, '\0'));
        QCOMPARE(spectrumOf(untouched), QByteArray(LiveFrames::kSpectrumBytes, '\0'));
    }
    for (auto &poller : pollers) {
        poller->stop_work();
        poller->terminate();
        QVERIFY(poller->isFinished());
    }
    V::freezeLiveClock(-1);
}

QTEST_GUILESS_MAIN(TestUnits)
#include "tst_units.moc"
