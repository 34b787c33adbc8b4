/*
 * Reads the version block into a DeviceVersion and formats that for display. parseVersionBlock
 * reads the first 16 bytes of the block, so at least that many must be readable.
 */
#include "config/versionblock.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QtEndian>

DeviceVersion parseVersionBlock(const unsigned char *block48)
{
    DeviceVersion v;
    const char *text = reinterpret_cast<const char *>(block48);
    int length = 0;
    // The revision text ends at the first zero byte or after 8 bytes, whichever comes first, so an
    // 8-character text needs no terminator.
    while (length < 8 && text[length] != '\0')
        ++length;
    bool ok = false;
    const int revision = QByteArray(text, length).toInt(&ok, 10);
    v.revision = ok ? revision : 0;
    v.major = qFromLittleEndian<qint32>(block48 + 8);
    v.minor = qFromLittleEndian<qint32>(block48 + 12);
    return v;
}

QString firmwareText(const DeviceVersion &version)
{
    return QCoreApplication::translate("DeviceVersion", "%1.%2 (revision %3)")
        .arg(version.major)
        .arg(version.minor)
        .arg(version.revision);
}
