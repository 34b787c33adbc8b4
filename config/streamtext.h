#pragma once

#include <QString>
#include <QtGlobal>

// What the stream table shows for a stored field value.
namespace StreamText {

// Column 0 mode name ("MAX_MODE", "AVG_MODE", "ERR"), column 1 the multiplier in units
// (25 -> "2.5"), columns 2 and 3 the band edge in hertz, the other columns the value.
QString cellText(int column, quint32 value);

// An edge entry of the frequency lists: "<hertz>[Hz]".
QString hertzText(quint32 bin);

} // namespace StreamText
