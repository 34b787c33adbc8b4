#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "device/orvelconstants.h"
#include "virtual/virtualorvel.h"

// A stand-in for the system's device database (sysfs): a folder per device with the
// attribute files idVendor, idProduct, busnum, devnum and serial. sync() makes it
// describe the virtual bus as the system would after enumeration: one folder per plugged
// device (bus 1, address = bus position + 2, as the virtual library reports them), with
// the serial number string the device reports in its present mode. Folders of other
// devices can be added to show that only the Orvel's ids at its address count.
class StandInDatabase
{
public:
    StandInDatabase() { QDir(m_dir.path()).mkpath(QStringLiteral("usb1")); } // a root hub, no ids of ours

    QString root() const { return m_dir.path(); }

    void sync()
    {
        for (int device = 0; device < VirtualOrvel::deviceCount(); ++device) {
            const QString name = QStringLiteral("1-%1").arg(device + 2);
            if (!VirtualOrvel::isPlugged(device)) {
                QDir(m_dir.filePath(name)).removeRecursively();
                continue;
            }
            QByteArray serial = VirtualOrvel::serial(device);
            if (VirtualOrvel::mode(device) == VirtualOrvel::Mode::Bootloader)
                serial += Orvel::kBootloaderSerialSuffix;
            record(name, Orvel::kVendorId, Orvel::kProductId, 1, device + 2, serial);
        }
    }

    // One device folder; an empty serial writes no serial attribute.
    void record(const QString &name, quint16 vendor, quint16 product, int bus, int address, const QByteArray &serial)
    {
        QDir folder(m_dir.filePath(name));
        folder.removeRecursively();
        QDir(m_dir.path()).mkpath(name);
        write(folder, "idVendor", QByteArray::number(vendor, 16).rightJustified(4, '0'));
        write(folder, "idProduct", QByteArray::number(product, 16).rightJustified(4, '0'));
        write(folder, "busnum", QByteArray::number(bus));
        write(folder, "devnum", QByteArray::number(address));
        if (!serial.isEmpty())
            write(folder, "serial", serial);
    }

private:
    static void write(const QDir &folder, const char *attribute, const QByteArray &value)
    {
        QFile f(folder.filePath(QString::fromLatin1(attribute)));
        if (f.open(QIODevice::WriteOnly))
            f.write(value + '\n');
    }

    QTemporaryDir m_dir;
};
