#pragma once

// The timeline picture of `orvelctl preview --svg`: a legend, one lane per stream in its
// colour (its DMX level over time on a 0-255 scale, its threshold crossings, its band,
// threshold and patched channels in its title), the spectrogram of the sound under them
// (time × frequency, a dB colour scale with its key) and a time axis in mm:ss. Written as
// SVG text (the spectrogram an embedded PNG), so orvelctl needs no graphics library.
// Memory stays bounded: frames are folded into at most about 2400 columns as they come,
// the spectrogram into 128 rows of 62.5 Hz per column.

#include <QByteArray>
#include <QString>

#include <vector>

#include "analysis/preview.h"

namespace Cli {

class PreviewTimeline
{
public:
    static constexpr int kSpectrumRows = 128;
    static constexpr double kFloorDb = -80.0; // the darkest colour of the spectrogram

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
        quint16 crossings[StreamModel::kStreams];
        float spectrum[kSpectrumRows]; // the sum over its frames of each row's loudest bin
        int frames;
    };
    void fold();
    QString spectrogramImage() const;

    CfgRecord m_record;
    QString m_title;
    qint64 m_framesPerColumn = 1;
    qint64 m_frames = 0;
    std::vector<Column> m_columns;
    bool m_above[StreamModel::kStreams] = {};
    int m_crossings[StreamModel::kStreams] = {};
};

// The spectrogram's colour for a level in dBFS (kFloorDb and below: black, 0: pale
// yellow), as "#rrggbb" components.
void spectrogramColour(double db, quint8 rgb[3]);

} // namespace Cli
