#pragma once

#include <QSize>
#include <QVector>
#include <QWidget>
#include <QtGlobal>

// Draws one DMX universe as thin vertical red lines, channel 1 at the left, each as tall
// as the channel's level. It owns no levels: it paints the frame it was given, copied
// under the live frame lock so a repaint never sees a half-filled frame.
class RenderDMXWidget : public QWidget
{
    Q_OBJECT

public:
    // levels: the frame to draw (not owned, may be null); count: channels in the frame;
    // fullScale: the level that reaches the top edge.
    RenderDMXWidget(QWidget *parent, const quint8 *levels, quint32 count, quint32 fullScale);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const quint8 *m_levels;
    quint32 m_count;
    quint32 m_fullScale;
    QVector<quint8> m_snapshot; // the frame as painted, copied at the start of each repaint
};
