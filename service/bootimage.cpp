/*
 * Builds production bootloader images. readBootImage reads a HEX file into a zero-filled image of
 * the bootloader area and picks one refusal in order: reader failure, then no stored bytes, then a
 * wrong brand. writeBootImages copies that outcome, adds a range refusal, then stamps and writes
 * one file per running number from a single working copy. The year, week and index helpers supply
 * the serial prefix the caller passes in.
 */
#include "service/bootimage.h"

#include <QtEndian>

#include <QDir>

#include "config/cfgfiles.h"
#include "service/hextobin.h"

BootImageSource readBootImage(const QString &hexFile)
{
    BootImageSource source;
    source.image = QByteArray(BootImage::Size, '\0');
    source.hex = readHexFile(hexFile, source.image.data(), BootImage::Low, BootImage::High);
    // Read even when the reader failed, so the brand is always reported alongside the status.
    source.brand = bootImageBrand(source.image);
    if (!source.hex.ok())
        source.status = BootImageStatus::HexError;
    else if (source.hex.storedBytes == 0)
        source.status = BootImageStatus::NoBootloader;
    else if (source.brand != Orvel::kBrandCode)
        source.status = BootImageStatus::Brand;
    return source;
}

bool bootRangeFits(int first, int count)
{
    // Never adds first and count, so a huge count cannot overflow; once first <= 9999 the right
    // side is at least 1. Example: first 9990 with count 10 fits (9990 to 9999), count 11 does
    // not.
    return first >= 0 && count >= 1 && first <= BootImage::LastRunningNumber
        && count <= BootImage::LastRunningNumber - first + 1;
}

quint16 bootImageBrand(const QByteArray &image)
{
    return qFromLittleEndian<quint16>(image.constData() + BootImage::BrandOffset);
}

QStringList productionYears()
{
    QStringList years;
    for (int y = 10; y <= 99; ++y)
        years << QString::number(y);
    return years;
}

QStringList productionWeeks()
{
    QStringList weeks;
    for (int w = 1; w <= 53; ++w)
        weeks << QStringLiteral("%1").arg(w, 2, 10, QLatin1Char('0'));
    return weeks;
}

int productionYearIndex(const QDate &date)
{
    // The list starts at "10"; years 00 to 09 of a century fall back to its first item.
    return qMax(0, date.year() % 100 - 10);
}

int productionWeekIndex(const QDate &date)
{
    // ISO weeks 1 to 53 map to indexes 0 to 52 of productionWeeks.
    return date.weekNumber() - 1;
}

QString serialNumber(const QString &prefix, int number)
{
    return prefix + QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0'));
}

void stampSerial(QByteArray &image, const QString &serial)
{
    const QByteArray ascii = serial.toLatin1();
    const int room = image.size() - BootImage::SerialOffset;
    // room is 16 for a full-size image, so a nine-character serial fits; a shorter image takes a
    // cut serial or none.
    const int n = qMin<int>(ascii.size(), qMax(0, room));
    for (int i = 0; i < n; ++i)
        image[BootImage::SerialOffset + i] = ascii[i];
}

QString bootImageFileName(const QString &serial)
{
    return QStringLiteral("Orvel_Bootloader") + QLatin1Char('_') + serial + QStringLiteral(".bin");
}

BootImageBatch writeBootImages(const BootImageSource &source, const QString &year, const QString &week, int first,
                               int count, const QString &folder)
{
    BootImageBatch batch;
    batch.hex = source.hex;
    batch.brand = source.brand;
    batch.status = source.status;
    // Checked only after a passed source, so the source's own refusal takes precedence.
    if (batch.ok() && !bootRangeFits(first, count))
        batch.status = BootImageStatus::Range;
    if (!batch.ok())
        return batch;
    QByteArray image = source.image;
    const QString prefix = year + week + QLatin1Char('0');
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    for (int i = first; i < first + count; ++i) {
        BootImageFile file;
        file.serial = serialNumber(prefix, i);
        // Each stamp overwrites the previous serial in place; only characters past a shorter
        // serial would stay.
        stampSerial(image, file.serial);
        file.fileName = bootImageFileName(file.serial);
        file.path = folder.isEmpty() ? file.fileName : dir.filePath(file.fileName);
        const CfgFiles::Result r = CfgFiles::writeFileAtomically(file.path, image);
        // A failed write does not stop the batch; later numbers are still written, and the batch
        // keeps the first failure's reason.
        if (!r.ok()) {
            file.status = BootImageStatus::CannotWrite;
            file.detail = r.detail;
            batch.status = BootImageStatus::CannotWrite;
            if (batch.detail.isEmpty())
                batch.detail = r.detail;
        }
        batch.files << file;
    }
    return batch;
}

BootImageBatch writeBootImages(const QString &hexFile, const QString &year, const QString &week, int first,
                               int count, const QString &folder)
{
    return writeBootImages(readBootImage(hexFile), year, week, first, count, folder);
}
