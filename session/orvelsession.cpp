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
    return session.m_running.load() <= session.m_cancelUpTo.load()
           || (session.m_stopWanted && session.m_stopWanted());
}

void JobContext::progress(int step, int steps) const
{
    OrvelSession *s = &session;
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
        session.m_answer.reset();
    }
    if (cancelled())
        return false;
    OrvelSession *s = &session;
    session.emitLater([s, question] { emit s->question(question); });
    std::unique_lock<std::mutex> locker(session.m_askLock);
    session.m_answered.wait(locker, [this] { return session.m_answer.has_value() || cancelled(); });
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
    m_runner = new QObject; // deleted on the worker when it ends
    m_runner->moveToThread(&m_worker);
    connect(&m_worker, &QThread::finished, m_runner, &QObject::deleteLater);
    m_worker.setObjectName(QStringLiteral("orvel session"));
    m_worker.start();
}

OrvelSession::~OrvelSession()
{
    cancel();
    m_worker.quit();
    m_worker.wait();
    m_poller.reset();
    m_device.reset();
}

MyThread *OrvelSession::poller()
{
    if (!m_poller)
        m_poller = std::make_unique<MyThread>(this, m_device.get());
    return m_poller.get();
}

void OrvelSession::endPoller()
{
    m_poller.reset();
}

void OrvelSession::emitLater(std::function<void()> f)
{
    QMetaObject::invokeMethod(this, std::move(f), Qt::QueuedConnection);
}

int OrvelSession::start(JobKind kind, Body body)
{
    const int job = ++m_lastJob;
    ++m_pending;
    QMetaObject::invokeMethod(
        m_runner,
        [this, job, kind, body = std::move(body)] {
            m_running.store(job);
            emitLater([this, job, kind] { emit jobStarted(job, kind); });
            JobContext context(*this);
            JobResult result;
            if (context.cancelled()) {
                result.status = JobStatus::Cancelled;
            } else {
                result = body(context);
            }
            result.kind = kind;
            emitLater([this, job, result] {
                --m_pending;
                emit jobEnded(job, result);
            });
        },
        Qt::QueuedConnection);
    return job;
}

void OrvelSession::cancel()
{
    m_cancelUpTo.store(m_lastJob);
    std::lock_guard<std::mutex> locker(m_askLock);
    m_answered.notify_all();
}

void OrvelSession::answer(bool yes)
{
    std::lock_guard<std::mutex> locker(m_askLock);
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
    const QMetaObject::Connection c = connect(this, &OrvelSession::jobEnded, &loop,
                                              [&](int which, const JobResult &result) {
                                                  if (which != job)
                                                      return;
                                                  ended = result;
                                                  done = true;
                                                  loop.quit();
                                              });
    QTimer poll;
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
    m_stopWanted = {};
    return ended;
}
