#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The system's own record of attached USB devices, read without sending the device
// anything. On Linux that is sysfs: one folder per device under /sys/bus/usb/devices,
// with the attribute files idVendor, idProduct (4 hex digits), busnum, devnum (decimal)
// and, when the device has one, serial (its serial number string). Elsewhere the folder
// does not exist and nothing is known.
namespace DeviceDatabase {

// Where the database lives on this system.
QString systemRoot();

// The serial number string of the device with these ids at this bus and address, as the
// database under root records it; empty when it has no such device or no serial.
QByteArray serialOf(quint16 vendorId, quint16 productId, int bus, int address,
                    const QString &root = systemRoot());

} // namespace DeviceDatabase
