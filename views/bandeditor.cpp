/*
 * Filters every event of one RenderWidget to let the user edit stream bands on the spectrum: hitAt
 * finds the edge or threshold line under the pointer, a press selects it and starts a drag, and
 * moves, arrow keys or Esc turn into edit calls. edit clamps each value through hold and only
 * emits valueEdited; current values are always read back from the view's markers. State shared
 * across handlers is the selection, the drag flags with their start values, an optional partner
 * edge and a learned-band proposal. startDrag must come before dragTo, and endDrag or cancelDrag
 * closes the drag.
 */
#include "views/bandeditor.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QToolTip>

#include <climits>
#include <cmath>
#include <cstdlib>

#include "analysis/soundframes.h"
#include "config/bandlearning.h"
#include "config/cfgdocument.h"
#include "device/liveframes.h"
#include "views/paintmath.h"
#include "views/renderwidget.h"

namespace {

// Upper bound hold gives any field that is not an edge; such values are clamped to 0..128.
constexpr qint64 kThresholdMax = 128;

// Every field that is not one of the two edges is treated as the threshold by currentValue,
// valueAt and the cursor choice.
bool isEdge(int field) { return field == StreamRecord::FreqLeft || field == StreamRecord::FreqRight; }

// How long a nudged value stays beside its item.
constexpr int kNudgeValueMs = 1500;

} // namespace

// The editor is parented to the view, so it dies with it; the label is a child of the view and is
// positioned in view coordinates.
BandEditor::BandEditor(RenderWidget *view)
    : QObject(view), m_view(view), m_valueLabel(new QLabel(view)), m_valueTimer(new QTimer(this))
{
    // Without tracking, MouseMove would only arrive while a button is held, and updateCursor could
    // not react to hovering.
    view->setMouseTracking(true);
    // Key presses (Esc, Enter, arrows) only reach the filter once the view has focus, which a
    // click gives it.
    view->setFocusPolicy(Qt::ClickFocus);
    view->installEventFilter(this);

    m_valueLabel->setObjectName(QStringLiteral("bandValueLabel"));
    // A label under the pointer would otherwise take the mouse moves of a drag away from the view.
    m_valueLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_valueLabel->setAutoFillBackground(true);
    m_valueLabel->setBackgroundRole(QPalette::ToolTipBase);
    m_valueLabel->setForegroundRole(QPalette::ToolTipText);
    m_valueLabel->setMargin(2);
    m_valueLabel->hide();
    // Each nudge restarts the timer, so the label hides 1.5 s after the last nudge, not the first.
    m_valueTimer->setSingleShot(true);
    m_valueTimer->setInterval(kNudgeValueMs);
    connect(m_valueTimer, &QTimer::timeout, m_valueLabel, &QWidget::hide);
}

// Looks only at the top stream at the pointer's bar, searching from the highest index down, and
// gives its threshold priority when the band is narrow, because there the edge slots would cover
// the whole band.
BandEditor::Hit BandEditor::narrowThresholdAt(const QPoint &pos) const
{
    const FrequencyAxis &axis = m_view->axis();
    const int bin = axis.binAt(pos.x());
    const double h = m_view->height();
    const double scale = h / m_view->fullScale();
    const auto &markers = m_view->markers();
    // The stream painted on top at the pointer's bar.
    for (int j = RenderWidget::kMarkers - 1; j >= 0; --j) {
        const StreamMarker &m = markers[j];
        if (!(m.from <= bin && bin < m.to))
            continue;
        // Narrow in pixels, or one or two bars (on the logarithmic axis a low bar is wide,
        // and the edges' slots then cover all of it).
        if (axis.left(m.to) - axis.left(m.from) >= kNarrowBand && m.to - m.from > kNarrowBars)
            return {};
        // Height above the bottom scales with the level's magnitude: h=200, fullScale=128, level
        // 64 gives y=100.
        const int y = PaintMath::trunc(h - std::abs(double(m.level)) * scale);
        if (std::abs(pos.y() - y) <= kNarrowLineReach)
            return Hit{j, StreamRecord::Threshold};
        return {};
    }
    return {};
}

