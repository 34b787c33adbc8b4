#include "device/devicedatabase.h"

#include <QDir>
#include <QFile>

namespace {

// The first line of an attribute file, trimmed; empty when it cannot be read.
QByteArray attribute(const QDir &folder, const char *name)
{
    QFile file(folder.filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Attributes are one short line; a serial number string is at most 126 characters.
    return file.readLine(256).trimmed();
}

bool hexIs(const QByteArray &text, quint16 value)
{
    bool ok = false;
    return text.toUInt(&ok, 16) == value && ok;
}

bool decimalIs(const QByteArray &text, int value)
{
    bool ok = false;
    return text.toInt(&ok, 10) == value && ok;
}

} // namespace

namespace DeviceDatabase {

QString systemRoot()
{
    return QStringLiteral("/sys/bus/usb/devices");
}

QByteArray serialOf(quint16 vendorId, quint16 productId, int bus, int address, const QString &root)
{
    const QDir devices(root);
    if (root.isEmpty() || !devices.exists())
        return {};
    // Entries are links to the device folders; interface folders ("1-2:1.0") have no ids.
    const QStringList names = devices.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : names) {
        const QDir folder(devices.filePath(name));
        if (!hexIs(attribute(folder, "idVendor"), vendorId) || !hexIs(attribute(folder, "idProduct"), productId)
            || !decimalIs(attribute(folder, "busnum"), bus) || !decimalIs(attribute(folder, "devnum"), address))
            continue;
        const QByteArray serial = attribute(folder, "serial");
        // Only printable ASCII is taken as a serial number.
        for (const char c : serial) {
            if (c < 0x20 || c > 0x7E)
                return {};
        }
        return serial;
    }
    return {};
}

} // namespace DeviceDatabase
