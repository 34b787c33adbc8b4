#pragma once

// A show previewed without the Orvel: an audio file's spectrum frames through the stream
// model of a configuration, frame by frame, as the Orvel would give them (as far as our
// model of it goes, config/streammodel.h). The command line's `preview` and the window's
// preview both run on this.

#include "analysis/soundframes.h"
#include "config/streammodel.h"

namespace Analysis {

struct PreviewFrame
{
    qint64 index = 0;                          // frame k, shown at k × 10 ms
    quint16 spectrum[kBins] = {};              // the spectrum, live frame levels
    StreamModel::Step streams;                 // each stream's energy, state and DMX level
    quint8 dmxOut[StreamModel::kChannels] = {}; // the patched DMX output (no DMX input: 0)
    double seconds() const { return double(index) / kFramesPerSecond; }
};

class Preview
{
public:
    Result open(const QString &path) { m_model.reset(); return m_stream.open(path); }
    // The configuration to preview; takes effect from the next frame, levels kept.
    void setRecord(const CfgRecord &record) { m_model.setRecord(record); }

    // The next frame; false at the end of the sound (stream().error() tells an early end).
    bool next(PreviewFrame *frame);
    // Continues at frame k with the stream levels at 0.
    bool seek(qint64 frame);

    SpectrumStream &stream() { return m_stream; }
    const SpectrumStream &stream() const { return m_stream; }
    StreamModel &model() { return m_model; }

private:
    SpectrumStream m_stream;
    StreamModel m_model;
};

} // namespace Analysis
