#pragma once

// The three live frames filled by the poller and drawn by the live views. They have
// static storage: they outlive each window and keep their content across window cycles.
namespace LiveFrames {

inline constexpr int kSpectrumBytes = 1024;
inline constexpr int kDmxBytes = 512;

unsigned char *spectrum();
unsigned char *dmxOut();
unsigned char *dmxIn();

} // namespace LiveFrames
