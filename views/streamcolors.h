#pragma once

#include <QColor>

// The eight colours that identify streams 1 to 8, in the spectrum view and the patch table.
namespace StreamColors {

inline constexpr int kStreams = 8;

inline QColor color(int stream)
{
    static const QColor table[kStreams] = {
        QColor(255, 0, 0),   QColor(255, 170, 0), QColor(170, 255, 0), QColor(0, 255, 0),
        QColor(0, 255, 170), QColor(0, 170, 255), QColor(0, 0, 255),   QColor(170, 0, 255),
    };
    return table[stream & 7];
}

} // namespace StreamColors