BandEditor::Hit BandEditor::hitAt(const QPoint &pos) const
{
    const FrequencyAxis &axis = m_view->axis();
    // An empty axis or zero full scale leaves nothing to hit, and this also keeps the scale below
    // from dividing by zero.
    if (axis.count() == 0 || m_view->fullScale() == 0)
        return {};
    const double x = pos.x();
    const double h = m_view->height();
    const double scale = h / m_view->fullScale();
    const int bin = axis.binAt(x);
    const int count = axis.count();
    if (const Hit narrow = narrowThresholdAt(pos); narrow.valid())
        return narrow;

    // Near the slot of the bin a band starts at, or of the bin its end names.
    auto nearSlot = [&](int b) {
        // b may equal count because a band's end is one past its last bin, so the right edge of
        // the last bar sits at slot count.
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
            // Holding the pointer's bar outweighs any index: stream 2 holding it with an edge
            // ranks 121, stream 5 not holding it ranks 51. Left and right edges of one stream rank
            // alike, and since the test is strict, the left one, considered first, wins.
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

// Reads the view's markers, not the document, so it shows what is painted; any non-edge field
// returns the level.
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

// Clamps value into the field's range and returns false when that range is empty. A left edge may
// take 1..min(to, count)-1, staying below the right edge and off bin 0; with count 512 and to=40
// that is 1..39. A right edge may take from..count-1.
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
    // For example a left edge when to is 1: hi is 0, below lo of 1, so nothing is held.
    if (lo > hi)
        return false;
    *held = quint32(qBound(lo, value, hi));
    return true;
}

void BandEditor::edit(int stream, int field, qint64 value)
{
    quint32 held = 0;
    // Nothing is emitted when the clamped value equals the current one, so a drag that stays on
    // one bin sends no edits.
    if (!hold(stream, field, value, &held) || held == currentValue(stream, field))
        return;
    emit valueEdited(stream, field, held);
    m_view->update();
}

// Inverse of the marker mapping: an edge takes the bin under x, a threshold the rounded units
// above the bottom (h=200, fullScale 128, y=100 gives 64). Not clamped here; edit does that.
qint64 BandEditor::valueAt(const QPoint &pos, int field) const
{
    if (isEdge(field))
        return m_view->axis().binAt(pos.x());
    const double h = m_view->height();
    // With zero full scale one pixel counts as one unit.
    const double scale = m_view->fullScale() ? h / m_view->fullScale() : 1.0;
    return qint64(std::lround((h - pos.y()) / scale));
}

void BandEditor::select(const Hit &hit)
{
    m_selected = hit;
    m_view->setHighlight(hit.stream, hit.field);
    // Every select, even of the same item, starts a new burst number, which nudge sends with its
    // signal.
    ++m_burst;
    if (!hit.valid())
        m_valueLabel->hide();
}

// Puts both edges back through edit, so the restore is clamped and emitted like any edit;
// dragFinished still follows a moved drag so listeners can close it.
void BandEditor::cancelDrag()
{
    if (!m_dragging)
        return;
    m_dragging = false;
    m_valueLabel->hide();
    edit(m_selected.stream, m_selected.field, m_startValue);
    if (m_partner.valid())
        edit(m_partner.stream, m_partner.field, m_partnerStart);
    m_partner = Hit{};
    if (m_moved)
        emit dragFinished(m_selected.stream, m_selected.field);
}

// Horizontal resize over an edge, vertical over a threshold line, the normal cursor elsewhere.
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
    // The loop below has no break, so the highest index holding the bin wins, as in
    // narrowThresholdAt.
    const quint16 level = m_view->sampleAt(bin);
    // The stream painted on top at this bar.
    int stream = -1;
    const auto &markers = m_view->markers();
    for (int j = 0; j < RenderWidget::kMarkers; ++j)
        if (markers[j].from <= bin && bin < markers[j].to)
            stream = j;
    if (stream < 0)
        return tr("No stream · %1 Hz (bin %2) · level %3").arg(hertz).arg(bin).arg(level);
    QList<int> channels;
    // Channels are the patch entries whose value equals the stream's index; with no document the
    // stream counts as not patched.
    if (const CfgDocument *document = m_view->document()) {
        const CfgRecord &record = document->currentRecord();
        for (int k = 0; k < CfgRecord::kPatchEntries; ++k)
            if (record.patch[k] == quint16(stream))
                channels << k;
    }
    // Where the stream is patched, its level as the Orvel sends it on its first channel;
    // elsewhere as the stream model works it out from the frames.
    int dmx = m_view->dmxLevel(stream);
    const LiveFrames *frames = m_view->liveFrames();
    if (!channels.isEmpty() && frames) {
        quint8 sent = 0;
        // One byte is copied from the live output frame at the first patched channel, replacing
        // the view's own level.
        frames->copyFrame(frames->dmxOut() + channels.first(), &sent, 1);
        dmx = sent;
    }
    const QString patched = channels.isEmpty() ? tr("not patched") : channelsText(channels);
    return tr("Stream %1 · %2 Hz (bin %3) · level %4 · threshold %5 · DMX level %6 · %7")
        .arg(stream + 1)
        .arg(hertz)
        .arg(bin)
        .arg(level)
        .arg(std::abs(markers[stream].level))
        .arg(dmx)
        .arg(patched);
}

