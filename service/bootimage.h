#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include "base/outcome.h"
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

// How a step of the bootloader image builder went. Every refusal is found before any
// file is written.
enum class BootImageStatus {
    Ok,
    HexError,       // the HEX reader failed (hex says where)
    NoBootloader,   // the HEX file gave no byte for the bootloader area
    Brand,          // the brand identifier at 0x3FD0 is not 0
    Range,          // the running numbers would pass 9999
    CannotWrite     // an image file could not be written (detail: the system's reason)
};

// A bootloader HEX file read into a zero-filled image and checked for stamping: the
// reader took it whole, it gave bytes for the bootloader area and its brand is 0. Nothing
// is stamped from a file the reader did not take whole: every image would carry the
// damage under a fresh serial number.
struct BootImageSource : Outcome<BootImageStatus>
{
    QByteArray image;  // BootImage::Size bytes
    HexRead hex;       // what the reader found
    quint16 brand = 0; // bootImageBrand(image)
};
BootImageSource readBootImage(const QString &hexFile);

// One image file of a batch: Ok, or CannotWrite with the reason.
struct BootImageFile : Outcome<BootImageStatus>
{
    QString serial;
    QString fileName;    // the name alone
    QString path;        // folder + name
};

// The builder's result: a refusal (nothing written), or the files in increasing number
// order, each replaced whole or left as it was; CannotWrite when any of them failed.
struct BootImageBatch : Outcome<BootImageStatus>
{
    HexRead hex;
    quint16 brand = 0;
    QList<BootImageFile> files;
};
// Stamps one image per running number from first to first + count - 1 with the serial
// number year + week + "0" + number ("24", "05" -> "240500017") and writes each to folder
// (empty: the working folder) as bootImageFileName(serial). A source that was refused,
// or a range that does not fit (bootRangeFits), writes nothing.
BootImageBatch writeBootImages(const BootImageSource &source, const QString &year, const QString &week, int first,
                               int count, const QString &folder);
// The whole builder for a HEX path: readBootImage, then the batch.
BootImageBatch writeBootImages(const QString &hexFile, const QString &year, const QString &week, int first,
                               int count, const QString &folder);
