#pragma once

#include <QThread>

class USBTALIX;

// Live data poller (minimal interface; the live views fill it in).
class MyThread : public QThread
{
    Q_OBJECT
public:
    MyThread(QObject *parent, USBTALIX *device);
    ~MyThread() override;
signals:
    void tx_complete();
public slots:
    void terminateForGood();
    void terminate();
    void stop_work();
    void start_work();
protected:
    void run() override;
private:
    USBTALIX *device;
};
