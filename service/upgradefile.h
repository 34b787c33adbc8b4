#pragma once

#include <QByteArray>
#include <QtGlobal>

#include "base/outcome.h"

class QIODevice;

// Everything a firmware change reads from an upgrade file before it touches the device:
// the header text, the version text and the scrambled image item, with the image's size
// and both section checksums checked.
enum class UpgradeFileFault {
    Ok,
    WrongHeader,          // the first text is not UpgradeImage::fileHeader()
    WrongVersion,         // the second text is not UpgradeImage::fileVersion()
    WrongSize,            // the image item does not hold exactly UpgradeImage::Size bytes
    ApplicationChecksum,  // the application section does not match its checksum
    ExternalChecksum      // the external flash section does not match its checksum
};

struct UpgradeFileCheck : Outcome<UpgradeFileFault>
{
    qint64 imageBytes = 0; // bytes the image item held (0 when the file ended before it)
};

// Reads the three items from the current position of in (a data stream in its default
// form). On Ok, *image holds the unscrambled upgrade image; on any fault it is left
// as it was. A device that is not open reads as an empty file (a wrong header).
UpgradeFileCheck readUpgradeFile(QIODevice &in, QByteArray *image);
