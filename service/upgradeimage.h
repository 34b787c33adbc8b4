#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "base/outcome.h"
#include "config/cfgfiles.h"
#include "config/versionblock.h"
#include "device/orvelconstants.h"
#include "service/hextobin.h"

class QIODevice;

// The upgrade image: 393,216 bytes mirroring internal flash from 0x08000000 (bootloader
// area, then the application section with its version block and checksum) followed by
// the external flash section with its checksum. An upgrade file (.upg) holds it scrambled,
// after a header text and a version text, as three data stream items.
namespace UpgradeImage {
constexpr int Size = 0x60000;
constexpr quint32 FlashBase = Orvel::kInternalFlashBase;

// The application section: internal flash from the application's start to the end.
constexpr quint32 AppLow = Orvel::kApplicationBase;
constexpr quint32 AppHigh = Orvel::kInternalFlashBase + Orvel::kInternalFlashBytes - 1;
constexpr int AppOffset = int(AppLow - FlashBase);
constexpr int AppLength = int(AppHigh - AppLow + 1);
constexpr int BrandOffset = int(Orvel::kVersionBlockAddress - FlashBase);
constexpr int AppChecksumOffset = AppOffset + AppLength - 4;

// The external section: external flash from 0 up to the configuration store, given in
// the HEX file from 0x08040000 on.
constexpr int ExtOffset = int(Orvel::kInternalFlashBytes);
constexpr int ExtLength = int(Orvel::kConfigStoreBase);
constexpr quint32 ExtLow = 0x08040000;
constexpr quint32 ExtHigh = ExtLow + ExtLength - 1;
constexpr int ExtChecksumOffset = ExtOffset + ExtLength - 4;
static_assert(AppOffset == 0x04000 && AppLength == 0x3C000 && BrandOffset == 0x3FFD0 && AppChecksumOffset == 0x3FFFC,
              "application section layout");
static_assert(ExtOffset == 0x40000 && ExtHigh == 0x0805AFFF && ExtChecksumOffset == 0x5AFFC, "external section layout");

constexpr int PageSize = Orvel::kPageBytes;
constexpr int FileSize = 4 + 50 + 4 + 4 + 4 + Size; // 393,282

// The two texts in front of the image; plain ASCII, never translated.
QString fileHeader();   // "Orvel Upgrade File Header"
QString fileVersion();  // "03"
} // namespace UpgradeImage

// A zero-filled upgrade image.
QByteArray newUpgradeImage();

// The two passes over one HEX file; each returns what the HEX reader found.
HexRead readApplicationSection(const QString &hexFile, QByteArray &image);
HexRead readExternalSection(const QString &hexFile, QByteArray &image);

// Brand identifier of the application's version block (little-endian 16 bits).
quint16 upgradeImageBrand(const QByteArray &image);
// The application's version block as the device will report it once it runs the image.
DeviceVersion upgradeImageVersion(const QByteArray &image);

// Wrapping sums of the little-endian words of each section except its last word.
quint32 applicationChecksum(const QByteArray &image);
quint32 externalChecksum(const QByteArray &image);

// Stores both checksums in the last word of their sections.
void stampChecksums(QByteArray &image);

// The complete .upg file for an unscrambled image: header, version and the scrambled image.
QByteArray upgradeFileBytes(const QByteArray &image);

// Writes upgradeFileBytes(image) to path whole or not at all (CfgFiles::writeFileAtomically):
// an earlier file of that name stays as it was when the write fails.
CfgFiles::Result writeUpgradeFile(const QString &path, const QByteArray &image);

// The upgrade-file builder: reads one HEX file into both sections, checks the
// application's brand, stamps both checksums.
enum class UpgradeBuildStatus {
    Ok,
    NoApplication, // the application pass placed no byte in its section: no file
    Brand,         // the application pass read cleanly but its brand is not 0: no file
    HexError       // a pass stopped at a bad line; the image holds what was read before it
};
struct UpgradeBuild : Outcome<UpgradeBuildStatus>
{
    QByteArray image;     // the unscrambled upgrade image, checksums in place
    HexRead application;  // the application pass
    HexRead external;     // the external pass (not run when the build is refused)
    // Nothing may be written: an upgrade file without an application, or of another brand.
    bool refused() const { return status == UpgradeBuildStatus::NoApplication || status == UpgradeBuildStatus::Brand; }
};
// A HEX reader error in either pass does not stop the build as long as the application
// section received bytes: the section keeps what was read before the bad line (the window
// still offers to save such an image after showing the error).
UpgradeBuild buildUpgradeFile(const QString &hexFile);

// What a firmware change finds wrong with the scrambled image item of an upgrade file.
enum class UpgradeImageFault {
    Ok,                   // nothing
    WrongSize,            // not exactly UpgradeImage::Size bytes
    ApplicationChecksum,  // application section does not match its checksum
    ExternalChecksum      // external section does not match its checksum
};
using UpgradeImageCheck = Outcome<UpgradeImageFault>;
UpgradeImageCheck checkUpgradeImage(const QByteArray &scrambledImage);
// The same for an image already unscrambled.
UpgradeImageCheck checkPlainUpgradeImage(const QByteArray &image);
