#include "views/renderdmxwidget.h"

#include <QLine>
#include <QPaintEvent>
#include <QPainter>

#include "device/liveframes.h"
#include "views/paintmath.h"

RenderDMXWidget::RenderDMXWidget(QWidget *parent, const quint8 *levels, quint32 count, quint32 fullScale)
    : QWidget(parent), m_levels(levels), m_count(count), m_fullScale(fullScale)
{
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

    LiveFrames::copyFrame(m_levels, m_snapshot.data(), std::size_t(m_count));
    const quint8 *levels = m_snapshot.constData();

    const double w = width();
    const double h = height();
    const double pitch = w / m_count;
    const double scale = h / m_fullScale;
    const int bottom = PaintMath::trunc(h);

    painter.setPen(QPen(QColor(255, 0, 0), 0));
    double x = 0.0;
    for (quint32 i = 0; i < m_count; ++i) {
        const int cx = PaintMath::trunc(x);
        painter.drawLine(cx, bottom, cx, PaintMath::trunc(h - levels[i] * scale));
        x += pitch;
    }
}
