#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QSize>
#include <QVector>
#include <QWidget>
#include <QtGlobal>

#include <array>

#include "config/streammodel.h"
#include "views/frequencyaxis.h"

class CfgDocument;
class LiveFrames;
class QPainter;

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
// copied under its live frames' lock so a repaint never sees a half-filled frame.
class RenderWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMarkers = 8;

    // samples: the frame to draw (not owned, may be null); count: bins in the frame;
    // fullScale: the sample value that reaches the top edge; frames: the unit's live
    // frames that samples lies in (not owned), null for a plain array of the caller's.
    RenderWidget(QWidget *parent, const quint16 *samples, quint32 count, quint32 fullScale,
                 const LiveFrames *frames = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Takes 8 x (from, to, level), stream 1 first. Shown at the next repaint; it does not
    // schedule one.
    void setMarkers(const int *markers24);
    const std::array<StreamMarker, kMarkers> &markers() const { return m_markers; }

    quint32 fullScale() const { return m_fullScale; }

    // The configurations whose current one the live frames are stepped with (not owned);
    // without one, the program's defaults under the markers.
    void setDocument(const CfgDocument *document) { m_document = document; }
    const CfgDocument *document() const { return m_document; }

    // Bins laid out by the logarithm of their frequency instead of evenly. Schedules a repaint.
    void setLogarithmic(bool on);
    bool logarithmic() const { return m_log; }
    // Where the bins lie at the view's current width.
    const FrequencyAxis &axis() const;

    // The band edge or threshold the user has taken hold of, drawn with a 1-pixel line
    // while set: stream 0..7 and the stream record field (left edge, right edge or
    // threshold); a negative stream draws none. Schedules a repaint when it changes.
    void setHighlight(int stream, int field);
    int highlightStream() const { return m_highlightStream; }
    int highlightField() const { return m_highlightField; }

    // The live frames the view paints from (null when it paints a plain array).
    const LiveFrames *liveFrames() const { return m_liveFrames; }

    // The live sample of one bin, read the way a repaint reads the frame; 0 without a frame.
    quint16 sampleAt(int bin) const;

    // The frames painted within the last spanMs milliseconds, oldest first (each new
    // frame once, however often it was painted); the last frame painted when none came
    // within that time.
    QList<QVector<quint16>> recentFrames(qint64 spanMs) const;
    static constexpr qint64 kFrameMemoryMs = 2000;

    // What the live frames made of each stream, stepped once per new frame with the
    // current configuration: whether its band crossed its threshold (its line is then
    // drawn lit, once frames move: a single still frame lights nothing) and its DMX level.
    bool thresholdLit(int stream) const { return m_lit[std::size_t(stream)]; }
    int dmxLevel(int stream) const { return m_dmx[std::size_t(stream)]; }

    // A proposed band for a stream, drawn as a dashed outline from its threshold down
    // over bins from..to-1 with text beside it (on an amber ground for a warning) until
    // cleared (stream -1). Schedules a repaint.
    void setProposal(int stream, int from, int to, int level, const QString &text = QString(), bool warning = false);
    void clearProposal() { setProposal(-1, 0, 0, 0); }
    int proposalStream() const { return m_proposal.stream; }
    QString proposalText() const { return m_proposal.text; }
    bool proposalWarns() const { return m_proposal.warning; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const quint16 *m_samples;
    const LiveFrames *m_liveFrames;
    quint32 m_count;
    quint32 m_fullScale;
    std::array<StreamMarker, kMarkers> m_markers;
    const CfgDocument *m_document = nullptr;
    QVector<quint16> m_snapshot; // the frame as painted, copied at the start of each repaint
    bool m_log = false;
    mutable FrequencyAxis m_axis; // rebuilt when the width or the layout changes
    int m_highlightStream = -1;
    int m_highlightField = -1;

    struct Proposal
    {
        int stream = -1;
        int from = 0;
        int to = 0;
        int level = 0;
        QString text;
        bool warning = false;
    } m_proposal;

    // Frames as painted, with the time each arrived, for learning a band.
    struct TimedFrame
    {
        qint64 at = 0;
        QVector<quint16> bins;
    };
    QList<TimedFrame> m_frames;
    QElapsedTimer m_clock;
    StreamModel m_model;
    bool m_live = false;
    std::array<bool, kMarkers> m_lit{};
    std::array<int, kMarkers> m_dmx{};

    // Keeps the frame just copied when it is new and steps the stream model with it.
    void takeFrame(const quint16 *samples);
    void paintHighlight(QPainter &painter, const FrequencyAxis &axis, double h, double scale);
    void paintLitThresholds(QPainter &painter, const FrequencyAxis &axis, double h, double scale);
    void paintProposal(QPainter &painter, const FrequencyAxis &axis, double h, double scale);
};
