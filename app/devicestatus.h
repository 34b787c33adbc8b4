#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include "device/devicepresence.h"

class QLabel;
class QMainWindow;

// The device status shown in the window's status bar (a permanent label,
// "deviceStatusLabel"): whether an Orvel is attached and in which firmware, which Orvel
// once a command has read its serial number and version block, and what a long command
// is doing while it runs.
//
// What it shows, first match wins: the running command's text; "No Orvel attached";
// "Orvel in bootloader mode"; "Orvel <serial> · revision <n>" when both are known;
// "Orvel attached".
class DeviceStatus : public QObject
{
    Q_OBJECT

public:
    // Adds the label to the window's status bar and starts watching the bus.
    DeviceStatus(QMainWindow *window, quint16 vendorId, quint16 productId);

    QLabel *label() const { return m_label; }
    DevicePresence *presence() const { return m_presence; }

    // What a command has read: the serial number string (a trailing "b" of the
    // bootloader is dropped; empty: not read) and the version block's revision number
    // (negative: not read). Unknown values keep what was known.
    void noteIdentity(const QByteArray &serial, int revision);
    // Forgets the revision (after the firmware was replaced).
    void forgetRevision();

    // The running command's text; shown at once, also while the event loop is blocked.
    void showActivity(const QString &text);
    void endActivity();

private:
    void presenceChanged(DevicePresence::State state);
    void refresh();

    QLabel *m_label = nullptr;
    DevicePresence *m_presence = nullptr;
    QByteArray m_serial;
    int m_revision = -1;
    QString m_activity;
};
