#pragma once

#include <QtGlobal>

#include <cstddef>
#include <mutex>

#include "device/orvelconstants.h"

// The three live frames of one unit, filled by its poller (or by the show preview) and
// drawn by the live views that show that unit. Whoever runs the unit (its session) owns
// them and hands them to the poller and to the views; two units never share frames.
//
// Hand-over: the poller reads each pipe into its own scratch buffer and then publishes
// the bytes it received under the frames' lock; a view copies its frame under the same
// lock before painting. The lock is held only for these copies (at most 1 KB), never
// during a USB transfer or a repaint, and a view never sees a half-filled frame.
class LiveFrames
{
public:
    static constexpr int kSpectrumBins = Orvel::kSpectrumBins;
    static constexpr int kSpectrumBytes = 2 * kSpectrumBins;
    static constexpr int kDmxBytes = Orvel::kDmxChannels;

    LiveFrames() = default;
    LiveFrames(const LiveFrames &) = delete;
    LiveFrames &operator=(const LiveFrames &) = delete;

    // The published frames (all zero until something is published). The spectrum is held
    // as host-order bins, decoded from the device's little-endian bytes when published.
    // Read them only through copyFrame.
    const quint16 *spectrum() const { return m_spectrum; }
    const quint8 *dmxOut() const { return m_dmxOut; }
    const quint8 *dmxIn() const { return m_dmxIn; }

    // Poller side: publish the first `received` bytes of a read (a negative or short count
    // leaves the rest of the frame as it was).
    void publishSpectrum(const quint8 *bytes, int received);
    void publishDmxOut(const quint8 *bytes, int received);
    void publishDmxIn(const quint8 *bytes, int received);

    // View side: copy `bytes` bytes from `frame` (a place inside one of these frames) to
    // `dst` while no frame is being published.
    void copyFrame(const void *frame, void *dst, std::size_t bytes) const;

    // Copies from a place in the frames of `frames`, or, with no frames, from a plain
    // array of the caller's own.
    static void copy(const LiveFrames *frames, const void *from, void *dst, std::size_t bytes);

private:
    void publishBytes(quint8 *frame, int size, const quint8 *bytes, int received);

    quint16 m_spectrum[kSpectrumBins] = {};
    quint8 m_dmxOut[kDmxBytes] = {};
    quint8 m_dmxIn[kDmxBytes] = {};
    mutable std::mutex m_lock;
};
