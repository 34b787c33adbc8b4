// The jobs of an Orvel's session against the virtual Orvel, without the window: each job
// done, failed, cancelled and with its question answered either way; what a cancel leaves
// on the Orvel; the one policy orvelctl's provision and config set share.
#include <QSignalSpy>
#include <QTest>

#include "cfgtestsupport.h"
#include "session/configjobs.h"
#include "session/orvelsession.h"
#include "service/upgradefile.h"
#include "service/upgradeimage.h"
#include "service/memoryservice.h"
#include "service/servicejobs.h"
#include "service/upgrader.h"

using namespace CfgTest;
using VirtualOrvel::FaultKind;
using VirtualOrvel::FaultRule;

namespace {

// How the test treats the job's question.
enum class Answer { None, Yes, No, Cancel };

// What one runJob call gathers: the session's result, how many questions it asked, each question
// in the order asked, and every (step, steps) pair the progress signal gave.
struct Ran
{
    JobResult result;
    int questions = 0;
    QList<JobQuestion> asked;
    QList<QPair<int, int>> progress;
};

// Runs body on session and answers its questions; with Yes the device is healed first,
// so that the configuration asked about goes through when tried again.
Ran runJob(OrvelSession &session, JobKind kind, OrvelSession::Body body, Answer answer)
{
    Ran ran;
    // Both handlers take guard as their context, so they are disconnected when guard dies at
    // return; the session outlives this call, so without it a later run would call lambdas that
    // refer to a dead Ran and answer.
    QObject guard;
    QObject::connect(&session, &OrvelSession::question, &guard, [&](const JobQuestion &q) {
        // The question is counted and recorded before it is answered, so asked holds it even when
        // the answer cancels the job.
        ++ran.questions;
        ran.asked << q;
        switch (answer) {
        case Answer::Yes:
            // The device is healed before the answer is given, so it is already fixed when the job
            // acts on the true and tries the configuration again.
            VirtualOrvel::setStatusBit0StuckClear(false);
            session.answer(true);
            break;
        // None and No both refuse; None is used in the done and not started rows, where no
        // question is expected, so its answer only matters if one comes anyway.
        case Answer::None:
        case Answer::No:
            session.answer(false);
            break;
        case Answer::Cancel:
            // A cancel is given through cancel() rather than answer(), so the job ends as
            // Cancelled at its question instead of Failed.
            session.cancel();
            break;
        }
    });
    QObject::connect(&session, &OrvelSession::progress, &guard,
                     [&](int step, int steps) { ran.progress << qMakePair(step, steps); });
    // The body is moved into run; by the time run returns, the handlers have recorded everything
    // it emitted.
    ran.result = session.run(kind, std::move(body));
    return ran;
}

// The 0-based numbers below count, e.g. upTo(3) gives {0, 1, 2}, upTo(16) all sixteen
// configurations and upTo(0) an empty list.
QList<int> upTo(int count)
{
    QList<int> list;
    for (int n = 0; n < count; ++n)
        list << n;
    return list;
}

} // namespace

