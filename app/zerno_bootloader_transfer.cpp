// Configuration Get / Set between the configuration set and the device's configuration
// store, and the two global timers of the Globals tab.
#include "app/zerno_bootloader.h"

#include <QDebug>
#include <QMessageBox>
#include <QTextBrowser>

#include <cstring>
#include <vector>

#include "app/cfgstateview.h"
#include "config/cfgorigins.h"
#include "config/cfgset.h"
#include "config/globaltimers.h"
#include "config/versionblock.h"
#include "device/usbtalix.h"
#include "ui_zerno_bootloader.h"

namespace {

// Reads the firmware's version block. Returns the device result (0: the block was read);
// *versionOk tells whether the firmware may take part in a transfer, which is every
// firmware whose block can be read.
int checkDeviceVersion(USBTALIX *device, bool *versionOk)
{
    *versionOk = false;
    unsigned char block[48] = {};
    const int result = device->ReadVersionBlock(block);
    if (result != 0)
        return result;
    const DeviceVersion v = parseVersionBlock(block);
    qDebug("v.version_major=%d, v.version_minor=%d, rev_nr=%d, ", v.major, v.minor, v.revision);
    *versionOk = true;
    return 0;
}

// A 16-record buffer that the transfer reads into; it lives for one run of a slot.
using ScratchSet = std::vector<unsigned char>;

// The version check both transfers start with; false when the transfer must not go on.
// A device that did not answer is a connection problem, not a reason to upgrade.
bool transferMayStart(QWidget *window, USBTALIX *device)
{
    bool versionOk = false;
    if (checkDeviceVersion(device, &versionOk) != 0) {
        QMessageBox::critical(window, Zerno_bootloader::tr("USB"), Zerno_bootloader::tr("USB Connection problem"),
                              QMessageBox::Ok);
        return false;
    }
    if (!versionOk) {
        QMessageBox::critical(window, Zerno_bootloader::tr("Device version error"),
                              Zerno_bootloader::tr("Please upgrade"), QMessageBox::Ok);
        return false;
    }
    return true;
}

// Reads configuration n into the scratch set and, once it is complete, into the set.
// Returns 0, or the failed read's result when the user gives up.
int getConfiguration(QWidget *window, USBTALIX *device, ScratchSet &scratch, int n)
{
    for (;;) {
        const int result = device->ReadConfig(scratch.data(), n);
        if (result == 0) {
            std::memcpy(CfgSet::recordData(n), scratch.data() + n * CfgRecord::kSize, CfgRecord::kSize);
            return 0;
        }
        const auto answer = QMessageBox::critical(window, Zerno_bootloader::tr("Error"),
                                                  Zerno_bootloader::tr("GetMusicConfiguration Error! \nCheck USB Cable\nRepeat? "),
                                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (answer != QMessageBox::Yes)
            return result;
    }
}

// The log line that ends a Get: how many configurations were read (a prefix of the set).
QString getOutcome(int read)
{
    if (read == CfgSet::kRecords)
        return Zerno_bootloader::tr("Read %1 configurations from the Orvel").arg(CfgSet::kRecords);
    if (read == 0)
        return Zerno_bootloader::tr("Read no configuration from the Orvel; reading stopped at 1");
    if (read == 1)
        return Zerno_bootloader::tr("Read configuration 1 of %1; reading stopped at 2").arg(CfgSet::kRecords);
    return Zerno_bootloader::tr("Read configurations 1-%1 of %2; reading stopped at %3")
        .arg(read)
        .arg(CfgSet::kRecords)
        .arg(read + 1);
}

// The log line that ends a Set: how many configurations were written and verified.
QString setOutcome(int written)
{
    if (written == CfgSet::kRecords)
        return Zerno_bootloader::tr("Wrote and verified %1 configurations; the Orvel took them up").arg(CfgSet::kRecords);
    if (written == 0)
        return Zerno_bootloader::tr("Wrote no configuration; writing stopped at 1, the Orvel keeps what it held");
    return Zerno_bootloader::tr("Wrote and verified configurations 1-%1 of %2; writing stopped at %3, "
                                "the Orvel keeps what it held from there on")
        .arg(written)
        .arg(CfgSet::kRecords)
        .arg(written + 1);
}

} // namespace

void Zerno_bootloader::slotCfgGet(bool)
{
    if (!transferMayStart(this, device)) {
        ui->txt->append(tr("Nothing was read: the Orvel did not answer"));
        return;
    }

    ScratchSet scratch(CfgSet::kSetSize);
    int read = 0;
    for (int n = 0; n < CfgSet::kRecords; ++n) {
        if (getConfiguration(this, device, scratch, n) != 0)
            break;
        CfgOrigins::readFromOrvel(n);
        ++read;
    }
    slotCurrentCfgChanged(CfgSet::current() + 1);
    slotRefreshFFT(0, 0);
    ui->txt->append(getOutcome(read));
}

void Zerno_bootloader::slotCfgSet(bool)
{
    if (!cfgState->confirmSet()) {
        ui->txt->append(tr("Configuration Set cancelled; nothing was sent"));
        return;
    }
    if (!transferMayStart(this, device)) {
        ui->txt->append(tr("Nothing was written: the Orvel did not answer"));
        return;
    }

    ScratchSet scratch(CfgSet::kSetSize);
    int n = 0;
    while (n < CfgSet::kRecords) {
        const unsigned char *record = CfgSet::recordData(n);
        const bool written = device->WriteConfig(CfgSet::data(), n) == 0
                             && device->ReadConfig(scratch.data(), n) == 0
                             && std::memcmp(scratch.data() + n * CfgRecord::kSize, record, CfgRecord::kSize) == 0;
        if (written) {
            CfgOrigins::writtenToOrvel(n);
            ++n;
            continue;
        }
        ui->txt->append(tr("Configuration %0 Set - Error").arg(n));
        const auto answer = QMessageBox::critical(this, tr("Error"),
                                                  tr("Configuration %0 Set - Error\nCheck USB Cable!\nContinue?").arg(n),
                                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            break;
    }
    device->UpdateConfig();
    cfgState->refresh();
    ui->txt->append(setOutcome(n));
}

// Reading a timer sets its spin box; the spin box announces a change only when the value
// it shows (rounded to a tenth, held to 0.0..20.0) differs from before, and only then is
// the shown value written back to the device.
void Zerno_bootloader::slotGetDeviceOnTime(bool)
{
    quint16 ms = 0;
    if (device->GetDeviceOnTime(ms) != 0)
        return;
    qDebug("GetDeviceOnTime = %d", int(ms));
    ui->doubleSpinBoxDeviceOnTime->setValue(GlobalTimers::secondsFromMilliseconds(ms));
    CfgOrigins::timerStored(CfgOrigins::DeviceOnTime, ui->doubleSpinBoxDeviceOnTime->value());
    cfgState->refresh();
}

void Zerno_bootloader::slotGetStreamOnTime(bool)
{
    quint16 ms = 0;
    if (device->GetStreamOnTime(ms) != 0)
        return;
    qDebug("GetStreamOnTime = %d", int(ms));
    ui->doubleSpinBoxStreamOnTime->setValue(GlobalTimers::secondsFromMilliseconds(ms));
    CfgOrigins::timerStored(CfgOrigins::StreamOnTime, ui->doubleSpinBoxStreamOnTime->value());
    cfgState->refresh();
}

void Zerno_bootloader::slotSetDeviceOnTime(double d)
{
    const quint16 ms = GlobalTimers::millisecondsFromSeconds(d);
    if (device->SetDeviceOnTime(ms) != 0)
        return;
    CfgOrigins::timerStored(CfgOrigins::DeviceOnTime, d);
    qDebug("SetDeviceOnTime = %d", int(ms));
}

void Zerno_bootloader::slotSetStreamOnTime(double d)
{
    const quint16 ms = GlobalTimers::millisecondsFromSeconds(d);
    if (device->SetStreamOnTime(ms) != 0)
        return;
    CfgOrigins::timerStored(CfgOrigins::StreamOnTime, d);
    qDebug("SetStreamOnTime = %d", int(ms));
}
