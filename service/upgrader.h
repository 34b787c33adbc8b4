#pragma once

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QThread>

#include <atomic>

class USBTALIX;

// Firmware change worker: installs an upgrade file through the device's bootloader.
// It checks the file, brings the device from its application into the bootloader when
// needed, writes and verifies the 120 application pages and the external flash section,
// and starts the new application. Every line for the log and the application progress
// leave through the two signals (queued into the GUI thread).
class Upgrader : public QThread
{
    Q_OBJECT

public:
    // The device object is the window's, shared with the rest of the program; not owned.
    explicit Upgrader(USBTALIX *device);
    ~Upgrader() override;

    // How a run ended, after its last log line.
    enum Outcome { NothingWritten, WritingFailed, Installed };

signals:
    void sendText(const QString &s);
    void sendPercent(int percent);
    // Emitted once at the end of every run that had a file to install (an Outcome).
    void runOutcome(int outcome);

public slots:
    void slotSetFileName(const QString &fileName);

protected:
    void run() override;

private:
    // The upgrade itself; run() adds the outcome and the end-of-run handshake. -1 when
    // there was no file to install.
    int upgrade();
    QString takeFileName();
    // The serial number string up to its first zero byte.
    QByteArray serialString();
    // Connects with up to four attempts; false when the device never answered.
    bool connectDevice();
    // Resets the device from its application and waits for the bootloader.
    bool switchToBootloader();
    bool writeApplication(const QByteArray &image);
    bool writeExternal(const QByteArray &image);

    USBTALIX *device = nullptr;
    QMutex fileNameLock;
    // Stored (release) as the last thing run() does and read (acquire) by the destructor
    // after QThread::wait(): the run's last touches of this object then happen-before its
    // deletion through a std::atomic that every tool can see, not only through QThread's
    // own internal wait.
    std::atomic<bool> runEnded{false};
    QString fileName;
};
