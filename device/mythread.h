#pragma once

#include <QThread>
#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "device/liveframes.h"

class USBTALIX;

// The live data poller: while polling is wanted it reads the device's spectrum and DMX
// output and input pipes every few milliseconds, publishes them to the unit's live frames
// and emits tx_complete() after each poll, from its own thread.
//
// The thread is ended cooperatively: terminate() and terminateForGood() ask the loop to
// stop (it stops at the top of the loop or between two transfers, never inside one) and
// wait for it. They hide QThread::terminate(); the thread is never killed.
class MyThread : public QThread
{
    Q_OBJECT

public:
    // device: the unit's device link; frames: the unit's live frames, which the views of
    // that unit read (neither owned; both outlive the poller).
    MyThread(QObject *parent, USBTALIX *device, LiveFrames *frames);
    ~MyThread() override;

    bool isWorking() const { return working.load(); }
    // The frames this poller publishes into.
    LiveFrames *frames() const { return liveFrames; }

signals:
    // After every poll, whatever the transfers returned.
    void tx_complete();

public slots:
    // Ends the loop, waits up to 3000 ms for the thread, then closes the device link.
    void terminateForGood();
    // Ends the loop and waits up to 3000 ms for the thread.
    void terminate();
    void stop_work();
    void start_work();

protected:
    void run() override;

private:
    // The polling loop itself; run() adds the end-of-run handshake around it.
    void pollLoop();
    // Waits for the thread and then takes the loop's end over from it (see runEnded).
    void join(unsigned long ms);
    void requestEnd();
    // Sleeps up to ms milliseconds; returns early when woken. True when the end was asked.
    bool pause(int ms);
    bool endRequested() const { return ending.load(); }

    USBTALIX *device;
    LiveFrames *liveFrames;
    std::atomic<bool> working{false};
    std::atomic<bool> ending{false};
    // Stored (release) as the last thing run() does and read (acquire) by the owner after
    // QThread::wait(): the loop's last touches of this object then happen-before whatever
    // the owner does next, deleting the object included, through a std::atomic that every
    // tool can see, not only through QThread's own internal wait.
    std::atomic<bool> runEnded{false};
    std::mutex sleepLock;
    std::condition_variable wake;

    // The poller's own read buffers; only the bytes a read delivered are published.
    quint8 spectrumScratch[LiveFrames::kSpectrumBytes];
    quint8 dmxOutScratch[LiveFrames::kDmxBytes];
    quint8 dmxInScratch[LiveFrames::kDmxBytes];
};
