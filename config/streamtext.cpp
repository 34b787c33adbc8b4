/*
 * Turns a stored stream field into the text the stream table shows: the mode as a name, the
 * multiplier divided by ten, the two band edges converted through CfgSet::binToHertz, and any
 * other column as the plain number.
 */
#include "config/streamtext.h"

#include "config/cfgset.h"

namespace StreamText {

QString cellText(int column, quint32 value)
{
    switch (column) {
    case StreamRecord::Mode:
        if (value == 0)
            return QStringLiteral("MAX_MODE");
        if (value == 1)
            return QStringLiteral("AVG_MODE");
        // Any stored mode other than 0 or 1 shows as ERR rather than as its number.
        return QStringLiteral("ERR");
    case StreamRecord::Multiplier:
        return QString::number(value / 10.0);
    case StreamRecord::FreqLeft:
    case StreamRecord::FreqRight:
        return QString::number(CfgSet::binToHertz(value));
    default:
        return QString::number(value);
    }
}

QString hertzText(quint32 bin)
{
    return QStringLiteral("%0[Hz]").arg(CfgSet::binToHertz(bin));
}

} // namespace StreamText