// Collapses runs of consecutive channels and shows them 1-based: [0,1,2,5] gives "→ DMX 1-3, 6".
// Relies on ascending input, as readoutAt builds it.
QString BandEditor::channelsText(const QList<int> &channels)
{
    QStringList parts;
    for (int i = 0; i < channels.size();) {
        int j = i;
        while (j + 1 < channels.size() && channels[j + 1] == channels[j] + 1)
            ++j;
        parts << (j == i ? QString::number(channels[i] + 1)
                         : QStringLiteral("%1-%2").arg(channels[i] + 1).arg(channels[j] + 1));
        i = j + 1;
    }
    return tr("→ DMX %1").arg(parts.join(QStringLiteral(", ")));
}

QString BandEditor::valueText(int stream, int field) const
{
    const quint32 value = currentValue(stream, field);
    if (isEdge(field))
        return tr("%1 Hz").arg(CfgSet::binToHertz(value));
    // What the threshold means for sound: the level of a sine that reaches it.
    if (value == 0)
        return tr("Threshold %1 (any sound)").arg(value);
    return tr("Threshold %1 (%2 dBFS for a sine)").arg(value).arg(QString::number(Analysis::levelToDbfs(value), 'f', 1));
}

// Where the value label goes when there is no pointer position: the edge's x, or the band's middle
// for a threshold, at the threshold's height.
QPoint BandEditor::itemPoint(int stream, int field) const
{
    const StreamMarker &m = m_view->markers()[stream];
    const FrequencyAxis &axis = m_view->axis();
    const double h = m_view->height();
    const double scale = m_view->fullScale() ? h / m_view->fullScale() : 1.0;
    const int y = PaintMath::trunc(h - std::abs(double(m.level)) * scale);
    switch (field) {
    case StreamRecord::FreqLeft:
        return QPoint(PaintMath::trunc(axis.left(m.from)), y);
    case StreamRecord::FreqRight:
        return QPoint(PaintMath::trunc(axis.left(m.to)), y);
    default:
        return QPoint(PaintMath::trunc((axis.left(m.from) + axis.left(m.to)) / 2), y);
    }
}

void BandEditor::showValue(const QPoint &pos)
{
    if (!m_selected.valid())
        return;
    // A null point means "at the item", which nudge passes; a real pointer at (0,0) is treated the
    // same way.
    const QPoint at = pos.isNull() ? itemPoint(m_selected.stream, m_selected.field) : pos;
    m_valueLabel->setText(valueText(m_selected.stream, m_selected.field));
    m_valueLabel->adjustSize();
    // Beside the pointer, inside the view.
    const int x = qBound(0, at.x() + 12, qMax(0, m_view->width() - m_valueLabel->width()));
    const int y = qBound(0, at.y() - m_valueLabel->height() - 4, qMax(0, m_view->height() - m_valueLabel->height()));
    m_valueLabel->move(x, y);
    m_valueLabel->show();
    m_valueLabel->raise();
}

// Finds another stream whose opposite edge lies on the same bin, so both can move together; only
// the first such stream, by index, is returned.
BandEditor::Hit BandEditor::sharedEdge(int stream, int field) const
{
    if (!isEdge(field))
        return {};
    const auto &markers = m_view->markers();
    const int at = field == StreamRecord::FreqLeft ? markers[stream].from : markers[stream].to;
    const int otherField = field == StreamRecord::FreqLeft ? StreamRecord::FreqRight : StreamRecord::FreqLeft;
    for (int j = 0; j < RenderWidget::kMarkers; ++j) {
        if (j == stream)
            continue;
        const int other = otherField == StreamRecord::FreqLeft ? markers[j].from : markers[j].to;
        if (other == at)
            return Hit{j, otherField};
    }
    return {};
}

