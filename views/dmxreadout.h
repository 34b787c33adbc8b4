#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <QtGlobal>

class CfgDocument;
class LiveFrames;
class QWidget;

// The hover readout of a DMX level view: the channel under the pointer and its level,
// and for the output universe the channel's source in the current configuration's patch
// table. Installed on the view; it replaces the view's plain tooltip while the pointer is
// over a channel.
class DmxReadout : public QObject
{
    Q_OBJECT

public:
    enum Universe { Input, Output };

    // frames: the unit's live frames whose DMX input or output universe the view shows
    // (not owned); document: whose current configuration's patch the output readout
    // names (not owned, may be null).
    DmxReadout(QWidget *view, const LiveFrames &frames, Universe universe, const CfgDocument *document = nullptr);

    QString readoutAt(const QPoint &pos) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int channelAt(int x) const;

    QWidget *m_view;
    const LiveFrames &m_frames;
    const quint8 *m_levels;
    int m_count;
    Universe m_universe;
    const CfgDocument *m_document;
};
