#pragma once

// The timeline picture of `orvelctl preview --svg`: one lane per stream in its colour,
// its DMX level over time, the moments its band rises over the threshold marked, and a
// time axis in seconds. Written as SVG text, so orvelctl needs no graphics library.
// Memory stays bounded: frames are folded into at most about 1200 columns as they come.

#include <QByteArray>
#include <QString>

#include <vector>

#include "analysis/preview.h"

namespace Cli {

class PreviewTimeline
{
public:
    // expectedFrames sets the time per column; more frames than that still fit.
    PreviewTimeline(qint64 expectedFrames, const CfgRecord &record, const QString &title);
    void add(const Analysis::PreviewFrame &frame);
    // Upward threshold crossings of stream i so far.
    int crossings(int stream) const { return m_crossings[stream]; }
    QByteArray svg() const;

private:
    struct Column
    {
        quint8 low[StreamModel::kStreams];
        quint8 high[StreamModel::kStreams];
        bool crossing[StreamModel::kStreams];
    };
    CfgRecord m_record;
    QString m_title;
    qint64 m_framesPerColumn = 1;
    qint64 m_frames = 0;
    std::vector<Column> m_columns;
    bool m_above[StreamModel::kStreams] = {};
    int m_crossings[StreamModel::kStreams] = {};
};

} // namespace Cli
