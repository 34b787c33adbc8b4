#include "views/bandeditor.h"

#include <QEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>

#include <cmath>
#include <cstdlib>

#include "config/cfgset.h"
#include "views/paintmath.h"
#include "views/renderwidget.h"

namespace {

constexpr qint64 kThresholdMax = 128;

bool isEdge(int field) { return field == StreamRecord::FreqLeft || field == StreamRecord::FreqRight; }

} // namespace

BandEditor::BandEditor(RenderWidget *view)
    : QObject(view), m_view(view)
{
    view->setMouseTracking(true);
    view->setFocusPolicy(Qt::ClickFocus);
    view->installEventFilter(this);
}

BandEditor::Hit BandEditor::hitAt(const QPoint &pos) const
{
    const FrequencyAxis &axis = m_view->axis();
    if (axis.count() == 0 || m_view->fullScale() == 0)
        return {};
    const double x = pos.x();
    const double h = m_view->height();
    const double scale = h / m_view->fullScale();
    const int bin = axis.binAt(x);
    const int count = axis.count();

    // Near the slot of the bin a band starts at, or of the bin its end names.
    auto nearSlot = [&](int b) {
        if (b < 0 || b > count)
            return false;
        return x >= axis.left(b) - kReach && x < axis.left(b + 1) + kReach;
    };

    // Of every edge and line within reach, the one of the stream painted on top at the
    // pointer's bar wins; then the higher stream; then an edge before a threshold.
    Hit best;
    int bestRank = -1;
    const auto &markers = m_view->markers();
    for (int j = 0; j < RenderWidget::kMarkers; ++j) {
        const StreamMarker &m = markers[j];
        const bool holds = m.from <= bin && bin < m.to;
        auto consider = [&](int field) {
            const int rank = (holds ? 100 : 0) + 10 * j + (isEdge(field) ? 1 : 0);
            if (rank > bestRank) {
                bestRank = rank;
                best = Hit{j, field};
            }
        };
        if (nearSlot(m.from))
            consider(StreamRecord::FreqLeft);
        if (nearSlot(m.to))
            consider(StreamRecord::FreqRight);
        if (holds) {
            const int y = PaintMath::trunc(h - std::abs(double(m.level)) * scale);
            if (std::abs(pos.y() - y) <= kReach)
                consider(StreamRecord::Threshold);
        }
    }
    return best;
}

quint32 BandEditor::currentValue(int stream, int field) const
{
    const StreamMarker &m = m_view->markers()[stream];
    switch (field) {
    case StreamRecord::FreqLeft:
        return quint32(m.from);
    case StreamRecord::FreqRight:
        return quint32(m.to);
    default:
        return quint32(m.level);
    }
}

bool BandEditor::hold(int stream, int field, qint64 value, quint32 *held) const
{
    const StreamMarker &m = m_view->markers()[stream];
    const qint64 lastBin = qint64(m_view->axis().count()) - 1;
    qint64 lo = 0;
    qint64 hi = kThresholdMax;
    if (field == StreamRecord::FreqLeft) {
        lo = 1;
        hi = qMin<qint64>(qint64(m.to), lastBin + 1) - 1;
    } else if (field == StreamRecord::FreqRight) {
        lo = m.from;
        hi = lastBin;
    }
    if (lo > hi)
        return false;
    *held = quint32(qBound(lo, value, hi));
    return true;
}

void BandEditor::edit(int stream, int field, qint64 value)
{
    quint32 held = 0;
    if (!hold(stream, field, value, &held) || held == currentValue(stream, field))
        return;
    emit valueEdited(stream, field, held);
    m_view->update();
}

qint64 BandEditor::valueAt(const QPoint &pos, int field) const
{
    if (isEdge(field))
        return m_view->axis().binAt(pos.x());
    const double h = m_view->height();
    const double scale = m_view->fullScale() ? h / m_view->fullScale() : 1.0;
    return qint64(std::lround((h - pos.y()) / scale));
}

void BandEditor::select(const Hit &hit)
{
    m_selected = hit;
    m_view->setHighlight(hit.stream, hit.field);
    ++m_burst;
}

void BandEditor::cancelDrag()
{
    if (!m_dragging)
        return;
    m_dragging = false;
    edit(m_selected.stream, m_selected.field, m_startValue);
    if (m_moved)
        emit dragFinished(m_selected.stream, m_selected.field);
}

void BandEditor::updateCursor(const QPoint &pos)
{
    const Hit hit = hitAt(pos);
    if (!hit.valid())
        m_view->unsetCursor();
    else
        m_view->setCursor(isEdge(hit.field) ? Qt::SizeHorCursor : Qt::SizeVerCursor);
}

