#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <QtGlobal>

class QHelpEvent;
class QKeyEvent;
class QMouseEvent;
class RenderWidget;

// Lets the user take hold of the bands and thresholds drawn on a spectrum view: a pointer
// within 3 pixels of the bar slot where a band starts or ends shows a horizontal-resize
// cursor, one within 3 pixels of a threshold line inside its band a vertical-resize
// cursor. Dragging moves the edge to the bin under the pointer or the threshold to the
// pointer's height; Escape during a drag puts back the value it started from. A click
// selects the edge or threshold, and the arrow keys then nudge it (Shift: by 10).
// Hovering shows what lies under the pointer. The editor changes nothing itself: it asks
// for each new value through valueEdited, and the view shows the markers it is given.
class BandEditor : public QObject
{
    Q_OBJECT

public:
    // What lies under the pointer: a stream 0..7 and its field (left edge, right edge or
    // threshold, as the stream record numbers them), or stream -1 for nothing.
    struct Hit
    {
        int stream = -1;
        int field = -1;
        bool valid() const { return stream >= 0; }
    };

    static constexpr int kReach = 3; // pixels around an edge slot or a threshold line

    explicit BandEditor(RenderWidget *view);

    Hit hitAt(const QPoint &pos) const;
    Hit selection() const { return m_selected; }
    bool dragging() const { return m_dragging; }
    // Ends a drag in progress, putting back the value it started from.
    void cancelDrag();

    // The hover readout for a point of the view.
    QString readoutAt(const QPoint &pos) const;

signals:
    // The user asks for this value of a stream's field (already held to the field's range).
    void valueEdited(int stream, int field, quint32 value);
    // A drag has ended (released, or put back by Escape).
    void dragFinished(int stream, int field);
    // An arrow key moved the selected field; nudges of one burst share the burst number.
    void nudged(int stream, int field, int burst);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The steps of the event filter, one per kind of event.
    bool showReadout(QHelpEvent *help);
    bool pointerMoved(QMouseEvent *mouse);
    bool buttonPressed(QMouseEvent *mouse);
    bool buttonReleased(QMouseEvent *mouse);
    bool keyPressed(QKeyEvent *key);
    void pointerLeft();

    void startDrag(const Hit &hit);
    void dragTo(const QPoint &pos);
    void endDrag();
    // Escape: puts a drag back, or else drops the selection; false when it had nothing to do.
    bool escape();
    // -1, +1 for the arrow keys, 0 for any other key.
    static int nudgeDirection(int key);
    void nudge(int by);

    quint32 currentValue(int stream, int field) const;
    // value held to what the field's editor offers; false when the field offers nothing.
    bool hold(int stream, int field, qint64 value, quint32 *held) const;
    void edit(int stream, int field, qint64 value);
    qint64 valueAt(const QPoint &pos, int field) const;
    void select(const Hit &hit);
    void updateCursor(const QPoint &pos);

    RenderWidget *m_view;
    Hit m_selected;
    bool m_dragging = false;
    bool m_moved = false;
    quint32 m_startValue = 0;
    int m_burst = 0;
};
