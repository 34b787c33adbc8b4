#pragma once

#include <QtGlobal>

// The word scrambler: everything the device keeps in flash for the host travels as
// little-endian 32-bit words transformed with a fixed 32-word key shared with the
// device firmware. Only length / 4 whole words are transformed; the key starts at
// word 0 on every call. Both run in place, without allocation, in any thread.
//
//   encode: w = (w ^ k) + k        decode: w = (w - k) ^ k      (k = key[i % 32])

namespace WordScrambler {
inline constexpr int kKeyWords = 32;
extern const quint32 kKey[kKeyWords];

// The transformations without any debug output (also used by the virtual device).
void encode(void *buffer, int length);
void decode(void *buffer, int length);
} // namespace WordScrambler

// Scrambles the buffer in place; writes the two "Encoding started/end" debug lines.
int EncodeWords(void *buffer, int length);
// Unscrambles the buffer in place.
int DecodeWords(void *buffer, int length);
