// Configuration Get / Set between the configuration set and the device's configuration
// store, and the two global timers of the Globals tab.
#include "app/zerno_bootloader.h"

#include <QMessageBox>

#include "app/devicestatus.h"
#include "app/edithistory.h"

#include "config/cfgset.h"
#include "config/cfgtransfer.h"
#include "config/timertransfer.h"
#include "device/usbtalix.h"
#include "ui_zerno_bootloader.h"

namespace {

// The version check both transfers start with; false when the transfer must not go on.
bool transferMayStart(QWidget *window, USBTALIX *device)
{
    const CfgTransfer::VersionCheck check = CfgTransfer::checkDeviceVersion(*device);
    if (check.result != 0)
        QMessageBox::critical(window, Zerno_bootloader::tr("USB"), Zerno_bootloader::tr("USB Connection problem"),
                              QMessageBox::Ok);
    if (!check.versionOk) {
        QMessageBox::critical(window, Zerno_bootloader::tr("Device version error"),
                              Zerno_bootloader::tr("Please upgrade"), QMessageBox::Ok);
        return false;
    }
    return true;
}

// Asked after a configuration could not be read: true to read it again.
bool askRepeatGet(QWidget *window)
{
    const auto answer = QMessageBox::critical(window, Zerno_bootloader::tr("Error"),
                                              Zerno_bootloader::tr("GetMusicConfiguration Error! \nCheck USB Cable\nRepeat? "),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    return answer == QMessageBox::Yes;
}

} // namespace

void Zerno_bootloader::slotCfgGet(bool)
{
    if (!transferMayStart(this, device))
        return;

    deviceStatus->noteIdentity({}, device->LastRevision());

    CfgTransfer::readConfigurations(
        *device, CfgSet::data(), [this](int, int) { return askRepeatGet(this); }, 0, CfgSet::kRecords,
        [this](int n) { deviceStatus->showActivity(tr("Reading configurations %1/%2").arg(n + 1).arg(CfgSet::kRecords)); });
    deviceStatus->endActivity();
    slotCurrentCfgChanged(CfgSet::current() + 1);
    slotRefreshFFT(0, 0);
    history->recordGet();
}

void Zerno_bootloader::slotCfgSet(bool)
{
    if (!transferMayStart(this, device))
        return;

    deviceStatus->noteIdentity({}, device->LastRevision());

    // A configuration that cannot be written, read back or differs when read back is
    // reported by its index; Yes writes it again, No skips the rest. UpdateConfig follows.
    const auto writeAgain = [this](int n, CfgTransfer::WriteOutcome) {
        ui->txt->append(tr("Configuration %0 Set - Error").arg(n));
        const auto answer = QMessageBox::critical(this, tr("Error"),
                                                  tr("Configuration %0 Set - Error\nCheck USB Cable!\nContinue?").arg(n),
                                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        return answer == QMessageBox::Yes;
    };
    CfgTransfer::writeConfigurations(
        *device, CfgSet::data(), writeAgain, 0, CfgSet::kRecords,
        [this](int n) { deviceStatus->showActivity(tr("Writing configurations %1/%2").arg(n + 1).arg(CfgSet::kRecords)); });
    deviceStatus->endActivity();
}

// Reading a timer sets its spin box; the spin box announces a change only when the value
// it shows (rounded to a tenth, held to 0.0..20.0) differs from before, and only then is
// the shown value written back to the device.
void Zerno_bootloader::slotGetDeviceOnTime(bool)
{
    const TimerTransfer::TimerRead t = TimerTransfer::readTimer(*device, TimerTransfer::Timer::DeviceOn);
    if (t.ok)
        ui->doubleSpinBoxDeviceOnTime->setValue(t.seconds);
}

void Zerno_bootloader::slotGetStreamOnTime(bool)
{
    const TimerTransfer::TimerRead t = TimerTransfer::readTimer(*device, TimerTransfer::Timer::StreamTransition);
    if (t.ok)
        ui->doubleSpinBoxStreamOnTime->setValue(t.seconds);
}

void Zerno_bootloader::slotSetDeviceOnTime(double d)
{
    TimerTransfer::writeTimer(*device, TimerTransfer::Timer::DeviceOn, d);
}

void Zerno_bootloader::slotSetStreamOnTime(double d)
{
    TimerTransfer::writeTimer(*device, TimerTransfer::Timer::StreamTransition, d);
}
