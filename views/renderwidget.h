#pragma once

#include <QSize>
#include <QVector>
#include <QWidget>
#include <QtGlobal>

#include <array>

// One stream's band and threshold as the spectrum view draws them: bins from..to-1
// (to is exclusive) in the stream's colour, and a line at the magnitude of level.
struct StreamMarker
{
    qint32 from = 0;
    qint32 to = 0;
    qint32 level = 0;
};

// Draws the live spectrum as a bar graph, one bar per bin, each bar coloured by the
// stream whose band holds it (grey outside every band), with each stream's threshold
// as a short line across its bars. It owns no samples: it paints the frame it was given,
// copied under the live frame lock so a repaint never sees a half-filled frame.
class RenderWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMarkers = 8;

    // samples: the frame to draw (not owned, may be null); count: bins in the frame;
    // fullScale: the sample value that reaches the top edge.
    RenderWidget(QWidget *parent, const quint16 *samples, quint32 count, quint32 fullScale);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Takes 8 x (from, to, level), stream 1 first. Shown at the next repaint; it does not
    // schedule one.
    void setMarkers(const int *markers24);
    const std::array<StreamMarker, kMarkers> &markers() const { return m_markers; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const quint16 *m_samples;
    quint32 m_count;
    quint32 m_fullScale;
    std::array<StreamMarker, kMarkers> m_markers;
    QVector<quint16> m_snapshot; // the frame as painted, copied at the start of each repaint
};