QString BandEditor::readoutAt(const QPoint &pos) const
{
    const FrequencyAxis &axis = m_view->axis();
    if (axis.count() == 0)
        return QString();
    const int bin = axis.binAt(pos.x());
    const quint32 hertz = CfgSet::binToHertz(quint32(bin));
    const quint16 level = m_view->sampleAt(bin);
    // The stream painted on top at this bar.
    int stream = -1;
    const auto &markers = m_view->markers();
    for (int j = 0; j < RenderWidget::kMarkers; ++j)
        if (markers[j].from <= bin && bin < markers[j].to)
            stream = j;
    if (stream < 0)
        return tr("No stream · %1 Hz (bin %2) · level %3").arg(hertz).arg(bin).arg(level);
    return tr("Stream %1 · %2 Hz (bin %3) · level %4 · threshold %5")
        .arg(stream + 1)
        .arg(hertz)
        .arg(bin)
        .arg(level)
        .arg(std::abs(markers[stream].level));
}

bool BandEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_view)
        return QObject::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::ToolTip:
        return showReadout(static_cast<QHelpEvent *>(event));
    case QEvent::MouseMove:
        return pointerMoved(static_cast<QMouseEvent *>(event));
    case QEvent::MouseButtonPress:
        return buttonPressed(static_cast<QMouseEvent *>(event));
    case QEvent::MouseButtonRelease:
        return buttonReleased(static_cast<QMouseEvent *>(event));
    case QEvent::KeyPress:
        return keyPressed(static_cast<QKeyEvent *>(event));
    case QEvent::Leave:
        pointerLeft();
        return false;
    default:
        return QObject::eventFilter(watched, event);
    }
}

bool BandEditor::showReadout(QHelpEvent *help)
{
    if (m_dragging) {
        QToolTip::hideText();
        return true;
    }
    const FrequencyAxis &axis = m_view->axis();
    const int bin = axis.binAt(help->pos().x());
    // The readout stays while the pointer is over the same bar.
    const int l = PaintMath::trunc(axis.left(bin));
    const QRect slot(l, 0, qMax(1, PaintMath::trunc(axis.left(bin + 1)) - l), m_view->height());
    QToolTip::showText(help->globalPos(), readoutAt(help->pos()), m_view, slot);
    return true;
}

bool BandEditor::pointerMoved(QMouseEvent *mouse)
{
    const QPoint pos = mouse->position().toPoint();
    if (m_dragging && (mouse->buttons() & Qt::LeftButton)) {
        dragTo(pos);
        return true;
    }
    if (m_dragging) // the release went elsewhere (a grab was lost): the drag ends where it is
        endDrag();
    updateCursor(pos);
    return false;
}

void BandEditor::dragTo(const QPoint &pos)
{
    QToolTip::hideText();
    m_moved = true;
    edit(m_selected.stream, m_selected.field, valueAt(pos, m_selected.field));
}

void BandEditor::endDrag()
{
    m_dragging = false;
    if (m_moved)
        emit dragFinished(m_selected.stream, m_selected.field);
}

bool BandEditor::buttonPressed(QMouseEvent *mouse)
{
    if (mouse->button() != Qt::LeftButton)
        return false;
    const Hit hit = hitAt(mouse->position().toPoint());
    select(hit);
    if (hit.valid())
        startDrag(hit);
    return true;
}

void BandEditor::startDrag(const Hit &hit)
{
    m_view->setFocus(Qt::MouseFocusReason);
    m_dragging = true;
    m_moved = false;
    m_startValue = currentValue(hit.stream, hit.field);
}

bool BandEditor::buttonReleased(QMouseEvent *mouse)
{
    if (mouse->button() != Qt::LeftButton || !m_dragging)
        return false;
    endDrag();
    updateCursor(mouse->position().toPoint());
    return true;
}

bool BandEditor::keyPressed(QKeyEvent *key)
{
    if (key->key() == Qt::Key_Escape)
        return escape();
    if (!m_selected.valid() || m_dragging)
        return false;
    const int direction = nudgeDirection(key->key());
    if (direction == 0)
        return false;
    nudge(direction * ((key->modifiers() & Qt::ShiftModifier) ? 10 : 1));
    return true;
}

bool BandEditor::escape()
{
    if (m_dragging)
        cancelDrag();
    else if (m_selected.valid())
        select(Hit{});
    else
        return false;
    return true;
}

int BandEditor::nudgeDirection(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        return -1;
    case Qt::Key_Right:
    case Qt::Key_Up:
        return 1;
    default:
        return 0;
    }
}

void BandEditor::nudge(int by)
{
    const quint32 before = currentValue(m_selected.stream, m_selected.field);
    edit(m_selected.stream, m_selected.field, qint64(before) + by);
    if (currentValue(m_selected.stream, m_selected.field) != before)
        emit nudged(m_selected.stream, m_selected.field, m_burst);
}

void BandEditor::pointerLeft()
{
    if (!m_dragging)
        m_view->unsetCursor();
}
