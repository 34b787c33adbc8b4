// The jobs of an Orvel's session against the virtual Orvel, without the window: each job
// done, failed, cancelled and with its question answered either way; what a cancel leaves
// on the Orvel; the one policy orvelctl's provision and config set share.
#include <QSignalSpy>
#include <QTest>

#include "cfgtestsupport.h"
#include "session/configjobs.h"
#include "session/orvelsession.h"

using namespace CfgTest;
using VirtualOrvel::FaultKind;
using VirtualOrvel::FaultRule;

namespace {

// How the test treats the job's question.
enum class Answer { None, Yes, No, Cancel };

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
    QObject guard;
    QObject::connect(&session, &OrvelSession::question, &guard, [&](const JobQuestion &q) {
        ++ran.questions;
        ran.asked << q;
        switch (answer) {
        case Answer::Yes:
            VirtualOrvel::setStatusBit0StuckClear(false);
            session.answer(true);
            break;
        case Answer::None:
        case Answer::No:
            session.answer(false);
            break;
        case Answer::Cancel:
            session.cancel();
            break;
        }
    });
    QObject::connect(&session, &OrvelSession::progress, &guard,
                     [&](int step, int steps) { ran.progress << qMakePair(step, steps); });
    ran.result = session.run(kind, std::move(body));
    return ran;
}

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
        const QByteArray held = patternImage(3);
        const QByteArray mine = patternImage(8);
        setDeviceStore(held);
        OrvelSession session;
        VirtualOrvel::clearLog();
        if (way != QLatin1String("done") && way != QLatin1String("not started"))
            VirtualOrvel::setStatusBit0StuckClear(true); // every configuration transfer fails
        if (way == QLatin1String("not started"))
            VirtualOrvel::setPlugged(false);
        const Answer answer = way == QLatin1String("yes")         ? Answer::Yes
                              : way == QLatin1String("no")        ? Answer::No
                              : way == QLatin1String("cancelled") ? Answer::Cancel
                                                                  : Answer::None;
        const bool get = job == QLatin1String("get");
        const QList<int> which = job == QLatin1String("send changed") ? QList<int>{2, 5, 11} : upTo(16);
        const Ran ran = get ? runJob(session, JobKind::GetConfigurations, ConfigJobs::get(mine), answer)
                            : runJob(session, JobKind::SetConfigurations, ConfigJobs::write(mine, which), answer);
        const JobResult &r = ran.result;
        QCOMPARE(r.asked, which);

        if (way == QLatin1String("not started")) {
            QCOMPARE(r.status, JobStatus::NotStarted);
            QCOMPARE(r.revision, -1);
            QVERIFY(r.done.isEmpty());
            QCOMPARE(ran.questions, 0);
            QCOMPARE(controlCount(5) + controlCount(6) + controlCount(15), 0);
            return;
        }
        QCOMPARE(r.revision >= 0, true);
        const bool through = way == QLatin1String("done") || way == QLatin1String("yes");
        QCOMPARE(ran.questions, through && way == QLatin1String("done") ? 0 : 1);
        if (ran.questions) {
            QCOMPARE(ran.asked.first().kind, get ? JobQuestion::Kind::RepeatRead : JobQuestion::Kind::ContinueWrite);
            QCOMPARE(ran.asked.first().configuration, which.first());
        }
        QCOMPARE(r.status, through ? JobStatus::Ok : way == QLatin1String("no") ? JobStatus::Failed : JobStatus::Cancelled);
        QCOMPARE(r.done, through ? which : QList<int>());
        QCOMPARE(r.stoppedAt(), through ? -1 : which.first());
        QCOMPARE(ran.progress.first(), qMakePair(1, int(which.size())));
        QCOMPARE(ran.progress.last(), qMakePair(through ? int(which.size()) : 1, int(which.size())));

        if (get) {
            // The image comes back with what was read; the rest as it was given.
            QCOMPARE(r.set, through ? held : mine);
            QCOMPARE(VirtualOrvel::updateConfigCount(), 0);
            QCOMPARE(controlCount(6), 0);
            return;
        }
        QByteArray expected = held;
        if (through)
            for (int n : which)
                expected.replace(n * kRecord, kRecord, recordOf(mine, n));
        QCOMPARE(deviceStore(), scrambledPerRecord(expected));
        // UpdateConfig ends every run, also one given up on; a cancel sends none.
        QCOMPARE(VirtualOrvel::updateConfigCount(), way == QLatin1String("cancelled") ? 0 : 1);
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
        VirtualOrvel::setLatencyUs(2000); // every configuration takes some tens of ms
        QObject guard;
        QObject::connect(&session, &OrvelSession::progress, &guard, [&](int step, int) {
            if (step == 2)
                session.cancel();
        });
        const JobResult r = get ? session.run(JobKind::GetConfigurations, ConfigJobs::get(mine))
                                : session.run(JobKind::SetConfigurations, ConfigJobs::write(mine, upTo(16)));
        QCOMPARE(r.status, JobStatus::Cancelled);
        QVERIFY2(r.done.size() >= 2 && r.done.size() < 16, qPrintable(QString::number(r.done.size())));
        QCOMPARE(r.done, upTo(int(r.done.size())));
        QCOMPARE(r.stoppedAt(), int(r.done.size()));
        if (get) {
            // Three reads of 512 bytes per configuration, and only those that were done.
            QCOMPARE(controlCount(5), 3 * int(r.done.size()));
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
        VirtualOrvel::setDeviceOnTime(7300);
        OrvelSession session;
        VirtualOrvel::clearLog();
        if (refused && job == QLatin1String("connect"))
            VirtualOrvel::setPlugged(false);
        if (refused && job != QLatin1String("connect")) {
            FaultRule rule;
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

    // Jobs run one after the other in the order they were started, each announced.
    void jobsRunInOrder()
    {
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
        QCOMPARE(VirtualOrvel::deviceOnTime(), quint16(4000));
    }
};

QTEST_GUILESS_MAIN(TestOrvelSession)
#include "tst_orvelsession.moc"
