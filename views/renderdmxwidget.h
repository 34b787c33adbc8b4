#pragma once

#include <QColor>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>
#include <QWidget>
#include <QtGlobal>

// Draws one DMX universe as thin vertical red lines, channel 1 at the left, each as tall
// as the channel's level. It owns no levels: it paints the frame it was given, copied
// under its live frames' lock so a repaint never sees a half-filled frame.
class LiveFrames;
class QPainter;

class RenderDMXWidget : public QWidget
{
    Q_OBJECT

public:
    // levels: the frame to draw (not owned, may be null); count: channels in the frame;
    // fullScale: the level that reaches the top edge; frames: the unit's live frames that
    // levels lies in (not owned), null for a plain array of the caller's.
    RenderDMXWidget(QWidget *parent, const quint8 *levels, quint32 count, quint32 fullScale,
                    const LiveFrames *frames = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Channels drawn marked: a run of channels first..last (from 0) as a coloured column
    // at least 3 pixels wide under its level lines, labelled above ("S3 → 12-14") where
    // the label does not overlap the one before. None by default: then a repaint draws
    // the level lines alone.
    struct Mark
    {
        int first = 0;
        int last = 0;
        QColor colour;
        QString label;
        bool operator==(const Mark &o) const
        {
            return first == o.first && last == o.last && colour == o.colour && label == o.label;
        }
    };
    void setMarks(const QList<Mark> &marks);
    QList<Mark> marks() const { return m_marks; }
    // The labels drawn at the present width, for each mark: empty where it was left out.
    QList<QRect> labelRects() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const quint8 *m_levels;
    const LiveFrames *m_frames;
    quint32 m_count;
    quint32 m_fullScale;
    QVector<quint8> m_snapshot; // the frame as painted, copied at the start of each repaint
    QList<Mark> m_marks;

    void paintMarks(QPainter &painter, const quint8 *levels);
};
