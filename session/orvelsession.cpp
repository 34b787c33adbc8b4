/*
 * Runs every job of a session on one worker thread and carries everything the job reports back to
 * the session's own thread. start() pushes a numbered job onto a locked queue that workerLoop()
 * pops in order; signals from the worker go as closures into an outbox that emitLater() fills and
 * drainOutbox() empties through a queued wake connection. Cancelling is by number: each job
 * numbered at most m_cancelUpTo counts as cancelled, and ask() blocks the worker on m_answered
 * until answer() or cancel() wakes it.
 */
#include "session/orvelsession.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "device/mythread.h"
#include "device/usbtalix.h"

USBTALIX &JobContext::device() const
{
    return *session.m_device;
}

bool JobContext::cancelled() const
{
    // With m_lastJob at 5 when cancel() runs, jobs 1 to 5 are cancelled, running or queued, but a
    // job 6 started later runs.
    return session.m_running.load() <= session.m_cancelUpTo.load()
           || (session.m_stopWanted && session.m_stopWanted());
}

void JobContext::progress(int step, int steps) const
{
    OrvelSession *s = &session;
    // Captures the session, not the context, because the closure runs later on the session's
    // thread.
    session.emitLater([s, step, steps] { emit s->progress(step, steps); });
}

void JobContext::checked(const DeviceVersion &firmware, const QByteArray &serial) const
{
    OrvelSession *s = &session;
    session.emitLater([s, firmware, serial] { emit s->deviceChecked(firmware, serial); });
}

bool JobContext::ask(const JobQuestion &question) const
{
    {
        std::lock_guard<std::mutex> locker(session.m_askLock);
        // An answer left from an earlier question is dropped before this one is sent, so a reply
        // given before this call is not taken.
        session.m_answer.reset();
    }
    if (cancelled())
        return false;
    OrvelSession *s = &session;
    session.emitLater([s, question] { emit s->question(question); });
    std::unique_lock<std::mutex> locker(session.m_askLock);
    // The predicate also wakes on cancel(), which notifies under the same lock without setting an
    // answer.
    session.m_answered.wait(locker, [this] { return session.m_answer.has_value() || cancelled(); });
    // An answer that raced a cancel still counts as No.
    const bool yes = session.m_answer.value_or(false) && !cancelled();
    session.m_answer.reset();
    return yes;
}

OrvelSession::OrvelSession(QObject *parent) : QObject(parent), m_device(std::make_unique<USBTALIX>())
{
    construct();
}

OrvelSession::OrvelSession(std::unique_ptr<USBTALIX> device, QObject *parent)
    : QObject(parent), m_device(std::move(device))
{
    construct();
}

void OrvelSession::construct()
{
    qRegisterMetaType<JobResult>();
    qRegisterMetaType<JobQuestion>();
    // Queued, so a wake emitted on the worker runs drainOutbox on the thread that owns the
    // session.
    connect(&m_waker, &SessionWaker::wake, this, &OrvelSession::drainOutbox, Qt::QueuedConnection);
    // The worker starts only after the metatypes are registered and the wake connection exists.
    m_worker = std::thread([this] { workerLoop(); });
}

OrvelSession::~OrvelSession()
{
    // Cancelling first wakes a job blocked in ask(), so the running body can return and the join
    // below does not wait on an unanswered question.
    cancel();
    {
        std::lock_guard<std::mutex> locker(m_queueLock);
        m_quit = true;
    }
    m_queued.notify_all();
    m_worker.join();
    // The poller goes before the device link whose pointer it was given.
    m_poller.reset();
    m_device.reset();
}

MyThread *OrvelSession::poller()
{
    if (!m_poller)
        m_poller = std::make_unique<MyThread>(this, m_device.get(), &m_frames);
    return m_poller.get();
}

void OrvelSession::endPoller()
{
    m_poller.reset();
}

void OrvelSession::emitLater(std::function<void()> f)
{
    {
        std::lock_guard<std::mutex> locker(m_outLock);
        // Called from the worker or the owner thread; each closure runs once on the owner thread,
        // in push order.
        m_outbox.push_back(std::move(f));
    }
    emit m_waker.wake();
}

void OrvelSession::drainOutbox()
{
    std::vector<std::function<void()>> out;
    {
        std::lock_guard<std::mutex> locker(m_outLock);
        // Swapping under the lock and running outside it lets a closure's slots call back into the
        // session without deadlocking on m_outLock.
        out.swap(m_outbox);
    }
    for (const auto &f : out)
        f();
}

void OrvelSession::workerLoop()
{
    for (;;) {
        Queued next;
        {
            std::unique_lock<std::mutex> locker(m_queueLock);
            // Quitting wins over queued jobs: jobs still queued at destruction never run and get
            // no jobEnded.
            m_queued.wait(locker, [this] { return m_quit || !m_jobs.empty(); });
            if (m_quit)
                return;
            next = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        const int job = next.job;
        const JobKind kind = next.kind;
        // Stored before the cancel check, so cancelled() compares this job's number.
        m_running.store(job);
        emitLater([this, job, kind] { emit jobStarted(job, kind); });
        JobContext context(*this);
        JobResult result;
        // A job cancelled while still queued skips its body and ends Cancelled with default
        // fields.
        if (context.cancelled())
            result.status = JobStatus::Cancelled;
        else
            result = next.body(context);
        result.kind = kind;
        emitLater([this, job, result] {
            // m_pending drops on the owner thread just before jobEnded, so busy() turns false when
            // the end is announced.
            --m_pending;
            emit jobEnded(job, result);
        });
    }
}

int OrvelSession::start(JobKind kind, Body body)
{
    // Numbers start at 1 and only grow, which the cancel comparison relies on.
    const int job = ++m_lastJob;
    ++m_pending;
    {
        std::lock_guard<std::mutex> locker(m_queueLock);
        m_jobs.push_back({job, kind, std::move(body)});
    }
    m_queued.notify_one();
    return job;
}

void OrvelSession::cancel()
{
    // Notifying under m_askLock wakes a job waiting in ask() so it sees the cancel.
    m_cancelUpTo.store(m_lastJob);
    std::lock_guard<std::mutex> locker(m_askLock);
    m_answered.notify_all();
}

void OrvelSession::answer(bool yes)
{
    std::lock_guard<std::mutex> locker(m_askLock);
    // An answer with no question pending is dropped: the next ask() resets it before sending its
    // question.
    m_answer = yes;
    m_answered.notify_all();
}

JobResult OrvelSession::run(JobKind kind, Body body, const std::function<bool()> &stopWanted)
{
    QEventLoop loop;
    JobResult ended;
    bool done = false;
    // Asked by the job itself between configurations, and by the wait below while the
    // job waits on a question.
    m_stopWanted = stopWanted;
    const int job = start(kind, std::move(body));
    // Filters on the job number, since jobEnded fires for every job of the session.
    const QMetaObject::Connection c = connect(this, &OrvelSession::jobEnded, &loop,
                                              [&](int which, const JobResult &result) {
                                                  if (which != job)
                                                      return;
                                                  ended = result;
                                                  done = true;
                                                  loop.quit();
                                              });
    QTimer poll;
    // Polls stopWanted every 20 ms on this thread and turns it into cancel(), which also wakes a
    // job blocked in ask().
    if (stopWanted) {
        connect(&poll, &QTimer::timeout, &loop, [&] {
            if (stopWanted())
                cancel();
        });
        poll.start(20);
    }
    if (!done)
        loop.exec();
    disconnect(c);
    // Cleared after the end, so a later job does not see this run's stop check.
    m_stopWanted = {};
    return ended;
}
