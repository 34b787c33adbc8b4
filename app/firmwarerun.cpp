#include "app/firmwarerun.h"

#include <QCoreApplication>

FirmwareRun::FirmwareRun(USBTALIX *device, QObject *parent)
    : QObject(parent), upgrader(new Upgrader(device))
{
    // The upgrader's signals come queued from its thread, in the order it sent them.
    connect(upgrader, &Upgrader::sendText, this, &FirmwareRun::logLine);
    connect(upgrader, &Upgrader::sendDump, this, &FirmwareRun::logLine);
    connect(upgrader, &Upgrader::sendPercent, this, &FirmwareRun::percent);
    connect(upgrader, &Upgrader::runOutcome, this, [this](Upgrader::Outcome outcome, const QString &version) {
        const QString text = Upgrader::outcomeText(outcome, version);
        if (!text.isEmpty())
            emit logLine(text);
    });
    connect(upgrader, &QThread::finished, this, &FirmwareRun::finish);
}

FirmwareRun::~FirmwareRun()
{
    if (upgrader->isRunning())
        upgrader->wait();
    delete upgrader;
}

Upgrader::Outcome FirmwareRun::lastOutcome() const
{
    return upgrader->outcome();
}

bool FirmwareRun::start(const QString &path)
{
    upgrader->slotSetFileName(path);
    if (busy || upgrader->isRunning())
        return false;
    busy = true;
    emit busyChanged(true);
    upgrader->start();
    return true;
}

void FirmwareRun::finish()
{
    emit ended(upgrader->outcome());
    busy = false;
    emit busyChanged(false);
}
