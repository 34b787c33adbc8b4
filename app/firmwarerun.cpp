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
        const QString text = outcomeText(outcome, version);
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

QString FirmwareRun::outcomeText(Upgrader::Outcome outcome, const QString &version)
{
    // The window's texts, in its translation context.
    const char *text = nullptr;
    switch (outcome) {
    case Upgrader::Outcome::NotRun:
        return QString();
    case Upgrader::Outcome::Installed:
        return QCoreApplication::translate("Zerno_bootloader",
                                           "Firmware %1 installed; the Orvel restarted in application mode")
            .arg(version);
    case Upgrader::Outcome::NotRestarted:
        text = QT_TRANSLATE_NOOP("Zerno_bootloader",
                                 "The firmware was written and verified, but the Orvel did not restart in its "
                                 "application; it stays in bootloader mode. Re-plug it or install again.");
        break;
    case Upgrader::Outcome::NoAnswer:
        text = QT_TRANSLATE_NOOP("Zerno_bootloader",
                                 "The firmware was written and verified, but the Orvel did not answer after the "
                                 "restart; its mode is unknown. Re-plug it, and install again if it stays in "
                                 "bootloader mode.");
        break;
    case Upgrader::Outcome::VersionUnreadable:
        text = QT_TRANSLATE_NOOP("Zerno_bootloader",
                                 "The firmware was written and verified and the Orvel restarted in application mode, "
                                 "but its version cannot be read. Re-plug it and check it with Configuration Get.");
        break;
    case Upgrader::Outcome::WriteFailed:
    case Upgrader::Outcome::Differs:
        text = QT_TRANSLATE_NOOP("Zerno_bootloader",
                                 "Firmware not installed completely; the Orvel stays in bootloader mode. "
                                 "Run Firmware Change again.");
        break;
    case Upgrader::Outcome::BadFile:
    case Upgrader::Outcome::DeviceError:
        text = QT_TRANSLATE_NOOP("Zerno_bootloader", "Firmware not installed; nothing was written to the Orvel");
        break;
    }
    return text ? QCoreApplication::translate("Zerno_bootloader", text) : QString();
}
