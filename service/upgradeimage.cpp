/*
 * Lays out, builds and checks upgrade images and the files that carry them. Two passes over one
 * HEX file fill a zero-filled image of UpgradeImage::Size bytes at the section offsets.
 * stampChecksums then stores each section's wrapping word sum in that section's last word.
 * upgradeFileBytes serialises header, version and image and scrambles the image; the check
 * functions test the size first and then each stored checksum against a fresh sum.
 */
#include "service/upgradeimage.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

#include "device/wordscrambler.h"
#include "service/hextobin.h"

namespace UpgradeImage {
QString fileHeader()
{
    return QStringLiteral("Orvel Upgrade File Header");
}

QString fileVersion()
{
    return QStringLiteral("03");
}
} // namespace UpgradeImage

using namespace UpgradeImage;

namespace {

quint32 readWord(const char *p)
{
    return qFromLittleEndian<quint32>(p);
}

void writeWord(char *p, quint32 v)
{
    qToLittleEndian<quint32>(v, p);
}

// Sum of every word of the section but its last.
quint32 sectionSum(const QByteArray &image, int offset, int length)
{
    quint32 sum = 0;
    const char *p = image.constData() + offset;
    for (int i = 0; i < length - 4; i += 4)
        sum += readWord(p + i);
    return sum;
}

} // namespace

QByteArray newUpgradeImage()
{
    return QByteArray(Size, '\0');
}

HexRead readApplicationSection(const QString &hexFile, QByteArray &image)
{
    // The reader gets a pointer at the section's offset and the address window it may fill, AppLow
    // to AppHigh, so the image must already be Size bytes long.
    return readHexFile(hexFile, image.data() + AppOffset, AppLow, AppHigh);
}

HexRead readExternalSection(const QString &hexFile, QByteArray &image)
{
    return readHexFile(hexFile, image.data() + ExtOffset, ExtLow, ExtHigh);
}

quint16 upgradeImageBrand(const QByteArray &image)
{
    return qFromLittleEndian<quint16>(image.constData() + BrandOffset);
}

DeviceVersion upgradeImageVersion(const QByteArray &image)
{
    return parseVersionBlock(reinterpret_cast<const unsigned char *>(image.constData()) + BrandOffset);
}

quint32 applicationChecksum(const QByteArray &image)
{
    return sectionSum(image, AppOffset, AppLength);
}

quint32 externalChecksum(const QByteArray &image)
{
    return sectionSum(image, ExtOffset, ExtLength);
}

void stampChecksums(QByteArray &image)
{
    writeWord(image.data() + AppChecksumOffset, applicationChecksum(image));
    writeWord(image.data() + ExtChecksumOffset, externalChecksum(image));
}

QByteArray upgradeFileBytes(const QByteArray &image)
{
    QByteArray out;
    // The stream writes each QString as a 4-byte length followed by UTF-16, and the byte array as
    // a 4-byte length followed by its bytes. The image therefore fills the last image.size() bytes
    // of out: for a Size-byte image it starts at 393,282 - 393,216 = 66.
    out.reserve(FileSize);
    {
        QDataStream stream(&out, QIODevice::WriteOnly);
        stream << fileHeader() << fileVersion() << image;
    }
    // The image item is written plain, then scrambled where it lies (no copy of the image).
    EncodeWords(out.data() + (out.size() - image.size()), int(image.size()));
    return out;
}

CfgFiles::Result writeUpgradeFile(const QString &path, const QByteArray &image)
{
    return CfgFiles::writeFileAtomically(path, upgradeFileBytes(image));
}

UpgradeBuild buildUpgradeFile(const QString &hexFile)
{
    UpgradeBuild build;
    build.image = newUpgradeImage();
    build.application = readApplicationSection(hexFile, build.image);
    // An image without application bytes would install an all-zero application.
    if (build.application.storedBytes == 0) {
        build.status = UpgradeBuildStatus::NoApplication;
        return build;
    }
    // The brand is checked only after a clean application pass; a pass that stopped at a bad line
    // goes on to the external pass and ends as HexError.
    if (build.application.ok() && upgradeImageBrand(build.image) != Orvel::kBrandCode) {
        build.status = UpgradeBuildStatus::Brand;
        return build;
    }
    build.external = readExternalSection(hexFile, build.image);
    // Stamped even when a pass failed, so a HexError image still passes checkPlainUpgradeImage.
    stampChecksums(build.image);
    if (!build.application.ok() || !build.external.ok())
        build.status = UpgradeBuildStatus::HexError;
    return build;
}

UpgradeImageCheck checkUpgradeImage(const QByteArray &scrambledImage)
{
    if (scrambledImage.size() != Size)
        return {UpgradeImageFault::WrongSize, QStringLiteral("%1 bytes instead of %2").arg(scrambledImage.size()).arg(UpgradeImage::Size)};
    // A copy is unscrambled; the caller's bytes stay scrambled.
    QByteArray image = scrambledImage;
    DecodeWords(reinterpret_cast<uchar *>(image.data()), image.size());
    return checkPlainUpgradeImage(image);
}

UpgradeImageCheck checkPlainUpgradeImage(const QByteArray &image)
{
    if (image.size() != Size)
        return {UpgradeImageFault::WrongSize, QStringLiteral("%1 bytes instead of %2").arg(image.size()).arg(UpgradeImage::Size)};
    if (readWord(image.constData() + AppChecksumOffset) != applicationChecksum(image))
        return {UpgradeImageFault::ApplicationChecksum, QStringLiteral("the application section does not match its checksum")};
    if (readWord(image.constData() + ExtChecksumOffset) != externalChecksum(image))
        return {UpgradeImageFault::ExternalChecksum, QStringLiteral("the external section does not match its checksum")};
    return {};
}
