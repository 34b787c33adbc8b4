#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>

#include "config/versionblock.h"

#include "device/attachedorvel.h"
#include "device/devicepresence.h"

class QLabel;
class QMainWindow;
class UsbDevice;

// The device status shown in the window's status bar (a permanent label,
// "deviceStatusLabel"): whether an Orvel is attached, whether the program can open it,
// which Orvel and which firmware, and what a long command is doing while it runs.
//
// Which Orvel and which firmware come only from a serial number string: the one the
// system's device database recorded when the Orvel enumerated (read by the presence
// watcher without any request), else the one a command last read from it. Its tenth
// character "b" means the bootloader runs. The firmware (version and revision) comes from
// the version block a command read.
//
// What it shows, first match wins: the running command's text; "No Orvel attached";
// "2 Orvels attached, none chosen";
// "Orvel attached but cannot be opened (<reason>)" after an opening search was refused;
// "Orvel <serial> in bootloader mode"; "Orvel <serial> · firmware 3.3 (revision <n>)";
// "Orvel <serial>";
// "Orvel attached".
class DeviceStatus : public QObject
{
    Q_OBJECT

public:
    // Adds the label to the window's status bar and starts watching the bus; follows the
    // opening searches of device.
    DeviceStatus(QMainWindow *window, const UsbDevice *device, quint16 vendorId, quint16 productId);

    QLabel *label() const { return m_label; }
    DevicePresence *presence() const { return m_presence; }

    // What a command has read: the serial number string as the device reported it
    // (empty: not read) and the version block's numbers (none: not read). Unknown values
    // keep what was known.
    void noteIdentity(const QByteArray &serial, const std::optional<DeviceVersion> &firmware = std::nullopt);
    // A command's opening search accepted the Orvel (its link is open): the serial
    // number string is read from it when none is known yet (one string descriptor
    // request), and the version block its version check read, when given, is noted.
    void noteOpened(UsbDevice &device, const std::optional<DeviceVersion> &firmware = std::nullopt);
    // The unit the window talks to, chosen among several (its serial number without the
    // bootloader's "b"), and what is known of its firmware; the label names it. Until one
    // is chosen, several attached are shown as such.
    void setChosenUnit(const QByteArray &serial, const std::optional<DeviceVersion> &firmware);
    // Forgets the firmware (after it was replaced).
    void forgetFirmware();

    // The serial number string the label goes by (with the bootloader's "b"; empty when
    // unknown) and the firmware's version block (none when unknown).
    QByteArray serial() const;
    std::optional<DeviceVersion> firmware() const { return m_firmware; }

    // "Orvel 240500017": the unit named by its serial number (without the bootloader's "b").
    static QString orvelText(const QByteArray &serial);

    // The running command's text; shown at once, also while the event loop is blocked.
    void showActivity(const QString &text);
    void endActivity();

    // Why an attached Orvel cannot be opened, for a message box; empty when the problem
    // is not one of an attached Orvel.
    static QString openProblemMessage(OpenProblem problem);

private:
    void presenceChanged(DevicePresence::State state);
    void refresh();

    QLabel *m_label = nullptr;
    DevicePresence *m_presence = nullptr;
    QByteArray m_readSerial; // as a command read it
    QByteArray m_chosenUnit;
    std::optional<DeviceVersion> m_firmware;
    OpenProblem m_openProblem = OpenProblem::None;
    QString m_activity;
};
