#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class QIODevice;

// The upgrade image: 393,216 bytes mirroring internal flash from 0x08000000 (bootloader
// area, then the application section with its version block and checksum) followed by
// the external flash section with its checksum. An upgrade file (.upg) holds it scrambled,
// after a header text and a version text, as three data stream items.
namespace UpgradeImage {
constexpr int Size = 0x60000;
constexpr quint32 FlashBase = 0x08000000;

constexpr int AppOffset = 0x04000;
constexpr int AppLength = 0x3C000;
constexpr quint32 AppLow = 0x08004000;
constexpr quint32 AppHigh = 0x0803FFFF;
constexpr int BrandOffset = 0x3FFD0;
constexpr int AppChecksumOffset = 0x3FFFC;

constexpr int ExtOffset = 0x40000;
constexpr int ExtLength = 0x1B000;
constexpr quint32 ExtLow = 0x08040000;
constexpr quint32 ExtHigh = 0x0805AFFF;
constexpr int ExtChecksumOffset = 0x5AFFC;

constexpr int PageSize = 2048;
constexpr int FileSize = 4 + 50 + 4 + 4 + 4 + Size; // 393,282

// The two texts in front of the image; plain ASCII, never translated.
QString fileHeader();   // "Orvel Upgrade File Header"
QString fileVersion();  // "03"
} // namespace UpgradeImage

// A zero-filled upgrade image.
QByteArray newUpgradeImage();

// The two passes over one HEX file; each returns the HexToBin result.
int readApplicationSection(const QString &hexFile, QByteArray &image);
int readExternalSection(const QString &hexFile, QByteArray &image);

// Brand identifier of the application's version block (little-endian 16 bits).
quint16 upgradeImageBrand(const QByteArray &image);

// Wrapping sums of the little-endian words of each section except its last word.
quint32 applicationChecksum(const QByteArray &image);
quint32 externalChecksum(const QByteArray &image);

// Stores both checksums in the last word of their sections.
void stampChecksums(QByteArray &image);

// The complete .upg file for an unscrambled image: header, version and the scrambled image.
QByteArray upgradeFileBytes(const QByteArray &image);

// Writes upgradeFileBytes(image) to path, replacing the file. False if it cannot be written.
bool writeUpgradeFile(const QString &path, const QByteArray &image);

// What a firmware change finds wrong with the scrambled image item of an upgrade file.
enum class UpgradeImageFault {
    None,
    WrongSize,            // not exactly UpgradeImage::Size bytes
    ApplicationChecksum,  // application section does not match its checksum
    ExternalChecksum      // external section does not match its checksum
};
UpgradeImageFault checkUpgradeImage(const QByteArray &scrambledImage);
