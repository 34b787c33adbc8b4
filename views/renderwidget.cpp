#include "views/renderwidget.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

#include "device/liveframes.h"
#include "views/paintmath.h"
#include "views/streamcolors.h"
#include "config/cfgdocument.h"

RenderWidget::RenderWidget(QWidget *parent, const quint16 *samples, quint32 count, quint32 fullScale,
                           const LiveFrames *frames)
    : QWidget(parent), m_samples(samples), m_liveFrames(frames), m_count(count), m_fullScale(fullScale)
{
    for (int j = 0; j < kMarkers; ++j)
        m_markers[j] = StreamMarker{64 * j, 64 * j + 63, 0};
    if (m_samples && m_count)
        m_snapshot.resize(int(m_count));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    m_clock.start();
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

void RenderWidget::setLogarithmic(bool on)
{
    if (m_log == on)
        return;
    m_log = on;
    update();
}

const FrequencyAxis &RenderWidget::axis() const
{
    const double w = width();
    if (m_axis.count() != int(m_count) || m_axis.width() != w || m_axis.logarithmic() != m_log)
        m_axis = FrequencyAxis(int(m_count), w, m_log);
    return m_axis;
}

void RenderWidget::setHighlight(int stream, int field)
{
    if (stream < 0)
        field = -1;
    if (stream == m_highlightStream && field == m_highlightField)
        return;
    m_highlightStream = stream;
    m_highlightField = field;
    update();
}

quint16 RenderWidget::sampleAt(int bin) const
{
    if (!m_samples || bin < 0 || quint32(bin) >= m_count)
        return 0;
    quint16 v = 0;
    LiveFrames::copy(m_liveFrames, m_samples + bin, &v, sizeof v);
    return v;
}

QList<QVector<quint16>> RenderWidget::recentFrames(qint64 spanMs) const
{
    QList<QVector<quint16>> out;
    const qint64 since = m_clock.elapsed() - spanMs;
    for (const TimedFrame &f : m_frames)
        if (f.at >= since)
            out << f.bins;
    // A view that has held still longer (a steady tone, a paused preview) shows its last
    // frame: that is what the user points at.
    if (out.isEmpty() && !m_frames.isEmpty())
        out << m_frames.constLast().bins;
    return out;
}

void RenderWidget::setProposal(int stream, int from, int to, int level, const QString &text, bool warning)
{
    const Proposal next = stream < 0 ? Proposal{} : Proposal{stream, from, to, level, text, warning};
    if (m_proposal.stream == next.stream && m_proposal.from == next.from && m_proposal.to == next.to
        && m_proposal.level == next.level && m_proposal.text == next.text && m_proposal.warning == next.warning)
        return;
    m_proposal = next;
    update();
}

void RenderWidget::takeFrame(const quint16 *samples)
{
    if (!m_frames.isEmpty()
        && std::equal(samples, samples + m_count, m_frames.constLast().bins.constBegin()))
        return;
    const qint64 now = m_clock.elapsed();
    // The oldest frame goes once it is past the memory; its storage is reused.
    QVector<quint16> bins;
    while (!m_frames.isEmpty() && m_frames.constFirst().at < now - kFrameMemoryMs)
        bins = m_frames.takeFirst().bins;
    bins.resize(int(m_count));
    std::copy(samples, samples + m_count, bins.begin());
    m_frames.append(TimedFrame{now, std::move(bins)});

    // Live once frames move: a single still frame lights nothing.
    m_live = m_live || m_frames.size() > 1;
    if (m_count != quint32(StreamModel::kBins))
        return;
    // The configuration as the view shows it: its bands and thresholds are the markers.
    CfgRecord record{};
    if (m_document)
        record = m_document->currentRecord();
    else
        CfgSet::fillDefaults(record);
    for (int j = 0; j < kMarkers; ++j) {
        const StreamMarker &m = m_markers[std::size_t(j)];
        record.streams[j].f_left = quint16(qBound(0, m.from, 0xFFFF));
        record.streams[j].f_right = quint16(qBound(0, m.to, 0xFFFF));
        record.streams[j].thr = quint16(qBound(0, std::abs(m.level), 0xFFFF));
    }
    m_model.setRecord(record);
    const StreamModel::Step step = m_model.step(samples);
    for (int j = 0; j < kMarkers; ++j) {
        m_lit[std::size_t(j)] = m_live && step.above[j];
        m_dmx[std::size_t(j)] = step.dmx[j];
    }
}

void RenderWidget::paintLitThresholds(QPainter &painter, const FrequencyAxis &axis, double h, double scale)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int j = 0; j < kMarkers; ++j) {
        const StreamMarker &m = m_markers[std::size_t(j)];
        if (!m_lit[std::size_t(j)] || m.to <= m.from)
            continue;
        const int y = PaintMath::trunc(h - std::abs(double(m.level)) * scale);
        painter.setPen(QPen(StreamColors::color(j).lighter(170), 3, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(PaintMath::trunc(axis.left(m.from)), y, PaintMath::trunc(axis.left(m.to)), y);
    }
}

void RenderWidget::paintProposal(QPainter &painter, const FrequencyAxis &axis, double h, double scale)
{
    if (m_proposal.stream < 0 || m_proposal.stream >= kMarkers)
        return;
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(palette().color(QPalette::WindowText), 0, Qt::DashLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const int left = PaintMath::trunc(axis.left(m_proposal.from));
    const int right = PaintMath::trunc(axis.left(m_proposal.to));
    const int top = PaintMath::trunc(h - m_proposal.level * scale);
    painter.drawRect(QRect(QPoint(left, top), QPoint(qMax(left, right - 1), PaintMath::trunc(h) - 1)));
    if (m_proposal.text.isEmpty())
        return;

    // What is proposed, beside the outline: above its top where there is room, else
    // below it; always inside the view.
    const QFontMetrics fm(font());
    const QSize box(fm.horizontalAdvance(m_proposal.text) + 8, fm.height() + 4);
    int x = qBound(0, left, qMax(0, width() - box.width()));
    int y = top - box.height() - 2;
    if (y < 0)
        y = qMin(top + 2, qMax(0, height() - box.height()));
    const QRect r(QPoint(x, y), box);
    painter.setPen(QPen(palette().color(QPalette::ToolTipText), 0));
    painter.setBrush(m_proposal.warning ? QColor(255, 196, 64) : palette().color(QPalette::ToolTipBase));
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    painter.drawText(r, Qt::AlignCenter, m_proposal.text);
}

void RenderWidget::paintHighlight(QPainter &painter, const FrequencyAxis &axis, double h, double scale)
{
    if (m_highlightStream < 0 || m_highlightStream >= kMarkers)
        return;
    const StreamMarker &m = m_markers[m_highlightStream];
    // A crisp 1-pixel line in the text colour, over the bars and lines.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 0));
    const int bottom = PaintMath::trunc(h);
    switch (m_highlightField) {
    case StreamRecord::FreqLeft:
    case StreamRecord::FreqRight: {
        const int bin = m_highlightField == StreamRecord::FreqLeft ? m.from : m.to;
        const int x = PaintMath::trunc(axis.left(bin));
        painter.drawLine(x, 0, x, bottom);
        break;
    }
    case StreamRecord::Threshold: {
        const int y = PaintMath::trunc(h - std::abs(double(m.level)) * scale);
        painter.drawLine(PaintMath::trunc(axis.left(m.from)), y, PaintMath::trunc(axis.left(m.to)), y);
        break;
    }
    default:
        break;
    }
}

void RenderWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A full scale of 0 has no vertical scale; it shows the background like an empty frame.
    if (!m_samples || !m_count || !m_fullScale)
        return;

    LiveFrames::copy(m_liveFrames, m_samples, m_snapshot.data(), std::size_t(m_count) * sizeof(quint16));
    const quint16 *samples = m_snapshot.constData();
    takeFrame(samples);

    const double w = width();
    const double h = height();
    const FrequencyAxis &layout = axis();
    const bool even = !layout.logarithmic();
    const double pitch = w / m_count;
    const double scale = h / m_fullScale;
    int barWidth = PaintMath::trunc(0.5 * pitch);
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
    double slot = pitch;
    for (quint32 i = 0; i < m_count; ++i) {
        if (!even) {
            x = layout.left(int(i));
            slot = layout.pitch(int(i));
            barWidth = PaintMath::trunc(0.5 * slot);
        }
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
                painter.drawLine(left, levelY[j], PaintMath::trunc(x + 0.5 * slot), levelY[j]);
            }
        }
        if (!matched) {
            use(kGrey);
            drawBar(bar);
        }
        x += pitch;
    }
    paintLitThresholds(painter, layout, h, scale);
    paintProposal(painter, layout, h, scale);
    paintHighlight(painter, layout, h, scale);
}
