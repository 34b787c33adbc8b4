#pragma once

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "device/liveframes.h"
#include "session/jobresult.h"

class MyThread;

// Wakes a session's own thread once its worker left reports in the outbox. Its one
// connection is made before the worker starts and never changes, so the worker's emit
// reads nothing the session's thread writes.
class SessionWaker : public QObject
{
    Q_OBJECT

signals:
    void wake();
};
class USBTALIX;
class OrvelSession;

// What a job sees while it runs on its session's worker thread: the device link, the
// cancel, progress and questions to the front end.
class JobContext
{
public:
    USBTALIX &device() const;
    // The front end asked the job to end; checked between configurations.
    bool cancelled() const;
    // Step `step` (from 1) of `steps` is starting.
    void progress(int step, int steps) const;
    // Hands the question to the front end and waits for its answer; false on No and on
    // a cancel (which also ends the wait).
    bool ask(const JobQuestion &question) const;
    // The version check passed (the firmware's version block), and the serial number read
    // after it, if any.
    void checked(const DeviceVersion &firmware, const QByteArray &serial) const;

private:
    friend class OrvelSession;
    explicit JobContext(OrvelSession &s) : session(s) {}
    OrvelSession &session;
};

// One attached Orvel: its device link, its live poller and live frames, and one worker
// thread on which every device command runs as a job. Jobs run one after the other in
// the order they were started. The session lives in the thread that made it (the window's, or
// orvelctl's main thread) and emits all of its signals there: a job's progress, its
// questions and its end travel from the worker as queued calls, so the front end is
// never called from the worker thread.
class OrvelSession : public QObject
{
    Q_OBJECT

public:
    using Body = std::function<JobResult(JobContext &)>;

    // Makes the device link (which tries to open the Orvel once).
    explicit OrvelSession(QObject *parent = nullptr);
    // Takes over a device link that is already set up (serial filter, give-up limit).
    explicit OrvelSession(std::unique_ptr<USBTALIX> device, QObject *parent = nullptr);
    // Cancels what runs, waits for the worker (the configuration in flight ends first),
    // ends the poller and closes the link.
    ~OrvelSession() override;
    OrvelSession(const OrvelSession &) = delete;
    OrvelSession &operator=(const OrvelSession &) = delete;

    USBTALIX *device() const { return m_device.get(); }
    // The live poller, made on first use (not started): a front end without live views
    // (orvelctl) has none. It publishes into liveFrames().
    MyThread *poller();
    // This unit's live frames, which its live views read; they live as long as the
    // session.
    LiveFrames *liveFrames() { return &m_frames; }
    // Ends the poller's thread and drops it (a window that goes ends its live views first).
    void endPoller();

    // Queues a job; it runs once those before it have ended. Returns the job's number.
    int start(JobKind kind, Body body);
    // Whether a job is queued or running, or its end not yet announced.
    bool busy() const { return m_pending > 0; }
    // Asks the running job to end after the configuration in flight; a question it
    // waits on is answered No. Jobs queued behind it are cancelled too.
    void cancel();
    // The answer to the question the running job waits on.
    void answer(bool yes);

    // Runs a job and waits for its end, spinning an event loop: for a front end without
    // one of its own (orvelctl). stopWanted (called from any thread) cancels the job: the
    // job asks it between configurations. Not while other jobs are queued.
    JobResult run(JobKind kind, Body body, const std::function<bool()> &stopWanted = {});

signals:
    void jobStarted(int job, JobKind kind);
    // After the version check of a job that makes one.
    void deviceChecked(const DeviceVersion &firmware, const QByteArray &serial);
    void progress(int step, int steps);
    void question(const JobQuestion &question);
    void jobEnded(int job, const JobResult &result);

private:
    friend class JobContext;
    void emitLater(std::function<void()> f);
    void drainOutbox();
    void workerLoop();
    void construct();

    std::unique_ptr<USBTALIX> m_device;
    LiveFrames m_frames;
    std::unique_ptr<MyThread> m_poller;
    // Jobs pass to the worker, and what they report passes back, under these locks: the
    // hand-over is ours, not the event queue's, so the thread checker sees it.
    struct Queued
    {
        int job = 0;
        JobKind kind = JobKind::Connect;
        Body body;
    };
    std::mutex m_queueLock;
    std::condition_variable m_queued;
    std::deque<Queued> m_jobs;
    bool m_quit = false;
    std::mutex m_outLock;
    std::vector<std::function<void()>> m_outbox;
    SessionWaker m_waker;
    std::thread m_worker;
    int m_pending = 0;           // owner thread only
    int m_lastJob = 0;
    std::atomic<int> m_cancelUpTo{0}; // jobs up to this number are cancelled
    std::atomic<int> m_running{0};
    std::function<bool()> m_stopWanted; // set by run() before its job starts
    std::mutex m_askLock;
    std::condition_variable m_answered;
    std::optional<bool> m_answer;
};