// Each edge's own range is found by holding 0 and INT_MAX; the shared value must lie in both.
// Right edge of A ranging 10..511 and left edge of B 1..59 give 10..59.
void BandEditor::editEdge(qint64 value)
{
    if (!m_partner.valid()) {
        edit(m_selected.stream, m_selected.field, value);
        return;
    }
    // Both edges land on the same bin: held to what each of them may take.
    const Hit right = m_selected.field == StreamRecord::FreqRight ? m_selected : m_partner;
    const Hit left = m_selected.field == StreamRecord::FreqRight ? m_partner : m_selected;
    quint32 loOfRight = 0, hiOfRight = 0, loOfLeft = 0, hiOfLeft = 0;
    if (!hold(right.stream, right.field, 0, &loOfRight) || !hold(right.stream, right.field, INT_MAX, &hiOfRight)
        || !hold(left.stream, left.field, 0, &loOfLeft) || !hold(left.stream, left.field, INT_MAX, &hiOfLeft))
        return;
    const qint64 lo = qMax(loOfRight, loOfLeft);
    const qint64 hi = qMin(hiOfRight, hiOfLeft);
    if (lo > hi)
        return;
    const qint64 v = qBound(lo, value, hi);
    edit(right.stream, right.field, v);
    edit(left.stream, left.field, v);
}

bool BandEditor::hasProposal() const { return m_proposal.stream >= 0; }

QString BandEditor::proposalText(int stream, int left, int right, int threshold, bool wide)
{
    const QString band = tr("%1–%2 Hz").arg(CfgSet::binToHertz(quint32(left))).arg(CfgSet::binToHertz(quint32(right)));
    return wide ? tr("Stream %1 ← %2, threshold %3 · wider than a quarter of the spectrum · Enter / Esc")
                      .arg(stream + 1)
                      .arg(band)
                      .arg(threshold)
                : tr("Stream %1 ← %2, threshold %3 · Enter / Esc").arg(stream + 1).arg(band).arg(threshold);
}

bool BandEditor::learnAt(int bin)
{
    // The selected item's stream comes first; otherwise the target stream set elsewhere.
    const int stream = m_selected.valid() ? m_selected.stream : m_target;
    if (stream < 0 || stream >= RenderWidget::kMarkers) {
        // A failed learn also removes any earlier proposal, so Enter cannot take a stale one.
        dropProposal();
        emit message(tr("Choose a stream first (a row of the stream table or its band): a learned band is for it"));
        return false;
    }
    const BandLearning::Proposal p =
        BandLearning::propose(m_view->recentFrames(RenderWidget::kFrameMemoryMs), bin);
    if (!p.ok()) {
        dropProposal();
        emit message(tr("Nothing to learn at %1 Hz: no sound there in the last seconds")
                         .arg(CfgSet::binToHertz(quint32(qMax(0, bin)))));
        return false;
    }
    const bool wide = isWide(p.left, p.right, m_view->axis().count());
    m_proposal = Proposal{stream, p.left, p.right, p.threshold};
    m_view->setProposal(stream, p.left, p.right, p.threshold, proposalText(stream, p.left, p.right, p.threshold, wide),
                        wide);
    // Focus lets Enter and Esc reach keyPressed.
    m_view->setFocus(Qt::MouseFocusReason);
    if (wide)
        emit message(tr("The proposed band is wider than a quarter of the spectrum: Enter takes it, Esc drops it"));
    return true;
}

void BandEditor::dropProposal()
{
    m_proposal = Proposal{};
    m_view->clearProposal();
}

void BandEditor::acceptProposal()
{
    if (!hasProposal())
        return;
    const Proposal p = m_proposal;
    // Dropped before editing so the view's overlay goes and a second Enter finds no proposal.
    dropProposal();
    // The order keeps the left edge below the right one at every step.
    if (quint32(p.left) < currentValue(p.stream, StreamRecord::FreqRight)) {
        edit(p.stream, StreamRecord::FreqLeft, p.left);
        edit(p.stream, StreamRecord::FreqRight, p.right);
    } else {
        edit(p.stream, StreamRecord::FreqRight, p.right);
        edit(p.stream, StreamRecord::FreqLeft, p.left);
    }
    edit(p.stream, StreamRecord::Threshold, p.threshold);
    // One edit step for the three values.
    emit proposalTaken(p.stream);
}

