#include "service/bootimage.h"

#include <QtEndian>

#include <QDir>

#include "config/cfgfiles.h"
#include "service/hextobin.h"

QByteArray readBootImage(const QString &hexFile, HexRead *read)
{
    QByteArray image(BootImage::Size, '\0');
    const HexRead r = readHexFile(hexFile, image.data(), BootImage::Low, BootImage::High);
    if (read)
        *read = r;
    return image;
}

bool bootRangeFits(int first, int count)
{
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
    const int n = qMin<int>(ascii.size(), qMax(0, room));
    for (int i = 0; i < n; ++i)
        image[BootImage::SerialOffset + i] = ascii[i];
}

QString bootImageFileName(const QString &serial)
{
    return QStringLiteral("Orvel_Bootloader") + QLatin1Char('_') + serial + QStringLiteral(".bin");
}

QList<BootImageFile> writeBootImages(QByteArray image, const QString &prefix, int first, int count,
                                     const QString &folder)
{
    QList<BootImageFile> files;
    if (!bootRangeFits(first, count))
        return files;
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    for (int i = first; i < first + count; ++i) {
        BootImageFile file;
        file.serial = serialNumber(prefix, i);
        stampSerial(image, file.serial);
        file.fileName = bootImageFileName(file.serial);
        file.path = folder.isEmpty() ? file.fileName : dir.filePath(file.fileName);
        const CfgFiles::Result r = CfgFiles::writeFileAtomically(file.path, image);
        file.written = r.ok();
        file.error = r.detail;
        files << file;
    }
    return files;
}

BootImageBatch writeBootImages(const QString &hexFile, const QString &year, const QString &week, int first,
                               int count, const QString &folder)
{
    BootImageBatch batch;
    const QByteArray image = readBootImage(hexFile, &batch.hex);
    batch.brand = bootImageBrand(image);
    if (!batch.hex.ok())
        batch.refusal = BootImageRefusal::HexError;
    else if (batch.hex.storedBytes == 0)
        batch.refusal = BootImageRefusal::NoBootloader;
    else if (batch.brand != Orvel::kBrandCode)
        batch.refusal = BootImageRefusal::Brand;
    else if (!bootRangeFits(first, count))
        batch.refusal = BootImageRefusal::Range;
    if (batch.refusal != BootImageRefusal::None)
        return batch;
    batch.files = writeBootImages(image, year + week + QLatin1Char('0'), first, count, folder);
    return batch;
}
