/*
 * Reads an upgrade file's three data stream items in order (header text, version text, image item)
 * and stops at the first one that fails. The image item is unscrambled only when its size is
 * right. It is then checked by checkPlainUpgradeImage, and that image fault is turned into the
 * matching file fault together with the item's size.
 */
#include "service/upgradefile.h"

#include <QDataStream>
#include <QIODevice>
#include <QString>

#include "device/wordscrambler.h"
#include "service/upgradeimage.h"

namespace {

// Builds a failed check; imageBytes stays 0 for header and version faults, which stop before the
// image item is read.
UpgradeFileCheck fault(UpgradeFileFault f, qint64 imageBytes = 0)
{
    UpgradeFileCheck check;
    check.status = f;
    check.imageBytes = imageBytes;
    return check;
}

} // namespace

UpgradeFileCheck readUpgradeFile(QIODevice &file, QByteArray *image)
{
    QDataStream in(&file);
    QString header;
    in >> header;
    if (header != UpgradeImage::fileHeader())
        return fault(UpgradeFileFault::WrongHeader);
    QString version;
    in >> version;
    if (version != UpgradeImage::fileVersion())
        return fault(UpgradeFileFault::WrongVersion);

    QByteArray item;
    in >> item;
    // Unscrambled once, in place; the caller's image is set only when it passes.
    if (item.size() == UpgradeImage::Size)
        DecodeWords(reinterpret_cast<uchar *>(item.data()), int(item.size()));
    switch (checkPlainUpgradeImage(item).status) {
    case UpgradeImageFault::Ok:
        break;
    case UpgradeImageFault::WrongSize:
        return fault(UpgradeFileFault::WrongSize, item.size());
    case UpgradeImageFault::ApplicationChecksum:
        return fault(UpgradeFileFault::ApplicationChecksum, item.size());
    case UpgradeImageFault::ExternalChecksum:
        return fault(UpgradeFileFault::ExternalChecksum, item.size());
    }
    *image = item;
    UpgradeFileCheck check;
    check.imageBytes = item.size();
    return check;
}
