#include "device/liveframes.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace LiveFrames {

namespace {
quint16 spectrumFrame[kSpectrumBins];
quint8 dmxOutFrame[kDmxBytes];
quint8 dmxInFrame[kDmxBytes];
std::mutex frameLock;

void publishBytes(quint8 *frame, int size, const quint8 *bytes, int received)
{
    const int n = std::min(received, size);
    if (n <= 0)
        return;
    std::lock_guard<std::mutex> locker(frameLock);
    std::memcpy(frame, bytes, std::size_t(n));
}
} // namespace

const quint16 *spectrum() { return spectrumFrame; }
const quint8 *dmxOut() { return dmxOutFrame; }
const quint8 *dmxIn() { return dmxInFrame; }

void publishSpectrum(const quint8 *bytes, int received)
{
    const int n = std::min(received, kSpectrumBytes);
    if (n <= 0)
        return;
    std::lock_guard<std::mutex> locker(frameLock);
    const int whole = n / 2;
    for (int i = 0; i < whole; ++i)
        spectrumFrame[i] = qFromLittleEndian<quint16>(bytes + 2 * i);
    if (n & 1) // a read that ended inside a bin replaces only its low byte
        spectrumFrame[whole] = quint16((spectrumFrame[whole] & 0xFF00) | bytes[n - 1]);
}

void publishDmxOut(const quint8 *bytes, int received) { publishBytes(dmxOutFrame, kDmxBytes, bytes, received); }
void publishDmxIn(const quint8 *bytes, int received) { publishBytes(dmxInFrame, kDmxBytes, bytes, received); }

void copyFrame(const void *frame, void *dst, std::size_t bytes)
{
    if (!frame || !bytes)
        return;
    std::lock_guard<std::mutex> locker(frameLock);
    std::memcpy(dst, frame, bytes);
}

} // namespace LiveFrames