class TestOrvelSession : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Runs before every test function and data row, so stores, faults and logs of one row
        // never reach the next; logging is turned on so controlCount and controlLog see the
        // transfers.
        VirtualOrvel::reset();
        VirtualOrvel::setLogging(true);
    }

    // Get, Set and Send changed: done, refused (the question answered No), the question
    // answered Yes, the job cancelled at its question, and no Orvel to start on.
    void configurationJobs_data()
    {
        QTest::addColumn<QString>("job");
        QTest::addColumn<QString>("way");
        for (const char *job : {"get", "set", "send changed"})
            for (const char *way : {"done", "no", "yes", "cancelled", "not started"})
                QTest::addRow("%s %s", job, way) << QString::fromLatin1(job) << QString::fromLatin1(way);
    }

    void configurationJobs()
    {
        QFETCH(QString, job);
        QFETCH(QString, way);
        // Two different patterns, so each record compared below shows whether it came from the
        // device (held) or from the image given to the job (mine).
        const QByteArray held = patternImage(3);
        const QByteArray mine = patternImage(8);
        setDeviceStore(held);
        OrvelSession session;
        // Cleared after the session is made, so the counts below cover the job's transfers and not
        // any made while the session is set up.
        VirtualOrvel::clearLog();
        // In the no, yes and cancelled rows the first configuration's transfer fails, so the job
        // asks its one question about it.
        if (way != QLatin1String("done") && way != QLatin1String("not started"))
            VirtualOrvel::setStatusBit0StuckClear(true); // every configuration transfer fails
        if (way == QLatin1String("not started"))
            VirtualOrvel::setPlugged(false);
        const Answer answer = way == QLatin1String("yes")         ? Answer::Yes
                              : way == QLatin1String("no")        ? Answer::No
                              : way == QLatin1String("cancelled") ? Answer::Cancel
                                                                  : Answer::None;
        const bool get = job == QLatin1String("get");
        // Send changed writes only configurations 2, 5 and 11; Get and Set cover all sixteen.
        const QList<int> which = job == QLatin1String("send changed") ? QList<int>{2, 5, 11} : upTo(16);
        const Ran ran = get ? runJob(session, JobKind::GetConfigurations, ConfigJobs::get(mine), answer)
                            : runJob(session, JobKind::SetConfigurations, ConfigJobs::write(mine, which), answer);
        const JobResult &r = ran.result;
        // asked is the list the job was given, whatever became of it, so it matches in every row,
        // not started included.
        QCOMPARE(r.asked, which);

        if (way == QLatin1String("not started")) {
            QCOMPARE(r.status, JobStatus::NotStarted);
            QCOMPARE(r.revision, -1);
            QVERIFY(r.done.isEmpty());
            QCOMPARE(ran.questions, 0);
            // With the Orvel unplugged no configuration read (5), write (6) or UpdateConfig (15)
            // is made.
            QCOMPARE(controlCount(5) + controlCount(6) + controlCount(15), 0);
            return;
        }
        // A job that started carries a revision of 0 or more; -1 above marks one that never
        // started.
        QCOMPARE(r.revision >= 0, true);
        const bool through = way == QLatin1String("done") || way == QLatin1String("yes");
        // Only a done row goes without a question; a yes row asks once, and the healing before its
        // answer keeps a second one from coming.
        QCOMPARE(ran.questions, through && way == QLatin1String("done") ? 0 : 1);
        if (ran.questions) {
            QCOMPARE(ran.asked.first().kind, get ? JobQuestion::Kind::RepeatRead : JobQuestion::Kind::ContinueWrite);
            QCOMPARE(ran.asked.first().configuration, which.first());
        }
        QCOMPARE(r.status, through ? JobStatus::Ok : way == QLatin1String("no") ? JobStatus::Failed : JobStatus::Cancelled);
        QCOMPARE(r.done, through ? which : QList<int>());
        // stoppedAt is -1 for a job that went through, otherwise the configuration it stopped at,
        // e.g. 2 for "send changed no".
        QCOMPARE(r.stoppedAt(), through ? -1 : which.first());
        QCOMPARE(ran.progress.first(), qMakePair(1, int(which.size())));
        // The last step is the full count when the job went through, and stays at 1 when it
        // stopped at the first configuration, e.g. (1, 3) for "send changed cancelled".
        QCOMPARE(ran.progress.last(), qMakePair(through ? int(which.size()) : 1, int(which.size())));

        if (get) {
            // The image comes back with what was read; the rest as it was given.
            QCOMPARE(r.set, through ? held : mine);
            QCOMPARE(VirtualOrvel::updateConfigCount(), 0);
            QCOMPARE(controlCount(6), 0);
            return;
        }
        // Only a job that went through replaces records: for "send changed yes" records 2, 5 and
        // 11 of held, at n * kRecord, become mine's; the store holds each record scrambled, so the
        // comparison goes through scrambledPerRecord.
        QByteArray expected = held;
        if (through)
            for (int n : which)
                expected.replace(n * kRecord, kRecord, recordOf(mine, n));
        QCOMPARE(deviceStore(), scrambledPerRecord(expected));
        // UpdateConfig ends every run, also one given up on; a cancel sends none.
        QCOMPARE(VirtualOrvel::updateConfigCount(), way == QLatin1String("cancelled") ? 0 : 1);
        // A refused Set still ends with UpdateConfig, so the Orvel has taken up what it holds;
        // only a cancel leaves takenUp false.
        QCOMPARE(r.takenUp, way != QLatin1String("cancelled"));
    }

    // A cancel between configurations: the one in flight is finished, none after it is
    // started, and a Set sends no UpdateConfig, so the Orvel keeps what it held and has
    // not taken up the ones written.
    void cancelEndsAfterTheConfigurationInFlight_data()
    {
        QTest::addColumn<bool>("get");
        QTest::newRow("get") << true;
        QTest::newRow("set") << false;
    }

    void cancelEndsAfterTheConfigurationInFlight()
    {
        QFETCH(bool, get);
        const QByteArray held = patternImage(4);
        const QByteArray mine = patternImage(9);
        setDeviceStore(held);
        OrvelSession session;
        VirtualOrvel::clearLog();
        // The latency makes the cancel at step 2 land while a configuration is in flight, not
        // after the whole job has already run.
        VirtualOrvel::setLatencyUs(2000); // every configuration takes some tens of ms
        QObject guard;
        QObject::connect(&session, &OrvelSession::progress, &guard, [&](int step, int) {
            // Asked to cancel once step 2 is reported; the configuration in flight is finished, so
            // at least two are done and fewer than sixteen.
            if (step == 2)
                session.cancel();
        });
        const JobResult r = get ? session.run(JobKind::GetConfigurations, ConfigJobs::get(mine))
                                : session.run(JobKind::SetConfigurations, ConfigJobs::write(mine, upTo(16)));
        QCOMPARE(r.status, JobStatus::Cancelled);
        QVERIFY2(r.done.size() >= 2 && r.done.size() < 16, qPrintable(QString::number(r.done.size())));
        // done is an unbroken run from 0 and the job stops at the next one, e.g. done {0, 1, 2}
        // gives stoppedAt 3.
        QCOMPARE(r.done, upTo(int(r.done.size())));
        QCOMPARE(r.stoppedAt(), int(r.done.size()));
        if (get) {
            // Three reads of 512 bytes per configuration, and only those that were done.
            QCOMPARE(controlCount(5), 3 * int(r.done.size()));
            // The first done records come from the device, the rest of the image is still mine.
            QCOMPARE(r.set.left(r.done.size() * kRecord), held.left(r.done.size() * kRecord));
            QCOMPARE(r.set.mid(r.done.size() * kRecord), mine.mid(r.done.size() * kRecord));
            return;
        }
        // Five writes and three read-back reads per configuration written.
        QCOMPARE(controlCount(6), 5 * int(r.done.size()));
        QCOMPARE(controlCount(5), 3 * int(r.done.size()));
        QCOMPARE(VirtualOrvel::updateConfigCount(), 0);
        QVERIFY(!r.takenUp);
        QByteArray expected = held;
        // Only the records written before the cancel change on the device; those after keep held's
        // contents.
        expected.replace(0, r.done.size() * kRecord, mine.left(r.done.size() * kRecord));
        QCOMPARE(deviceStore(), scrambledPerRecord(expected));
    }

    // Connect and the timers: done and refused.
    void deviceJobs_data()
    {
        QTest::addColumn<QString>("job");
        QTest::addColumn<bool>("refused");
        for (const char *job : {"connect", "read timer", "write timer"}) {
            QTest::addRow("%s done", job) << QString::fromLatin1(job) << false;
            QTest::addRow("%s refused", job) << QString::fromLatin1(job) << true;
        }
    }

    void deviceJobs()
    {
        QFETCH(QString, job);
        QFETCH(bool, refused);
        // 7300 ms on the device: a read must give 7.3 s, a refused write must leave 7300, and a
        // written 2.5 s must arrive as 2500.
        VirtualOrvel::setDeviceOnTime(7300);
        OrvelSession session;
        VirtualOrvel::clearLog();
        // Connect is refused by unplugging the Orvel, which the result reports as NotFound.
        if (refused && job == QLatin1String("connect"))
            VirtualOrvel::setPlugged(false);
        if (refused && job != QLatin1String("connect")) {
            FaultRule rule;
            // The read timer is refused at control request 13 and the write at 11.
            rule.request = job == QLatin1String("read timer") ? 13 : 11;
            rule.kind = FaultKind::Fail;
            VirtualOrvel::addFault(rule);
        }
        JobResult r;
        if (job == QLatin1String("connect"))
            r = session.run(JobKind::Connect, ConfigJobs::connect());
        else if (job == QLatin1String("read timer"))
            r = session.run(JobKind::ReadTimer, ConfigJobs::readTimer(TimerTransfer::Timer::DeviceOn));
        else
            r = session.run(JobKind::WriteTimer, ConfigJobs::writeTimer(TimerTransfer::Timer::DeviceOn, 2.5));
        QCOMPARE(r.status, refused ? JobStatus::Failed : JobStatus::Ok);
        if (job == QLatin1String("connect"))
            QCOMPARE(r.openProblem, refused ? OpenProblem::NotFound : OpenProblem::None);
        if (job == QLatin1String("read timer") && !refused) {
            QCOMPARE(r.milliseconds, quint16(7300));
            QCOMPARE(r.seconds, 7.3);
        }
        if (job == QLatin1String("write timer"))
            QCOMPARE(VirtualOrvel::deviceOnTime(), quint16(refused ? 7300 : 2500));
    }

    // Disconnect, the memory service commands and the firmware change: done, and refused
    // by the device (the firmware change: a damaged file, which sends nothing).
    void serviceJobs_data()
    {
        // The kind is kept as an int column and turned back into a JobKind below.
        QTest::addColumn<int>("kind");
        // -1 marks the firmware change, refused by a damaged file; being below 1 it adds no fault
        // rule below.
        QTest::addColumn<int>("request"); // refused with this control request; 0: done
        const QList<QPair<JobKind, int>> jobs = {
            {JobKind::Disconnect, 0},     {JobKind::ReadInternal, 1}, {JobKind::WriteTestBlock, 2},
            {JobKind::WritePage, 3},      {JobKind::RunApplication, 0}, {JobKind::WriteExternal, 6},
            {JobKind::FillExternal, 6},   {JobKind::ReadExternal, 5}, {JobKind::StatusGet, 9},
            {JobKind::StatusSet, 7},      {JobKind::StatusClear, 8},  {JobKind::FirmwareChange, -1}};
        for (const auto &job : jobs) {
            QTest::addRow("%d done", int(job.first)) << int(job.first) << 0;
            // Only jobs with a request have a refused row; Disconnect and RunApplication are run
            // done only.
            if (job.second != 0)
                QTest::addRow("%d refused", int(job.first)) << int(job.first) << job.second;
        }
    }

    void serviceJobs()
    {
        QFETCH(int, kind);
        QFETCH(int, request);
        const bool refused = request != 0;
        const auto job = JobKind(kind);
        ScopedWorkDir dir;
        VirtualOrvel::writeInternal(0x08004000, QByteArray("internal flash!!"));
        QByteArray external("external flash!!");
        QByteArray stored = external;
        // External flash is stored scrambled, so a ReadExternal that returns the plain text shows
        // that the job decodes it.
        WordScrambler::encode(stored.data(), int(stored.size()));
        VirtualOrvel::writeExternal(0x100, stored);
        VirtualOrvel::setStatus(5);
        if (job == JobKind::FirmwareChange) {
            // The firmware change starts with the Orvel in bootloader mode; a done row must end in
            // application mode.
            VirtualOrvel::setMode(VirtualOrvel::Mode::Bootloader);
            VirtualOrvel::setReenumerationDelay(5);
        }
        OrvelSession session;
        Upgrader upgrader(session.device());
        const QString upg = dir.file(QStringLiteral("new.upg"));
        QByteArray image = newUpgradeImage();
        stampChecksums(image);
        // The upgrade file is written for every row, though only FirmwareChange uses it.
        QVERIFY(writeUpgradeFile(upg, image).ok());
        if (refused && job == JobKind::FirmwareChange) {
            QFile damaged(upg);
            // Truncating and writing "damaged" over the file gives the BadFile outcome, and
            // nothing is sent.
            QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
            damaged.write("damaged");
        }
        upgrader.slotSetFileName(upg);
        // Cleared after the setup writes, so the empty control log of a refused firmware change
        // covers the job alone.
        VirtualOrvel::clearLog();
        if (request > 0) {
            FaultRule rule;
            rule.request = request;
            VirtualOrvel::addFault(rule);
        }
        // What writePage(0x08004800, 0x3C) must leave: 2048 bytes of 0x3C.
        QByteArray page(2048, char(0x3C));
        OrvelSession::Body body;
        switch (job) {
        case JobKind::Disconnect: body = ServiceJobs::disconnect(); break;
        case JobKind::ReadInternal: body = ServiceJobs::readInternal(0x08004000, 16); break;
        case JobKind::WriteTestBlock: body = ServiceJobs::writeTestBlock(); break;
        case JobKind::WritePage: body = ServiceJobs::writePage(0x08004800, 0x3C); break;
        case JobKind::RunApplication: body = ServiceJobs::runApplication(); break;
        case JobKind::WriteExternal: body = ServiceJobs::writeExternal(QByteArray("12345678")); break;
        case JobKind::FillExternal: body = ServiceJobs::fillExternal(0x200, 8, 0xAB); break;
        case JobKind::ReadExternal: body = ServiceJobs::readExternal(0x100, 16); break;
        case JobKind::StatusGet: body = ServiceJobs::statusGet(); break;
        case JobKind::StatusSet: body = ServiceJobs::statusSet(2); break;
        case JobKind::StatusClear: body = ServiceJobs::statusClear(1); break;
        case JobKind::FirmwareChange: body = ServiceJobs::installFirmware(upgrader); break;
        default: QFAIL("no such job"); break;
        }
        if (job == JobKind::ReadInternal && refused)
            QTest::ignoreMessage(QtDebugMsg, "ReadFlash failed at 0x08004000");
        const JobResult r = session.run(job, std::move(body));
        QCOMPARE(r.kind, job);
        QCOMPARE(r.status, refused ? JobStatus::Failed : JobStatus::Ok);
        switch (job) {
        case JobKind::Disconnect:
            QCOMPARE(VirtualOrvel::count(VirtualOrvel::Event::Close), 1);
            break;
        case JobKind::ReadInternal:
            // A refused internal read gives 16 zero bytes in place of the flash contents.
            QCOMPARE(r.bytes, refused ? QByteArray(16, '\0') : QByteArray("internal flash!!"));
            break;
        case JobKind::WritePage:
            QCOMPARE(VirtualOrvel::readInternal(0x08004800, 2048) == page, !refused);
            QCOMPARE(r.deviceResult != 0, refused);
            break;
        case JobKind::RunApplication:
            QCOMPARE(VirtualOrvel::modeSwitches(), 1);
            QCOMPARE(VirtualOrvel::mode(), VirtualOrvel::Mode::Bootloader);
            break;
        case JobKind::WriteExternal:
            QCOMPARE(MemoryService::VerifiedWrite(r.verified), refused ? MemoryService::VerifiedWrite::WriteFailed : MemoryService::VerifiedWrite::Ok);
            break;
        case JobKind::FillExternal: {
            // The fill is compared with scrambled bytes, as external flash holds them.
            QByteArray words(8, char(0xAB));
            WordScrambler::encode(words.data(), 8);
            QCOMPARE(VirtualOrvel::readExternal(0x200, 8) == words, !refused);
            break;
        }
        case JobKind::ReadExternal:
            if (!refused)
                QCOMPARE(r.bytes, external);
            break;
        case JobKind::StatusGet:
            if (!refused)
                QCOMPARE(r.word, 5u);
            break;
        case JobKind::StatusSet:
            // Read as masks on the status 5 set above: 5 | 2 = 7 after StatusSet(2) and 5 & ~1 = 4
            // after StatusClear(1); a refused command leaves 5.
            QCOMPARE(VirtualOrvel::status(), refused ? 5u : 7u);
            break;
        case JobKind::StatusClear:
            QCOMPARE(VirtualOrvel::status(), refused ? 5u : 4u);
            break;
        case JobKind::FirmwareChange:
            QCOMPARE(upgrader.outcome(), refused ? Upgrader::Outcome::BadFile : Upgrader::Outcome::Installed);
            QCOMPARE(VirtualOrvel::mode(), refused ? VirtualOrvel::Mode::Bootloader : VirtualOrvel::Mode::Application);
            if (refused)
                QCOMPARE(VirtualOrvel::controlLog().size(), 0);
            break;
        default:
            break;
        }
    }

    // Jobs run one after the other in the order they were started, each announced.
    void jobsRunInOrder()
    {
        // start only queues a job and returns its id, so the session is busy at once; QTRY_COMPARE
        // runs the event loop until both have ended.
        OrvelSession session;
        QSignalSpy started(&session, &OrvelSession::jobStarted);
        QSignalSpy ended(&session, &OrvelSession::jobEnded);
        const int first = session.start(JobKind::ReadTimer, ConfigJobs::readTimer(TimerTransfer::Timer::DeviceOn));
        const int second = session.start(JobKind::WriteTimer, ConfigJobs::writeTimer(TimerTransfer::Timer::DeviceOn, 4));
        QVERIFY(session.busy());
        QTRY_COMPARE(ended.size(), 2);
        QVERIFY(!session.busy());
        QCOMPARE(started.at(0).at(0).toInt(), first);
        QCOMPARE(started.at(1).at(0).toInt(), second);
        QCOMPARE(ended.at(0).at(0).toInt(), first);
        QCOMPARE(ended.at(1).at(0).toInt(), second);
        // 4000 ms shows the write of 4 s ran after the read, in the order the jobs were started.
        QCOMPARE(VirtualOrvel::deviceOnTime(), quint16(4000));
    }
};

// The session tests need no window, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestOrvelSession)
#include "tst_orvelsession.moc"
