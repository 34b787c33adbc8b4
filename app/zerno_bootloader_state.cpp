// What the window guards: the close that would lose unsent changes or interrupt a
// firmware change, and the device commands while the firmware is being installed.
#include "app/zerno_bootloader.h"

#include <QAction>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBrowser>

#include "app/cfgstateview.h"
#include "app/configsession.h"
#include "app/devicestatus.h"
#include "app/firmwarerun.h"
#include "config/cfgdocument.h"
#include "config/cfgorigins.h"
#include "session/orvelsession.h"
#include "ui_zerno_bootloader.h"

void Zerno_bootloader::setDeviceCommandsEnabled(bool enabled)
{
    setCommandButtonsEnabled(enabled);
    // The live tabs poll the device and the Globals tab reads the timers when shown; a
    // language change would wait for the firmware change with the window frozen.
    for (QWidget *tab : {ui->tabFFT, ui->tabStreams, ui->tabGlobals})
        ui->tabWidget->setTabEnabled(ui->tabWidget->indexOf(tab), enabled);
    for (QAction *a : {ui->actionPolish, ui->actionEnglish, ui->actionDeutsch})
        a->setEnabled(enabled);
}

void Zerno_bootloader::setCommandButtonsEnabled(bool enabled)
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
}

void Zerno_bootloader::showFirmwareBusy(bool busy)
{
    if (busy) {
        resetProgress();
        deviceStatus->forgetFirmware(); // the version block is about to be replaced
        deviceStatus->showActivity(tr("Installing firmware %1%").arg(0));
    }
    // Until the run ends, nothing else talks to the device and the window stays.
    setDeviceCommandsEnabled(!busy);
}

bool Zerno_bootloader::closeMayGoOn()
{
    if (firmwareRun->isBusy()) {
        if (isVisible())
            QMessageBox::warning(this, tr("Firmware Change"),
                                 tr("The firmware is being installed. Closing the program now could leave the Orvel "
                                    "without working firmware. Wait until the log says how the firmware change ended."));
        return false;
    }
    // A device command in flight ends after its configuration, with its outcome logged.
    if (orvel->busy()) {
        orvel->cancel();
        waitForJobs();
    }
    // Another unit's edits first: closing ends the run for every unit.
    if (!otherUnitsMayClose())
        return false;
    // A window nobody sees asks nothing.
    if (!isVisible() || !cfgState || !cfgState->hasChanges())
        return true;

    switch (cfgState->askBeforeClose()) {
    case CfgStateView::CloseAnswer::Send:
        // What the Orvel does not hold: the configurations, then the timers.
        if (!document->origins().toSend().isEmpty()) {
            slotSendChanged(true);
            waitForJobs();
        }
        for (const auto t : {CfgOrigins::DeviceOnTime, CfgOrigins::StreamOnTime})
            if (!document->origins().timerOnOrvel(t))
                session->setTimer(t, session->timer(t));
        cfgState->refresh();
        return !cfgState->hasChanges();
    case CfgStateView::CloseAnswer::Save:
        // A file keeps safe what it holds; the Orvel still lacks it, which was the choice.
        slotSaveAll(true);
        return !cfgState->somethingOnlyHere();
    case CfgStateView::CloseAnswer::Discard:
        return true;
    case CfgStateView::CloseAnswer::Cancel:
        break;
    }
    return false;
}
