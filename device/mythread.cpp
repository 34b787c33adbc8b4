/*
 * Runs the polling loop on its own thread and coordinates its end with the owner. Atomic flags
 * carry the start, stop and end requests, and a condition variable wakes the loop's sleeps so a
 * request need not wait out the interval. Each poll sends one control request and three bulk
 * reads, checks for an end between them, and publishes into the shared LiveFrames.
 */
#include "device/mythread.h"

#include <QDebug>

#include <chrono>
#include <climits>

#include "device/usbtalix.h"

namespace {
constexpr int kIdleSleepMs = 100;
constexpr int kPollSleepMs = 5;
constexpr int kEndWaitMs = 3000;
using Orvel::kDmxInEndpoint;
using Orvel::kDmxOutEndpoint;
using Orvel::kSpectrumEndpoint;
} // namespace

MyThread::MyThread(QObject *parent, USBTALIX *dev, LiveFrames *frames)
    : QThread(parent), device(dev), liveFrames(frames)
{
    qDebug() << "MyThread Constructor";
}

MyThread::~MyThread()
{
    // A thread object must not die while its loop still runs.
    requestEnd();
    // ULONG_MAX is QThread's wait-forever value, so the destructor waits however long the loop
    // takes.
    join(ULONG_MAX);
    qDebug() << "MyThread Destructor";
}

void MyThread::start_work()
{
    working.store(true);
    std::lock_guard<std::mutex> locker(sleepLock);
    wake.notify_all(); // leave the idle sleep at once
}

void MyThread::stop_work()
{
    working.store(false);
}

void MyThread::terminate()
{
    requestEnd();
    // Unlike the destructor, this waits at most kEndWaitMs.
    join(kEndWaitMs);
}

void MyThread::terminateForGood()
{
    requestEnd();
    join(kEndWaitMs);
    device->Close();
}

void MyThread::join(unsigned long ms)
{
    if (wait(ms))
        runEnded.load(std::memory_order_acquire);
}

void MyThread::requestEnd()
{
    // The flag is set first and the notify is made under sleepLock. pause() then either sees the
    // flag in its check or is already waiting and gets woken.
    ending.store(true);
    std::lock_guard<std::mutex> locker(sleepLock);
    wake.notify_all();
}

bool MyThread::pause(int ms)
{
    std::unique_lock<std::mutex> locker(sleepLock);
    // wait_for can also return on a spurious wake-up, and the loop treats any early return like an
    // ordinary short sleep.
    if (!endRequested())
        wake.wait_for(locker, std::chrono::milliseconds(ms));
    return endRequested();
}

void MyThread::run()
{
    pollLoop();
    runEnded.store(true, std::memory_order_release);
}

void MyThread::pollLoop()
{
    while (!endRequested()) {
        if (!working.load()) {
            // While not working, the loop only naps and rechecks the flags.
            pause(kIdleSleepMs);
            continue;
        }
        // The short sleep between polls is also where an end request ends the loop.
        if (pause(kPollSleepMs))
            break;

        // The answer is not used: the request reopens a link that was closed or replugged.
        quint8 model[2];
        device->ControlIn(OrvelRequest::ModelCode, 0, 0, model, sizeof model);
        if (endRequested())
            break;

        // A failed read returns a negative count, which publishing ignores, so the frame keeps its
        // last contents.
        liveFrames->publishSpectrum(spectrumScratch,
                                    device->BulkRead(spectrumScratch, sizeof spectrumScratch, kSpectrumEndpoint));
        if (endRequested())
            break;
        liveFrames->publishDmxOut(dmxOutScratch, device->BulkRead(dmxOutScratch, sizeof dmxOutScratch, kDmxOutEndpoint));
        if (endRequested())
            break;
        liveFrames->publishDmxIn(dmxInScratch, device->BulkRead(dmxInScratch, sizeof dmxInScratch, kDmxInEndpoint));

        emit tx_complete();
    }
}
