#pragma once

#include <QtGlobal>

#include <cstddef>

#include "device/orvelconstants.h"

// The three live frames filled by the poller and drawn by the live views. They have
// static storage: they outlive each window and keep their content across window cycles.
//
// Hand-over: the poller reads each pipe into its own scratch buffer and then publishes
// the bytes it received under the frame lock; a view copies its frame under the same
// lock before painting. The lock is held only for these copies (at most 1 KB), never
// during a USB transfer or a repaint, and a view never sees a half-filled frame.
namespace LiveFrames {

inline constexpr int kSpectrumBins = Orvel::kSpectrumBins;
inline constexpr int kSpectrumBytes = 2 * kSpectrumBins;
inline constexpr int kDmxBytes = Orvel::kDmxChannels;

// The published frames. The spectrum is held as host-order bins, decoded from the
// device's little-endian bytes when published.
const quint16 *spectrum();
const quint8 *dmxOut();
const quint8 *dmxIn();

// Poller side: publish the first `received` bytes of a read (a negative or short count
// leaves the rest of the frame as it was).
void publishSpectrum(const quint8 *bytes, int received);
void publishDmxOut(const quint8 *bytes, int received);
void publishDmxIn(const quint8 *bytes, int received);

// View side: copy `bytes` bytes from `frame` to `dst` while no frame is being published.
void copyFrame(const void *frame, void *dst, std::size_t bytes);

} // namespace LiveFrames
