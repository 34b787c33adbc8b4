#pragma once

#include "device/usbdevice.h"

// The Orvel's command set (minimal interface; the device link fills it in).
class USBTALIX : public UsbDevice
{
    Q_OBJECT
public:
    USBTALIX();
signals:
    void sendPercentExtFlashWrite(int percent);
    void sendPercentExtFlashRead(int percent);
};
