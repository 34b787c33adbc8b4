/*
 * Runs one firmware change as a job of the session. start passes the path to the upgrader, marks
 * the run busy and keeps the job number the session returns. finish is reached through the
 * session's jobEnded and ignores any number but that one. It emits ended and then
 * busyChanged(false). The upgrader's text, dump and percent signals are forwarded as they come,
 * and its outcome adds one more log line when outcomeText is not empty.
 */
#include "app/firmwarerun.h"

#include <QCoreApplication>

#include "session/orvelsession.h"
#include "service/servicejobs.h"

FirmwareRun::FirmwareRun(OrvelSession *orvelSession, QObject *parent)
    : QObject(parent), session(orvelSession), upgrader(new Upgrader(orvelSession->device()))
{
    // The upgrader's signals come queued from the session's worker, in the order it sent
    // them and before the session announces the job's end.
    connect(upgrader, &Upgrader::sendText, this, &FirmwareRun::logLine);
    connect(upgrader, &Upgrader::sendDump, this, &FirmwareRun::logLine);
    connect(upgrader, &Upgrader::sendPercent, this, &FirmwareRun::percent);
    connect(upgrader, &Upgrader::runOutcome, this, [this](Upgrader::Outcome outcome, const QString &version) {
        const QString text = Upgrader::outcomeText(outcome, version);
        if (!text.isEmpty())
            emit logLine(text);
    });
    connect(session, &OrvelSession::jobEnded, this, &FirmwareRun::finish);
}

FirmwareRun::~FirmwareRun()
{
    // The upgrader is created without a parent, so it is deleted here by hand.
    delete upgrader;
}

Upgrader::Outcome FirmwareRun::lastOutcome() const
{
    return upgrader->outcome();
}

bool FirmwareRun::start(const QString &path)
{
    if (busy)
        return false;
    upgrader->slotSetFileName(path);
    busy = true;
    emit busyChanged(true);
    job = session->start(JobKind::FirmwareChange, ServiceJobs::installFirmware(*upgrader));
    return true;
}

void FirmwareRun::finish(int which)
{
    // Only the matching job ends a run, and only once: a second jobEnded for it finds busy already
    // false.
    if (!busy || which != job)
        return;
    emit ended(upgrader->outcome());
    busy = false;
    emit busyChanged(false);
}
