/*
 * Shows the hover readout of a DMX level view: the channel under the pointer, its live level and,
 * for the output universe, the source that the current configuration's patch table gives it. The
 * constructor installs the object as the view's event filter. Each ToolTip event goes through
 * readoutAt, which maps the x position to a channel on the same linear axis the view draws, then
 * reads that channel's byte from the live frame.
 */
#include "views/dmxreadout.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

#include "config/cfgdocument.h"
#include "device/liveframes.h"
#include "views/frequencyaxis.h"
#include "views/paintmath.h"

DmxReadout::DmxReadout(QWidget *view, const LiveFrames &frames, Universe universe, const CfgDocument *document)
    : QObject(view), m_view(view), m_frames(frames), m_levels(universe == Input ? frames.dmxIn() : frames.dmxOut()),
      m_count(LiveFrames::kDmxBytes), m_universe(universe), m_document(document)
{
    view->installEventFilter(this);
}

int DmxReadout::channelAt(int x) const
{
    // Channel lines stand where the view draws them: at the running sum of the pitches.
    return FrequencyAxis(m_count, m_view->width(), false).binAt(x);
}

QString DmxReadout::readoutAt(const QPoint &pos) const
{
    if (!m_levels || m_count == 0)
        return QString();
    const int k = channelAt(pos.x());
    quint8 level = 0;
    // k always lies within 0..m_count-1, because binAt clamps positions left or right of the axis.
    m_frames.copyFrame(m_levels + k, &level, 1);
    if (m_universe == Input)
        return tr("Input DMX %1: %2").arg(k + 1).arg(level);
    // The patch is read only when there is a document and the channel has a patch entry; otherwise
    // the source is taken as kInvalidFrom.
    const quint32 source = m_document && k < CfgRecord::kPatchEntries ? quint32(m_document->currentRecord().patch[k])
                                                                    : PatchEntry::kInvalidFrom;
    if (PatchEntry::isStream(source))
        return tr("Output DMX %1: %2 · from stream %3").arg(k + 1).arg(level).arg(source + 1);
    if (PatchEntry::isDmxInput(source))
        return tr("Output DMX %1: %2 · from DMX input %3").arg(k + 1).arg(level).arg(source - PatchEntry::kFirstDmxInput + 1);
    return tr("Output DMX %1: %2").arg(k + 1).arg(level);
}

bool DmxReadout::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_view || event->type() != QEvent::ToolTip)
        return QObject::eventFilter(watched, event);
    auto *help = static_cast<QHelpEvent *>(event);
    const QString text = readoutAt(help->pos());
    if (text.isEmpty())
        return false; // no frame: the view's own tooltip
    const FrequencyAxis layout(m_count, m_view->width(), false);
    const int k = layout.binAt(help->pos().x());
    const int l = PaintMath::trunc(layout.left(k));
    // The slot is the channel's full-height column, kept at least one pixel wide when a view
    // narrower than the channel count puts several channels on one pixel. The tooltip then stays
    // while the pointer remains in that column.
    const QRect slot(l, 0, qMax(1, PaintMath::trunc(layout.left(k + 1)) - l), m_view->height());
    QToolTip::showText(help->globalPos(), text, m_view, slot);
    return true;
}
