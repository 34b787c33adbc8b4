#pragma once

// The files the provision benchmarks install: an upgrade file whose application and
// external section hold data (its version block is empty, 0.0: provision needs
// --allow-older), and a whole-set file whose 16 configurations all differ
// from the factory ones, with timers.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstring>

#include "config/cfgfiles.h"
#include "config/cfgset.h"
#include "service/upgradeimage.h"

namespace Bench {

inline void writeProvisionUpgrade(const QString &path)
{
    QByteArray image = newUpgradeImage();
    for (int i = UpgradeImage::AppOffset; i < UpgradeImage::AppOffset + 0x10000; ++i)
        image[i] = char(i * 13 + 5);
    for (int i = UpgradeImage::ExtOffset; i < UpgradeImage::ExtOffset + 0x4000; ++i)
        image[i] = char(i * 7 + 3);
    stampChecksums(image);
    if (!writeUpgradeFile(path, image).ok())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

inline void writeProvisionConfig(const QString &path)
{
    CfgFiles::WholeSet content;
    content.set = QByteArray(CfgFiles::SetBytes, '\0');
    for (int n = 0; n < CfgFiles::SetBytes / CfgFiles::RecordBytes; ++n) {
        CfgRecord r;
        std::memset(&r, 0, sizeof r);
        CfgSet::fillDefaults(r);
        r.streams[0].thr = quint16(10 + n);
        std::memcpy(content.set.data() + n * CfgFiles::RecordBytes, &r, CfgFiles::RecordBytes);
    }
    content.deviceOnTime = 2.5;
    content.streamOnTime = 0.5;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(CfgFiles::encodeWholeSet(content)) < 0)
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

} // namespace Bench
