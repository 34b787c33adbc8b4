/*
 * Paints a frame of channel levels as one vertical line per channel, spread evenly across the
 * width and scaled so fullScale reaches the top edge. Each repaint first copies the levels into a
 * snapshot through LiveFrames::copy and paints only that copy. Marks set with setMarks are drawn
 * first, as translucent columns under the lines. Their labels are placed by labelRects, which
 * paintMarks and callers share, so both see the same layout.
 */
#include "views/renderdmxwidget.h"

#include <QFontMetrics>
#include <QLine>
#include <QPaintEvent>
#include <QPainter>

#include "device/liveframes.h"
#include "views/paintmath.h"

RenderDMXWidget::RenderDMXWidget(QWidget *parent, const quint8 *levels, quint32 count, quint32 fullScale,
                                 const LiveFrames *frames)
    : QWidget(parent), m_levels(levels), m_frames(frames), m_count(count), m_fullScale(fullScale)
{
    // The snapshot is sized only when there is a frame; paintEvent returns before touching it
    // otherwise.
    if (m_levels && m_count)
        m_snapshot.resize(int(m_count));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

QSize RenderDMXWidget::sizeHint() const { return QSize(400, 50); }
QSize RenderDMXWidget::minimumSizeHint() const { return QSize(100, 50); }

void RenderDMXWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A full scale of 0 has no vertical scale; it shows the background like an empty frame.
    if (!m_levels || !m_count || !m_fullScale)
        return;

    LiveFrames::copy(m_frames, m_levels, m_snapshot.data(), std::size_t(m_count));
    const quint8 *levels = m_snapshot.constData();

    const double w = width();
    const double h = height();
    const double pitch = w / m_count;
    const double scale = h / m_fullScale;
    const int bottom = PaintMath::trunc(h);

    if (!m_marks.isEmpty())
        paintMarks(painter, levels);

    painter.setPen(QPen(QColor(255, 0, 0), 0));
    double x = 0.0;
    for (quint32 i = 0; i < m_count; ++i) {
        const int cx = PaintMath::trunc(x);
        // Worked example: height 50 and full scale 255; level 255 reaches y 0, while level 0 gives
        // a zero-length line at the bottom.
        painter.drawLine(cx, bottom, cx, PaintMath::trunc(h - levels[i] * scale));
        x += pitch;
    }
}

void RenderDMXWidget::setMarks(const QList<Mark> &marks)
{
    // An equal list returns early, so setting the same marks again schedules no repaint.
    if (marks == m_marks)
        return;
    m_marks = marks;
    update();
}

QList<QRect> RenderDMXWidget::labelRects() const
{
    QList<QRect> rects;
    if (!m_count)
        return rects;
    const QFontMetrics fm(font());
    const double pitch = double(width()) / m_count;
    int freeFrom = 0;
    for (const Mark &m : m_marks) {
        const int x = PaintMath::trunc(m.first * pitch);
        const QRect r(x, 1, fm.horizontalAdvance(m.label) + 4, fm.height());
        // A label is left out when it is empty, when it would start before the previous label's
        // end plus a 4-pixel gap, or when it would cross the right edge. A negative first gives a
        // negative x, so its label is always left out. The null rect keeps the list index-aligned
        // with m_marks, which paintMarks relies on.
        if (m.label.isEmpty() || x < freeFrom || r.right() >= width()) {
            rects << QRect();
            continue;
        }
        rects << r;
        freeFrom = r.right() + 4;
    }
    return rects;
}

void RenderDMXWidget::paintMarks(QPainter &painter, const quint8 *levels)
{
    const double pitch = double(width()) / m_count;
    const double scale = double(height()) / m_fullScale;
    const int bottom = PaintMath::trunc(double(height()));
    // Columns are at least 3 pixels wide even when channels are narrower: at width 400 and 512
    // channels the pitch is 0.78125, so neighbouring columns overlap.
    const int barWidth = qMax(3, PaintMath::trunc(pitch));
    painter.save();
    painter.setPen(Qt::NoPen);
    for (const Mark &m : m_marks) {
        QColor fill = m.colour;
        fill.setAlpha(150);
        painter.setBrush(fill);
        // Channels before 0 or past the frame are skipped, so a mark that runs off either end
        // draws only its part inside the frame.
        for (int c = qMax(0, m.first); c <= m.last && c < int(m_count); ++c) {
            const int x = PaintMath::trunc(c * pitch);
            const int top = PaintMath::trunc(double(height()) - levels[c] * scale);
            painter.drawRect(QRect(QPoint(x, top), QPoint(x + barWidth - 1, bottom)));
        }
    }
    const QList<QRect> rects = labelRects();
    painter.setPen(palette().color(QPalette::Text));
    for (int i = 0; i < m_marks.size(); ++i) {
        if (rects[i].isNull())
            continue;
        QColor ground = m_marks[i].colour;
        ground.setAlpha(60);
        painter.fillRect(rects[i], ground);
        painter.drawText(rects[i], Qt::AlignCenter, m_marks[i].label);
    }
    painter.restore();
}
