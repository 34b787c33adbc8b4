#pragma once

#include <QObject>
#include <QString>

class QFontMetrics;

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

    // From now on only part of the text may be cut (a file name within a sentence): the
    // rest of it always stays in sight, and the label asks for the width the rest needs.
    // An empty part, or one the text does not hold, lets nothing be cut. Call it after
    // each new text.
    void cutOnly(const QString &part);
    // text as it fits width when only part of it may be cut (cut in its middle); the
    // whole text when part is empty or not in it.
    static QString cutPart(const QFontMetrics &metrics, const QString &text, const QString &part, int width);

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
    int m_minimumWidth = 0;
    bool m_partOnly = false;
    QString m_part;
};
