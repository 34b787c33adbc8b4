#pragma once

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QThread>

#include <atomic>

#include "device/orvelconstants.h"

class USBTALIX;

// Firmware change worker: installs an upgrade file through the device's bootloader.
// It checks the file, brings the device from its application into the bootloader when
// needed, writes and verifies the 120 application pages and the external flash section,
// starts the new application and waits for it to come back with its application serial
// and a readable version block. Every line for the log and the application progress
// leave through signals (queued into the GUI thread). It runs either on a thread of its
// own (start()) or on a thread the caller already has for the device link (install(),
// the window's session worker): never both at once.
class Upgrader : public QThread
{
    Q_OBJECT

public:
    // The device object is the window's, shared with the rest of the program; not owned.
    explicit Upgrader(USBTALIX *device);
    ~Upgrader() override;

    // How the last run ended; read it once the run has ended (on either thread).
    enum class Outcome {
        NotRun,
        Installed,      // written, verified, and the new application answered with its version
        BadFile,        // wrong header, wrong version or a damaged image: nothing sent
        DeviceError,    // no device, no bootloader or an unknown serial: nothing written
        WriteFailed,    // a write or read refused after writing began
        Differs,        // a page or the external section read back differently
        NotRestarted,   // written and verified, but the Orvel came back in its bootloader
        NoAnswer,       // written and verified, but the Orvel did not come back after the start (or in no known mode)
        VersionUnreadable // written, verified and restarted, but its version block cannot be read
    };
    Q_ENUM(Outcome)
    Outcome outcome() const { return lastOutcome.load(std::memory_order_acquire); }
    // The line that tells how a run ended, version as runOutcome gives it (empty for a run
    // that did not start).
    static QString outcomeText(Outcome outcome, const QString &version);

    // Installs the file named by slotSetFileName on the calling thread and returns how it
    // ended: the same signals, in the same order, as a run on the upgrader's own thread.
    // Not while that thread runs.
    Outcome install();

signals:
    void sendText(const QString &s);
    void sendPercent(int percent);
    // The read-back and expected dumps of a differing external section, a line (label)
    // or block (dump) at a time; the window logs them, orvelctl only when asked.
    void sendDump(const QString &s);
    // Emitted once at the end of every run that had a file to install; version is
    // "major.minor" from the restarted application's version block (Installed only, empty
    // otherwise). Queued into the receiver's thread: the outcome type is registered.
    void runOutcome(Upgrader::Outcome outcome, const QString &version);

public slots:
    void slotSetFileName(const QString &fileName);

protected:
    void run() override;

private:
    // The upgrade itself; run() adds the end-of-run handshake around it.
    Outcome upgrade(QString *version);
    QString takeFileName();
    // The serial number string up to its first zero byte.
    QByteArray serialString();
    // Connects with up to four attempts; false when the device never answered.
    bool connectDevice();
    // Resets the device from its application and waits for the bootloader.
    bool switchToBootloader();
    // Opens the device up to ten times, 200 ms apart, until its serial has the wanted
    // form (the bootloader after the reset, the application after the start); *seen gets
    // the last serial read (empty when the device never opened).
    bool waitForSerial(Orvel::SerialForm wanted, QByteArray *seen);
    // Starts the new application and checks that it came back; *version on Installed.
    Outcome restartApplication(QString *version);
    // The one line that says where the first difference is and how many bytes differ.
    void sendDifference(quint32 base, const unsigned char *readBack, const unsigned char *expected, int length);
    Outcome writeApplication(const QByteArray &image);
    Outcome writeExternal(const QByteArray &image);

    USBTALIX *device = nullptr;
    QMutex fileNameLock;
    // Stored (release) as the last thing run() does and read (acquire) by the destructor
    // after QThread::wait(): the run's last touches of this object then happen-before its
    // deletion through a std::atomic that every tool can see, not only through QThread's
    // own internal wait.
    std::atomic<bool> runEnded{false};
    std::atomic<Outcome> lastOutcome{Outcome::NotRun};
    QString fileName;
};
