#pragma once

#include <QObject>
#include <QString>

#include "service/upgrader.h"

class USBTALIX;

// One firmware change at a time: owns the upgrader, knows whether a run is going on and
// turns the run's outcome into the log's closing line. The window follows busyChanged to
// lock and unlock the device commands, and the log lines and progress it passes on.
class FirmwareRun : public QObject
{
    Q_OBJECT

public:
    // The device object stays the caller's and must outlive this object.
    FirmwareRun(USBTALIX *device, QObject *parent);
    // Waits for a run that is going on: the device must not be left mid-write.
    ~FirmwareRun() override;

    bool isBusy() const { return busy; }
    Upgrader::Outcome lastOutcome() const;

    // Hands the file to the upgrader and starts it; false (nothing started) while a run is
    // going on. busyChanged(true) comes before the first request.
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
    void finish();

    Upgrader *upgrader = nullptr;
    bool busy = false;
};
