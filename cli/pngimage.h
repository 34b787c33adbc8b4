#pragma once

// A picture as PNG bytes, made with Qt Core alone (zlib through qCompress), so that
// orvelctl can put a raster into its SVG without a graphics library.

#include <QByteArray>

namespace Cli {

// rgb: height rows of width pixels, three bytes each (red, green, blue). Empty when the
// sizes do not match.
QByteArray encodePng(int width, int height, const QByteArray &rgb);

} // namespace Cli
