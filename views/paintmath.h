#pragma once

#include <cmath>

// Pixel arithmetic shared by the live views: a double truncated toward zero, held within
// a range that any painter coordinate survives (far outside every widget), so an extreme
// level or sample cannot overflow the conversion.
namespace PaintMath {

inline int trunc(double v)
{
    constexpr double kLimit = 1 << 24;
    if (!(v > -kLimit)) // also catches NaN
        return -int(kLimit);
    if (v > kLimit)
        return int(kLimit);
    return int(v);
}

} // namespace PaintMath
