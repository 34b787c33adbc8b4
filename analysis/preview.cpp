/*
 * Runs each spectrum frame through the stream model and patches the model's DMX levels into the
 * frame's output.
 */
#include "analysis/preview.h"

namespace Analysis {

bool Preview::next(PreviewFrame *frame)
{
    // Read before next() advances it, so index names the frame just read.
    const qint64 index = m_stream.position();
    if (!m_stream.next(frame->spectrum))
        return false;
    frame->index = index;
    frame->streams = m_model.step(frame->spectrum);
    m_model.patch(frame->streams.dmx, nullptr, frame->dmxOut);
    return true;
}

bool Preview::seek(qint64 frame)
{
    // Reset before seeking so the stream levels start at 0 at the new frame.
    m_model.reset();
    return m_stream.seek(frame);
}

} // namespace Analysis
