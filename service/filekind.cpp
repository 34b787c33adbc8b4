#include "service/filekind.h"

#include <QFile>
#include <QIODevice>

#include "config/cfgfiles.h"
#include "service/upgradeimage.h"

namespace {

// Whether head begins with header, or (a file cut short) header begins with head.
bool fits(const QByteArray &head, const QByteArray &header)
{
    return head.size() >= header.size() ? head.startsWith(header) : header.startsWith(head);
}

OrvelFileKind kindOfContent(const QByteArray &head)
{
    // Built on each call: three short headers, and no data of the library's own to keep.
    const struct {
        OrvelFileKind kind;
        QByteArray header;
    } kinds[] = {{OrvelFileKind::WholeSet, CfgFiles::encodedHeader(CfgFiles::wholeSetHeader())},
                 {OrvelFileKind::Single, CfgFiles::encodedHeader(CfgFiles::singleHeader())},
                 {OrvelFileKind::Upgrade, CfgFiles::encodedHeader(UpgradeImage::fileHeader())}};
    OrvelFileKind found = OrvelFileKind::Other;
    for (const auto &k : kinds) {
        if (!fits(head, k.header))
            continue;
        if (found != OrvelFileKind::Other)
            return OrvelFileKind::Other; // too short to tell (an empty file fits every header)
        found = k.kind;
    }
    return found;
}

OrvelFileKind kindOfName(const QString &name)
{
    if (name.endsWith(QLatin1String(".cfg731_Single"), Qt::CaseInsensitive))
        return OrvelFileKind::Single;
    if (name.endsWith(QLatin1String(".cfg731"), Qt::CaseInsensitive))
        return OrvelFileKind::WholeSet;
    if (name.endsWith(QLatin1String(".upg"), Qt::CaseInsensitive))
        return OrvelFileKind::Upgrade;
    return OrvelFileKind::Other;
}

} // namespace

OrvelFileKind orvelFileKind(const QByteArray &head, const QString &name)
{
    const OrvelFileKind byContent = kindOfContent(head.left(OrvelFileKindHeadBytes));
    return byContent != OrvelFileKind::Other ? byContent : kindOfName(name);
}

OrvelFileKind orvelFileKind(const QString &path)
{
    QFile file(path);
    QByteArray head;
    if (file.open(QIODevice::ReadOnly))
        head = file.read(OrvelFileKindHeadBytes);
    return orvelFileKind(head, path);
}
