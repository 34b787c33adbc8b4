#pragma once

#include <QObject>

class QLabel;

// Keeps a one-line label from widening the window: the label asks for no more than a
// small minimum width, and when its text does not fit it is drawn cut in the middle
// ("saved to show…2026.cfg731") with the whole text as its tooltip. The label's text()
// stays the whole text, so whoever sets it needs to know nothing of this.
class MiddleElide : public QObject
{
    Q_OBJECT

public:
    // Watches label from now on (the label owns the watcher).
    static MiddleElide *apply(QLabel *label, int minimumWidth);

    // The text as drawn at the label's present width.
    static QString shownText(const QLabel *label);
    // The tooltip the label shows: the whole text when it is cut (with the label's own
    // tooltip below it, when it has one), else the label's own tooltip.
    static QString toolTipText(const QLabel *label);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit MiddleElide(QLabel *label);
    QLabel *m_label;
};
