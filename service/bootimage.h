#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

// Bootloader images for production: the 16 KB bootloader area of internal flash, stamped
// with a serial number YYWW0NNNN at 0x3FF0 (inside the bootloader's version block).
namespace BootImage {
constexpr int Size = 0x4000;
constexpr quint32 Low = 0x08000000;
constexpr quint32 High = 0x08003FFF;
constexpr int BrandOffset = 0x3FD0;
constexpr int SerialOffset = 0x3FF0;
} // namespace BootImage

// Zero-filled image with the HEX file's bootloader area read into it; the HexToBin result
// goes to *result when given.
QByteArray readBootImage(const QString &hexFile, int *result = nullptr);

// Brand identifier at 0x3FD0 (little-endian 16 bits).
quint16 bootImageBrand(const QByteArray &image);

// The year list "10" … "99" and the week list "01" … "53".
QStringList productionYears();
QStringList productionWeeks();
// Indexes to preselect for a date: its year modulo 100, and its ISO week.
int productionYearIndex(const QDate &date);
int productionWeekIndex(const QDate &date);

// prefix + number with at least four digits: "24050" + 17 -> "240500017".
QString serialNumber(const QString &prefix, int number);

// Copies the serial number's characters into the image at 0x3FF0 (no terminator).
void stampSerial(QByteArray &image, const QString &serial);

// "Orvel_Bootloader_" + serial + ".bin"
QString bootImageFileName(const QString &serial);
