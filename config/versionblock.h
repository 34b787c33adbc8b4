#pragma once

#include <QString>
#include <QtGlobal>

// The fields of the firmware's 48-byte version block (unscrambled) that the
// configuration transfer reads.
struct DeviceVersion
{
    int major = 0;    // signed 32-bit little-endian at offset 8
    int minor = 0;    // signed 32-bit little-endian at offset 12
    int revision = 0; // ASCII decimal text at offset 0, ended by a zero byte within 8 bytes; 0 if not a number
};

DeviceVersion parseVersionBlock(const unsigned char *block48);

// The firmware as the program names it wherever it shows it (the window's status bar and
// information box, orvelctl info): the version, then the revision, "3.3 (revision 303)".
// Through the catalogues: translated in the window, English on the command line.
QString firmwareText(const DeviceVersion &version);
