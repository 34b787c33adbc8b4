#pragma once

#include <QByteArray>
#include <QtGlobal>

class QIODevice;

// Everything a firmware change reads from an upgrade file before it touches the device:
// the header text, the version text and the scrambled image item, with the image's size
// and both section checksums checked.
enum class UpgradeFileFault {
    None,
    WrongHeader,          // the first text is not UpgradeImage::fileHeader()
    WrongVersion,         // the second text is not UpgradeImage::fileVersion()
    WrongSize,            // the image item does not hold exactly UpgradeImage::Size bytes
    ApplicationChecksum,  // the application section does not match its checksum
    ExternalChecksum      // the external flash section does not match its checksum
};

struct UpgradeFileCheck
{
    UpgradeFileFault fault = UpgradeFileFault::None;
    qint64 imageBytes = 0; // bytes the image item held (0 when the file ended before it)
    bool ok() const { return fault == UpgradeFileFault::None; }
};

// Reads the three items from the current position of in (a data stream in its default
// form). On None, *image holds the unscrambled upgrade image; on any fault it is left
// as it was. A device that is not open reads as an empty file (a wrong header).
UpgradeFileCheck readUpgradeFile(QIODevice &in, QByteArray *image);