// Only the view's events are handled; returning true keeps them from the view.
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
    case QEvent::ContextMenu:
        return contextMenu(static_cast<QContextMenuEvent *>(event));
    case QEvent::Leave:
        // Leave is not swallowed, so the view still sees it.
        pointerLeft();
        return false;
    default:
        return QObject::eventFilter(watched, event);
    }
}

bool BandEditor::showReadout(QHelpEvent *help)
{
    // No readout during a drag; the event is swallowed so no other tip appears.
    if (m_dragging) {
        QToolTip::hideText();
        return true;
    }
    const FrequencyAxis &axis = m_view->axis();
    const int bin = axis.binAt(help->pos().x());
    // The readout stays while the pointer is over the same bar.
    const int l = PaintMath::trunc(axis.left(bin));
    // The tip stays while the pointer is inside this bar's slot; the slot is at least 1 px wide.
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
    // Not swallowed, so the view still receives ordinary moves.
    return false;
}

void BandEditor::dragTo(const QPoint &pos)
{
    QToolTip::hideText();
    // Set only on motion, so a press and release without moving emits no dragFinished.
    m_moved = true;
    if (isEdge(m_selected.field))
        editEdge(valueAt(pos, m_selected.field));
    else
        edit(m_selected.stream, m_selected.field, valueAt(pos, m_selected.field));
    showValue(pos);
}

void BandEditor::endDrag()
{
    // The selection stays after a drag, so arrow keys can nudge it next.
    m_dragging = false;
    m_partner = Hit{};
    m_valueLabel->hide();
    if (m_moved)
        emit dragFinished(m_selected.stream, m_selected.field);
}

bool BandEditor::buttonPressed(QMouseEvent *mouse)
{
    if (mouse->button() != Qt::LeftButton)
        return false;
    const QPoint pos = mouse->position().toPoint();
    // Shift+click learns a band at the bar instead of selecting.
    if (mouse->modifiers() & Qt::ShiftModifier) {
        learnAt(m_view->axis().binAt(pos.x()));
        return true;
    }
    const Hit hit = hitAt(pos);
    select(hit);
    if (hit.valid())
        startDrag(hit, !(mouse->modifiers() & Qt::AltModifier));
    // Consumed even on empty space, where the press clears the selection.
    return true;
}

void BandEditor::startDrag(const Hit &hit, bool crossover)
{
    m_view->setFocus(Qt::MouseFocusReason);
    m_dragging = true;
    m_moved = false;
    // Start values kept for cancelDrag to restore.
    m_startValue = currentValue(hit.stream, hit.field);
    m_partner = crossover ? sharedEdge(hit.stream, hit.field) : Hit{};
    if (m_partner.valid())
        m_partnerStart = currentValue(m_partner.stream, m_partner.field);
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
    // Esc is always routed to escape, even during a drag; Enter counts only with a proposal.
    if (key->key() == Qt::Key_Escape)
        return escape();
    if (hasProposal() && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        acceptProposal();
        return true;
    }
    // Arrows nudge only a selected item and never during a drag; Shift makes a step of 10.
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
    // Priority: proposal, then drag, then selection; false when nothing applies, so the view gets
    // the key.
    if (hasProposal())
        dropProposal();
    else if (m_dragging)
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
    // A nudge clamped at its bound changes nothing and emits nothing; nudges within one selection
    // share a burst number.
    if (currentValue(m_selected.stream, m_selected.field) != before)
        emit nudged(m_selected.stream, m_selected.field, m_burst);
    showValue(QPoint());
    m_valueTimer->start();
}

bool BandEditor::contextMenu(QContextMenuEvent *event)
{
    // The bin is taken before the menu runs, from where the menu was asked for.
    const int bin = m_view->axis().binAt(event->pos().x());
    QMenu menu(m_view);
    menu.setObjectName(QStringLiteral("spectrumMenu"));
    QAction *learn = menu.addAction(tr("Learn band here"));
    learn->setObjectName(QStringLiteral("actionLearnBand"));
    // Learning is offered only while recent frames exist.
    learn->setEnabled(!m_view->recentFrames(RenderWidget::kFrameMemoryMs).isEmpty());
    if (menu.exec(event->globalPos()) == learn)
        learnAt(bin);
    return true;
}

void BandEditor::pointerLeft()
{
    // During a drag the resize cursor stays when the pointer leaves the view.
    if (!m_dragging)
        m_view->unsetCursor();
}
