#include "app/zerno_bootloader.h"
#include "ui_zerno_bootloader.h"

#include "app/devicestatus.h"
#include "device/usbtalix.h"

#include <QDebug>

void Zerno_bootloader::slotpushButtonConnect(bool)
{
    qDebug("Zerno_bootloader::slotpushButtonConnect(bool t)");
    if (device->Open() == 0) {
        qDebug("Connect OK");
        ui->txt->append(tr("Connect OK"));
        deviceStatus->noteOpened(*device);
    } else {
        qDebug("Connect ERROR");
        ui->txt->append(tr("Connect ERROR"));
        const QString refused = DeviceStatus::openProblemMessage(device->LastOpenProblem());
        if (!refused.isEmpty())
            ui->txt->append(refused);
    }
}

void Zerno_bootloader::slotpushButtonDisconnect(bool)
{
    device->Close();
    qDebug("Zerno_bootloader::slotpushButtonDisconnect(bool t)");
}
