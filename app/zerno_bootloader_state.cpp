// What the window guards: the close that would lose unsent changes or interrupt a
// firmware change, and the device commands while the firmware is being installed.
#include "app/zerno_bootloader.h"

#include <QAction>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBrowser>

#include "app/cfgstateview.h"
#include "config/cfgorigins.h"
#include "service/upgrader.h"
#include "ui_zerno_bootloader.h"

void Zerno_bootloader::setDeviceCommandsEnabled(bool enabled)
{
    // Every command that sends requests: the visible ones and the hidden service buttons.
    const QList<QWidget *> commands = {
        ui->pushButtonConnect,       ui->pushButtonDisconnect,          ui->pushButtonCHF,
        ui->pushButtonCfgGet,        ui->pushButtonCfgSet,              ui->pushButtonLoadAll,
        ui->pushButtonGetDeviceOnTime, ui->pushButtonGetStreamOnTime,   ui->doubleSpinBoxDeviceOnTime,
        ui->doubleSpinBoxStreamOnTime, ui->pushButtonRead,              ui->pushButtonWrite,
        ui->pushButtonWritePage,     ui->pushButtonWriteExtFlashBin,    ui->pushButtonRunApplication,
        ui->pushButtonWriteExternalFlash, ui->pushButtonReadExternalFlash, ui->pushButtonStatusGet,
        ui->pushButtonStatusSet,     ui->pushButtonStatusClr};
    for (QWidget *w : commands)
        w->setEnabled(enabled);
    // The live tabs poll the device and the Globals tab reads the timers when shown; a
    // language change would wait for the firmware change with the window frozen.
    for (QWidget *tab : {ui->tabFFT, ui->tabStreams, ui->tabGlobals})
        ui->tabWidget->setTabEnabled(ui->tabWidget->indexOf(tab), enabled);
    for (QAction *a : {ui->actionPolish, ui->actionEnglish, ui->actionDeutsch})
        a->setEnabled(enabled);
}

void Zerno_bootloader::reportFirmwareOutcome(int outcome, const QString &version)
{
    switch (Upgrader::Outcome(outcome)) {
    case Upgrader::Outcome::NotRun:
        break;
    case Upgrader::Outcome::Installed:
        ui->txt->append(tr("Firmware %1 installed; the Orvel restarted in application mode").arg(version));
        break;
    case Upgrader::Outcome::NotRestarted:
        ui->txt->append(tr("The firmware was written and verified, but the Orvel did not restart in its application; "
                           "it stays in bootloader mode. Re-plug it or install again."));
        break;
    case Upgrader::Outcome::NoAnswer:
        ui->txt->append(tr("The firmware was written and verified, but the Orvel did not answer after the restart; "
                           "its mode is unknown. Re-plug it, and install again if it stays in bootloader mode."));
        break;
    case Upgrader::Outcome::VersionUnreadable:
        ui->txt->append(tr("The firmware was written and verified and the Orvel restarted in application mode, "
                           "but its version cannot be read. Re-plug it and check it with Configuration Get."));
        break;
    case Upgrader::Outcome::WriteFailed:
    case Upgrader::Outcome::Differs:
        ui->txt->append(tr("Firmware not installed completely; the Orvel stays in bootloader mode. "
                           "Run Firmware Change again."));
        break;
    case Upgrader::Outcome::BadFile:
    case Upgrader::Outcome::DeviceError:
        ui->txt->append(tr("Firmware not installed; nothing was written to the Orvel"));
        break;
    }
}

void Zerno_bootloader::firmwareChangeEnded()
{
    firmwareChangeRunning = false;
    setDeviceCommandsEnabled(true);
}

bool Zerno_bootloader::closeMayGoOn()
{
    if (firmwareChangeRunning) {
        if (isVisible())
            QMessageBox::warning(this, tr("Firmware Change"),
                                 tr("The firmware is being installed. Closing the program now could leave the Orvel "
                                    "without working firmware. Wait until the log says how the firmware change ended."));
        return false;
    }
    // A window nobody sees asks nothing.
    if (!isVisible() || !cfgState || !cfgState->hasChanges())
        return true;

    switch (cfgState->askBeforeClose()) {
    case CfgStateView::CloseAnswer::Send:
        slotCfgSet(true);
        // The timers go along when only they differ from what the Orvel holds.
        if (CfgOrigins::timerEdited(CfgOrigins::DeviceOnTime))
            slotSetDeviceOnTime(ui->doubleSpinBoxDeviceOnTime->value());
        if (CfgOrigins::timerEdited(CfgOrigins::StreamOnTime))
            slotSetStreamOnTime(ui->doubleSpinBoxStreamOnTime->value());
        cfgState->refresh();
        return !cfgState->hasChanges();
    case CfgStateView::CloseAnswer::Save:
        slotSaveAll(true);
        return !cfgState->hasChanges();
    case CfgStateView::CloseAnswer::Discard:
        return true;
    case CfgStateView::CloseAnswer::Cancel:
        break;
    }
    return false;
}
