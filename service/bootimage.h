#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include "device/orvelconstants.h"
#include "service/hextobin.h"

// Bootloader images for production: the 16 KB bootloader area of internal flash, stamped
// with a serial number YYWW0NNNN at 0x3FF0 (inside the bootloader's version block).
namespace BootImage {
constexpr quint32 Low = Orvel::kInternalFlashBase;
constexpr quint32 High = Orvel::kApplicationBase - 1;
constexpr int Size = int(High - Low + 1);
constexpr int BrandOffset = int(Orvel::kBootVersionBlockAddress - Low);
constexpr int SerialOffset = BrandOffset + Orvel::kBootSerialOffset;
static_assert(Size == 0x4000 && BrandOffset == 0x3FD0 && SerialOffset == 0x3FF0, "bootloader image layout");
// Running numbers have four digits, so that every serial number has nine characters (a
// tenth would read as the bootloader's "b" form, or as no form at all).
constexpr int LastRunningNumber = 9999;
} // namespace BootImage

// Zero-filled image with the HEX file's bootloader area read into it; what the reader
// found goes to *read when given.
QByteArray readBootImage(const QString &hexFile, HexRead *read = nullptr);

// Whether count images from running number first stay within 0 to 9999.
bool bootRangeFits(int first, int count);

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

// The bootloader image builder: one image per running number, each stamped with its
// serial number and written to folder as bootImageFileName(serial).
struct BootImageFile
{
    QString serial;
    QString fileName;    // the name alone
    QString path;        // folder + name
    bool written = false;
    QString error;       // why it was not written
};
// prefix is year + week + "0" (for example "24050"). Each file is replaced whole or left
// as it was. Files are written in increasing number order. A range that does not fit
// (bootRangeFits) writes nothing and returns an empty list.
QList<BootImageFile> writeBootImages(QByteArray image, const QString &prefix, int first, int count,
                                     const QString &folder);

// Why a batch wrote nothing; each is found before any file is written.
enum class BootImageRefusal {
    None,
    HexError,       // the HEX reader failed (BootImageBatch::hex says where)
    NoBootloader,   // the HEX file gave no byte for the bootloader area
    Brand,          // the brand identifier at 0x3FD0 is not 0
    Range           // the running numbers would pass 9999
};
struct BootImageBatch
{
    HexRead hex;
    BootImageRefusal refusal = BootImageRefusal::None;
    quint16 brand = 0;
    QList<BootImageFile> files;
};
// The whole builder for a HEX path and the year and week texts ("24", "05").
BootImageBatch writeBootImages(const QString &hexFile, const QString &year, const QString &week, int first,
                               int count, const QString &folder);
