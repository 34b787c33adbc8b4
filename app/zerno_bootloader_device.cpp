#include "app/zerno_bootloader.h"
#include "ui_zerno_bootloader.h"

#include "device/usbtalix.h"

#include <QDebug>

void Zerno_bootloader::slotpushButtonConnect(bool)
{
    qDebug("Zerno_bootloader::slotpushButtonConnect(bool t)");
    if (device->Open() == 0) {
        qDebug("Connect OK");
        ui->txt->append(tr("Connect OK"));
    } else {
        qDebug("Connect ERROR");
        ui->txt->append(tr("Connect ERROR"));
    }
}

void Zerno_bootloader::slotpushButtonDisconnect(bool)
{
    device->Close();
    qDebug("Zerno_bootloader::slotpushButtonDisconnect(bool t)");
}
