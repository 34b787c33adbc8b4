#pragma once

#include <QString>
#include <QThread>

class USBTALIX;

// Firmware upgrade worker (minimal interface; the firmware tools fill it in).
class Upgrader : public QThread
{
    Q_OBJECT
public:
    explicit Upgrader(USBTALIX *device);
signals:
    void sendText(const QString &text);
    void sendPercent(int percent);
protected:
    void run() override;
private:
    USBTALIX *device;
};
