#pragma once

#include <QObject>
#include <QString>

#include "service/upgrader.h"

class OrvelSession;
struct JobResult;

// One firmware change at a time: owns the upgrader, runs it as a job of the Orvel's
// session (on the session's worker, the thread every device command of the window runs
// on), knows whether a run is going on and turns the run's outcome into the log's closing
// line. The window follows busyChanged to lock and unlock the device commands, and the
// log lines and progress it passes on. A run is never cancelled once it started.
class FirmwareRun : public QObject
{
    Q_OBJECT

public:
    // The session stays the caller's. It must end (which waits for the job in flight)
    // before this object goes: the job runs this object's upgrader.
    FirmwareRun(OrvelSession *session, QObject *parent);
    ~FirmwareRun() override;

    bool isBusy() const { return busy; }
    Upgrader::Outcome lastOutcome() const;

    // Hands the file to the upgrader and starts its job; false (nothing started) while a
    // run is going on. busyChanged(true) comes before the first request.
    bool start(const QString &path);

signals:
    void busyChanged(bool busy);
    // Lines for the log: the upgrader's own, then the outcome line.
    void logLine(const QString &line);
    // Percent of the application pages written.
    void percent(int percent);
    // The run has ended (before busyChanged(false)).
    void ended(Upgrader::Outcome outcome);

private:
    void finish(int job);

    OrvelSession *session = nullptr;
    Upgrader *upgrader = nullptr;
    bool busy = false;
    int job = 0; // the session's number of the run going on
};
