/*
 * Draws tick marks and labels for a spectrum's bins: ticks() builds a FrequencyAxis from the bin
 * count, the current width and the log flag, and hands it to RulerTicks with the font's text
 * width; paintEvent draws what comes back.
 */
#include "views/frequencyruler.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

FrequencyRuler::FrequencyRuler(QWidget *parent, int count)
    : QWidget(parent), m_count(count)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void FrequencyRuler::setLogarithmic(bool on)
{
    if (m_log == on)
        return;
    m_log = on;
    update();
}

QVector<RulerTick> FrequencyRuler::ticks() const
{
    const QFontMetrics fm = fontMetrics();
    return RulerTicks::ticks(FrequencyAxis(m_count, width(), m_log),
                             [&fm](const QString &text) { return fm.horizontalAdvance(text); });
}

QSize FrequencyRuler::sizeHint() const
{
    // Tall enough for a major tick with one line of label text under it, plus a spare pixel.
    return QSize(400, kMajorTick + fontMetrics().height() + 1);
}

QSize FrequencyRuler::minimumSizeHint() const
{
    return QSize(100, sizeHint().height());
}

void FrequencyRuler::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFontMetrics fm = fontMetrics();
    painter.setPen(palette().color(QPalette::WindowText));
    for (const RulerTick &tick : ticks()) {
        // A labelled tick counts as major: it is drawn longer and its label sits just below its
        // end.
        const bool major = !tick.label.isEmpty();
        painter.drawLine(tick.x, 0, tick.x, (major ? kMajorTick : kMinorTick) - 1);
        if (!major)
            continue;
        const int w = fm.horizontalAdvance(tick.label);
        const int left = RulerTicks::labelLeft(tick.x, w, width());
        painter.drawText(QRect(left, kMajorTick, w, fm.height()), Qt::AlignLeft | Qt::AlignTop, tick.label);
    }
}
