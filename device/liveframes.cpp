#include "device/liveframes.h"

namespace LiveFrames {

namespace {
unsigned char spectrumFrame[kSpectrumBytes];
unsigned char dmxOutFrame[kDmxBytes];
unsigned char dmxInFrame[kDmxBytes];
} // namespace

unsigned char *spectrum() { return spectrumFrame; }
unsigned char *dmxOut() { return dmxOutFrame; }
unsigned char *dmxIn() { return dmxInFrame; }

} // namespace LiveFrames
