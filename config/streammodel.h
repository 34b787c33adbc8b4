#pragma once

// The stream model: how a spectrum frame and a configuration become eight stream levels
// and a DMX output frame.
//
// This is our model of the device, not the device's own. The Orvel evaluates its streams
// in its firmware and the program never sees how; the virtual Orvel and the preview
// share this one model, so a preview agrees byte for byte with what the virtual Orvel
// sends for the same spectrum and configuration. The rules, per stream and per frame:
//
// 1. Band: the bins from the left edge to the right edge, both included (edges above
//    511 count as 511; edges in the wrong order are swapped).
// 2. Energy: the largest bin of the band (mode 0, MAX_MODE), or the mean of its bins
//    (any other mode, AVG_MODE).
// 3. Drive: x = (energy - threshold) × multiplier / 256, with the multiplier in tenths
//    (20 is 2.0), held to 0..1. So a band is silent at or below its threshold and full
//    once the energy lies 256 / multiplier above it.
// 4. Characteristic n (the low three bits of its byte): target = x^(n + 1).
// 5. Integration i: the stream's level moves a share 1 / (1 + i / 32) of the way to the
//    target each frame (0: at once; 32: half the way; 1024: a 33rd of the way).
// 6. DMX level: min + (max - min) × level, truncated to 0..255 (a max below the min
//    inverts the stream).
//
// Patch: output channel k takes stream v + 1 for entry v = 0..7, DMX input channel
// v - 7 for v = 8..519 (0 where there is no DMX input, as in a preview), and 0 for an
// entry that is no valid source.
//
// One step is one frame of the device's live spectrum (every 10 ms in a preview, every
// read of the DMX output pipe on the virtual Orvel). The levels start at 0 and are set
// back to 0 when a device takes up a configuration; a preview keeps them when a band is
// edited while it plays.

#include <QtGlobal>

#include "config/cfgset.h"

class StreamModel
{
public:
    static constexpr int kStreams = CfgRecord::kStreams;
    static constexpr int kBins = Orvel::kSpectrumBins;
    static constexpr int kChannels = Orvel::kDmxChannels;

    // What one step gave for each stream.
    struct Step
    {
        double energy[kStreams] = {};  // band energy, spectrum sample units
        bool above[kStreams] = {};     // energy above the threshold
        quint8 dmx[kStreams] = {};     // the stream's DMX level
    };

    StreamModel();
    explicit StreamModel(const CfgRecord &record);

    // The configuration the model runs. The integrated levels are kept; reset() clears them.
    void setRecord(const CfgRecord &record);
    void setRecord(const unsigned char *record1152);
    const CfgRecord &record() const { return m_record; }
    // Every stream's integrated level back to 0.
    void reset();
    // Integrated level of stream i (0..1).
    double level(int stream) const { return m_level[stream]; }

    // One frame: the spectrum's 512 bins in, each stream's energy and DMX level out.
    Step step(const quint16 *bins);
    // The same for a spectrum frame as the device sends it (1024 bytes, little-endian).
    Step stepFrame(const unsigned char *frame1024);

    // The DMX output frame (512 channels) from the stream levels and the DMX input frame
    // (512 channels, or null for none).
    void patch(const quint8 *streams, const quint8 *dmxIn, quint8 *out) const;

private:
    CfgRecord m_record;
    double m_level[kStreams] = {};
};
