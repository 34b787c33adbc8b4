/*
 * Copies received bulk-read bytes into a unit's frames, and frames out to views, with every copy
 * under one mutex.
 */
#include "device/liveframes.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

void LiveFrames::publishBytes(quint8 *frame, int size, const quint8 *bytes, int received)
{
    // Only the bytes received, clipped to the frame, are copied. With 300 received for a 512-byte
    // frame, bytes 300 to 511 keep what was published before.
    const int n = std::min(received, size);
    if (n <= 0)
        return;
    std::lock_guard<std::mutex> locker(m_lock);
    std::memcpy(frame, bytes, std::size_t(n));
}

void LiveFrames::publishSpectrum(const quint8 *bytes, int received)
{
    const int n = std::min(received, kSpectrumBytes);
    if (n <= 0)
        return;
    std::lock_guard<std::mutex> locker(m_lock);
    // Bins are decoded from little-endian byte pairs. With n = 7, bins 0 to 2 are replaced whole
    // and bin 3 gets only its low byte.
    const int whole = n / 2;
    for (int i = 0; i < whole; ++i)
        m_spectrum[i] = qFromLittleEndian<quint16>(bytes + 2 * i);
    if (n & 1) // a read that ended inside a bin replaces only its low byte
        m_spectrum[whole] = quint16((m_spectrum[whole] & 0xFF00) | bytes[n - 1]);
}

void LiveFrames::publishDmxOut(const quint8 *bytes, int received) { publishBytes(m_dmxOut, kDmxBytes, bytes, received); }
void LiveFrames::publishDmxIn(const quint8 *bytes, int received) { publishBytes(m_dmxIn, kDmxBytes, bytes, received); }

void LiveFrames::copyFrame(const void *frame, void *dst, std::size_t bytes) const
{
    if (!frame || !bytes)
        return;
    std::lock_guard<std::mutex> locker(m_lock);
    std::memcpy(dst, frame, bytes);
}

void LiveFrames::copy(const LiveFrames *frames, const void *from, void *dst, std::size_t bytes)
{
    // With no frames there is nothing to lock against.
    if (frames)
        frames->copyFrame(from, dst, bytes);
    else if (from && bytes)
        std::memcpy(dst, from, bytes);
}
