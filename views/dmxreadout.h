#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <QtGlobal>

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

    // levels: the view's frame (not owned); count: its channels.
    DmxReadout(QWidget *view, const quint8 *levels, int count, Universe universe);

    QString readoutAt(const QPoint &pos) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int channelAt(int x) const;

    QWidget *m_view;
    const quint8 *m_levels;
    int m_count;
    Universe m_universe;
};
