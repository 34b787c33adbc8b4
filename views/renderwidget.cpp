#include "views/renderwidget.h"

#include <QPaintEvent>
#include <QPainter>

#include <cstdlib>

#include "device/liveframes.h"
#include "views/paintmath.h"
#include "views/streamcolors.h"

RenderWidget::RenderWidget(QWidget *parent, const quint16 *samples, quint32 count, quint32 fullScale)
    : QWidget(parent), m_samples(samples), m_count(count), m_fullScale(fullScale)
{
    for (int j = 0; j < kMarkers; ++j)
        m_markers[j] = StreamMarker{64 * j, 64 * j + 63, 0};
    if (m_samples && m_count)
        m_snapshot.resize(int(m_count));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

QSize RenderWidget::sizeHint() const { return QSize(400, 200); }
QSize RenderWidget::minimumSizeHint() const { return QSize(100, 100); }

void RenderWidget::setMarkers(const int *markers24)
{
    if (!markers24)
        return;
    for (int j = 0; j < kMarkers; ++j)
        m_markers[j] = StreamMarker{markers24[3 * j], markers24[3 * j + 1], markers24[3 * j + 2]};
}

void RenderWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A full scale of 0 has no vertical scale; it shows the background like an empty frame.
    if (!m_samples || !m_count || !m_fullScale)
        return;

    LiveFrames::copyFrame(m_samples, m_snapshot.data(), std::size_t(m_count) * sizeof(quint16));
    const quint16 *samples = m_snapshot.constData();

    const double w = width();
    const double h = height();
    const double pitch = w / m_count;
    const double scale = h / m_fullScale;
    const int barWidth = PaintMath::trunc(0.5 * pitch);
    const int bottom = PaintMath::trunc(h);

    int levelY[kMarkers];
    for (int j = 0; j < kMarkers; ++j)
        levelY[j] = PaintMath::trunc(h - std::abs(double(m_markers[j].level)) * scale);

    // The pen changes only when the colour does: a band of one stream is drawn with one pen.
    // Each bar is filled with fillRect, which on whole pixels gives the pixels an
    // antialiased fill would give without rasterising a path, and then outlined.
    constexpr int kGrey = kMarkers;
    int current = -1;
    QColor colour;
    painter.setBrush(Qt::NoBrush);
    auto use = [&](int colourIndex) {
        if (colourIndex == current)
            return;
        current = colourIndex;
        colour = colourIndex == kGrey ? QColor(128, 128, 128) : StreamColors::color(colourIndex);
        painter.setPen(QPen(colour, 0));
    };
    auto drawBar = [&](const QRect &bar) {
        painter.fillRect(bar, colour);
        painter.drawRect(bar);
    };

    double x = 0.0;
    for (quint32 i = 0; i < m_count; ++i) {
        const int left = PaintMath::trunc(x);
        // A bar stands on the bottom edge and is clipped at the top. It ends one pixel
        // below the widget, so its lower outline never shows and nothing below the widget
        // is rasterised; a sample above full scale still reaches down to the edge.
        const int top = PaintMath::trunc(h - samples[i] * scale);
        const QRect bar(left, top, barWidth, bottom + 1 - top);
        bool matched = false;
        for (int j = 0; j < kMarkers; ++j) {
            const StreamMarker &m = m_markers[j];
            if (m.from <= qint64(i) && qint64(i) < m.to) {
                matched = true;
                use(j);
                drawBar(bar);
                painter.drawLine(left, levelY[j], PaintMath::trunc(x + 0.5 * pitch), levelY[j]);
            }
        }
        if (!matched) {
            use(kGrey);
            drawBar(bar);
        }
        x += pitch;
    }
}
