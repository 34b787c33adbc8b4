#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QtGlobal>

class QContextMenuEvent;
class QHelpEvent;
class QKeyEvent;
class QLabel;
class QMouseEvent;
class QTimer;
class RenderWidget;

// Lets the user take hold of the bands and thresholds drawn on a spectrum view: a pointer
// within 3 pixels of the bar slot where a band starts or ends shows a horizontal-resize
// cursor, one within 3 pixels of a threshold line inside its band a vertical-resize
// cursor. Over a band narrower than 12 pixels, or of one or two bars (on the logarithmic
// axis a low bar is wide and its edges' slots cover all of it), the threshold line wins
// within 4 pixels above or below it, so such a band's threshold can be taken at all. Dragging moves
// the edge to the bin under the pointer or the threshold to the pointer's height; an
// edge two neighbouring bands share moves for both (a crossover) unless Alt is held.
// Escape during a drag puts back the values it started from. A click selects the edge
// or threshold, and the arrow keys then nudge it (Shift: by 10). While an item is
// dragged or nudged its value shows beside it ("Threshold 37", "1468 Hz").
//
// Shift+click on the live spectrum (or "Learn band here" in its context menu) proposes
// a band for the selected stream (its band clicked, or its row chosen in the stream
// table) from the last two seconds of frames; the view draws it dashed with what it
// proposes beside it ("Stream 3 ← 2562–2640 Hz, threshold 39 · Enter / Esc"), with a
// warning when it is wider than a quarter of the spectrum. Enter takes it as one edit,
// Escape drops it. Without a selected stream, or with nothing to learn, nothing is
// proposed and the editor says why.
//
// Hovering shows what lies under the pointer, with the stream's DMX level (as the Orvel
// sends it on the first channel it is patched to; unpatched, as the stream model works it
// out) and the output channels it is patched to. The editor changes nothing itself: it asks for each new
// value through valueEdited, and the view shows the markers it is given.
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
    static constexpr int kNarrowBand = 12;     // a band narrower than this in pixels ...
    static constexpr int kNarrowBars = 2;      // ... or of at most this many bars ...
    static constexpr int kNarrowLineReach = 4; // ... gives its threshold line this reach, first

    explicit BandEditor(RenderWidget *view);

    Hit hitAt(const QPoint &pos) const;
    Hit selection() const { return m_selected; }
    bool dragging() const { return m_dragging; }
    // Ends a drag in progress, putting back the value it started from.
    void cancelDrag();

    // The hover readout for a point of the view.
    QString readoutAt(const QPoint &pos) const;

    // The stream a learned band is for when no item of the view is selected (the stream
    // table's current row; -1 for none).
    void setTargetStream(int stream) { m_target = stream; }
    // What a proposal for stream 0..7 over bins left..right-1 says beside it.
    static QString proposalText(int stream, int left, int right, int threshold, bool wide);
    // A proposal over more bins than this share of the spectrum is offered with a warning.
    static bool isWide(int left, int right, int bins) { return right - left > bins / 4; }
    // Proposes a band for the target stream around the peak nearest bin; false (and
    // nothing proposed) when the recent frames hold nothing to learn from.
    bool learnAt(int bin);
    bool hasProposal() const;
    // Takes the proposal as one edit, or drops it.
    void acceptProposal();
    void dropProposal();

    // The label that shows the value of the item being dragged or nudged.
    QLabel *valueLabel() const { return m_valueLabel; }

    // "→ DMX 1, 12-14": output channels (from 0) as the user counts them, ranges collapsed.
    static QString channelsText(const QList<int> &channels);

signals:
    // The user asks for this value of a stream's field (already held to the field's range).
    void valueEdited(int stream, int field, quint32 value);
    // A drag has ended (released, or put back by Escape).
    void dragFinished(int stream, int field);
    // An arrow key moved the selected field; nudges of one burst share the burst number.
    void nudged(int stream, int field, int burst);
    // A learned band was taken for the stream (its edges and threshold: one edit).
    void proposalTaken(int stream);
    // A word for the user about learning (refused, nothing to learn, a wide proposal).
    void message(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The steps of the event filter, one per kind of event.
    bool showReadout(QHelpEvent *help);
    bool pointerMoved(QMouseEvent *mouse);
    bool buttonPressed(QMouseEvent *mouse);
    bool buttonReleased(QMouseEvent *mouse);
    bool keyPressed(QKeyEvent *key);
    bool contextMenu(QContextMenuEvent *event);
    void pointerLeft();

    Hit narrowThresholdAt(const QPoint &pos) const;
    void startDrag(const Hit &hit, bool crossover);
    void dragTo(const QPoint &pos);
    void endDrag();
    // Escape: puts a drag back, or else drops the selection; false when it had nothing to do.
    bool escape();
    // -1, +1 for the arrow keys, 0 for any other key.
    static int nudgeDirection(int key);
    void nudge(int by);
    // The item's value beside the pointer (or beside the item when pos is null).
    void showValue(const QPoint &pos);
    QString valueText(int stream, int field) const;
    QPoint itemPoint(int stream, int field) const;
    // The other band's edge at the same place as this one, or none.
    Hit sharedEdge(int stream, int field) const;
    // Edits an edge and its crossover partner to the same bin, held to both ranges.
    void editEdge(qint64 value);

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
    Hit m_partner;                // the crossover partner of the edge being dragged
    quint32 m_partnerStart = 0;
    int m_burst = 0;
    int m_target = -1;
    struct Proposal
    {
        int stream = -1;
        int left = 0;
        int right = 0;
        int threshold = 0;
    } m_proposal;
    QLabel *m_valueLabel;
    QTimer *m_valueTimer;
};
