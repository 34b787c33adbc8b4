#pragma once

#include <QByteArray>
#include <QObject>

// USB transport over libusb-1.0 (minimal interface; the device link fills it in).
class UsbDevice : public QObject
{
    Q_OBJECT
public:
    UsbDevice();
    ~UsbDevice() override;
    int Open();
    void Close();
};
