#include "cli/previewsvg.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace Cli {

namespace {

constexpr int kColumns = 1200;     // at most, one pixel each
constexpr int kLeft = 170;         // lane labels
constexpr int kRight = 20;
constexpr int kTop = 40;
constexpr int kLaneHeight = 56;
constexpr int kLaneGap = 8;
constexpr int kAxisHeight = 40;

// The stream colours of the window's spectrum view and patch table.
const char *const kStreamColours[StreamModel::kStreams] = {"#ff0000", "#ffaa00", "#aaff00", "#00ff00",
                                                           "#00ffaa", "#00aaff", "#0000ff", "#aa00ff"};

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

QString num(double v)
{
    return QString::number(v, 'f', 1);
}

// A tick step in seconds that gives about eight labels over the duration.
double tickStep(double seconds)
{
    static const double steps[] = {0.1, 0.2, 0.5, 1, 2, 5, 10, 15, 30, 60, 120, 300, 600, 900, 1800, 3600};
    for (double s : steps)
        if (seconds / s <= 10)
            return s;
    return 7200;
}

QString timeLabel(double seconds, double step)
{
    if (step < 1)
        return QString::number(seconds, 'f', 1) + QLatin1Char('s');
    return QString::number(qRound64(seconds)) + QLatin1Char('s');
}

} // namespace

PreviewTimeline::PreviewTimeline(qint64 expectedFrames, const CfgRecord &record, const QString &title)
    : m_record(record)
    , m_title(title)
{
    m_framesPerColumn = std::max<qint64>(1, (expectedFrames + kColumns - 1) / kColumns);
}

void PreviewTimeline::add(const Analysis::PreviewFrame &frame)
{
    const std::size_t column = std::size_t(m_frames / m_framesPerColumn);
    if (column >= m_columns.size()) {
        if (m_columns.size() >= std::size_t(2 * kColumns)) {
            // Far more frames than expected: fold every two columns into one.
            for (std::size_t i = 0; i < m_columns.size() / 2; ++i) {
                Column &to = m_columns[i];
                const Column &a = m_columns[2 * i];
                const Column &b = m_columns[2 * i + 1];
                for (int s = 0; s < StreamModel::kStreams; ++s) {
                    to.low[s] = std::min(a.low[s], b.low[s]);
                    to.high[s] = std::max(a.high[s], b.high[s]);
                    to.crossing[s] = a.crossing[s] || b.crossing[s];
                }
            }
            m_columns.resize(m_columns.size() / 2);
            m_framesPerColumn *= 2;
            add(frame);
            return;
        }
        Column c;
        for (int s = 0; s < StreamModel::kStreams; ++s) {
            c.low[s] = 255;
            c.high[s] = 0;
            c.crossing[s] = false;
        }
        m_columns.push_back(c);
    }
    Column &c = m_columns.back();
    for (int s = 0; s < StreamModel::kStreams; ++s) {
        const quint8 v = frame.streams.dmx[s];
        c.low[s] = std::min(c.low[s], v);
        c.high[s] = std::max(c.high[s], v);
        const bool above = frame.streams.above[s];
        if (above && !m_above[s]) {
            c.crossing[s] = true;
            ++m_crossings[s];
        }
        m_above[s] = above;
    }
    ++m_frames;
}

QByteArray PreviewTimeline::svg() const
{
    const int columns = std::max<int>(1, int(m_columns.size()));
    const double seconds = double(m_frames) / Analysis::kFramesPerSecond;
    const int width = kLeft + columns + kRight;
    const int lanesBottom = kTop + StreamModel::kStreams * (kLaneHeight + kLaneGap);
    const int height = lanesBottom + kAxisHeight;
    const double secondsPerPixel = double(m_framesPerColumn) / Analysis::kFramesPerSecond;

    QString s;
    s += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    s += QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\" "
                        "font-family=\"sans-serif\" font-size=\"12\">\n")
             .arg(width)
             .arg(height);
    s += QStringLiteral("<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n");
    s += QStringLiteral("<text x=\"10\" y=\"24\" font-size=\"15\">%1</text>\n").arg(escaped(m_title));

    for (int i = 0; i < StreamModel::kStreams; ++i) {
        const StreamRecord &r = m_record.streams[i];
        const int top = kTop + i * (kLaneHeight + kLaneGap);
        const int bottom = top + kLaneHeight;
        const QString colour = QLatin1String(kStreamColours[i]);
        s += QStringLiteral("<g class=\"stream\" id=\"stream%1\">\n").arg(i + 1);
        s += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"#f2f2f2\"/>\n")
                 .arg(kLeft).arg(top).arg(columns).arg(kLaneHeight);
        s += QStringLiteral("<rect x=\"10\" y=\"%1\" width=\"10\" height=\"10\" fill=\"%2\" stroke=\"#444\"/>\n")
                 .arg(top + 8).arg(colour);
        s += QStringLiteral("<text x=\"26\" y=\"%1\">Stream %2</text>\n").arg(top + 17).arg(i + 1);
        s += QStringLiteral("<text x=\"26\" y=\"%1\" font-size=\"10\" fill=\"#555\">%2-%3 Hz, threshold %4</text>\n")
                 .arg(top + 32)
                 .arg(CfgSet::binToHertz(r.f_left))
                 .arg(CfgSet::binToHertz(r.f_right))
                 .arg(quint16(r.thr));
        s += QStringLiteral("<text x=\"26\" y=\"%1\" font-size=\"10\" fill=\"#555\">%2 crossings</text>\n")
                 .arg(top + 46)
                 .arg(m_crossings[i]);
        // The level band: the highest level of each column over the lowest, filled.
        if (!m_columns.empty()) {
            QString path = QStringLiteral("M%1,%2").arg(kLeft).arg(bottom);
            const double scale = double(kLaneHeight - 2) / 255.0;
            for (std::size_t c = 0; c < m_columns.size(); ++c)
                path += QStringLiteral(" L%1,%2").arg(kLeft + int(c)).arg(num(bottom - m_columns[c].high[i] * scale));
            path += QStringLiteral(" L%1,%2").arg(kLeft + int(m_columns.size())).arg(num(bottom - m_columns.back().high[i] * scale));
            for (std::size_t c = m_columns.size(); c-- > 0;)
                path += QStringLiteral(" L%1,%2").arg(kLeft + int(c) + 1).arg(num(bottom - m_columns[c].low[i] * scale));
            path += QStringLiteral(" L%1,%2 Z").arg(kLeft).arg(bottom);
            s += QStringLiteral("<path class=\"level\" d=\"%1\" fill=\"%2\" fill-opacity=\"0.75\" stroke=\"%2\" "
                                "stroke-width=\"0.5\"/>\n")
                     .arg(path, colour);
            // Threshold crossings: a short dark tick over the lane.
            QString ticks;
            for (std::size_t c = 0; c < m_columns.size(); ++c)
                if (m_columns[c].crossing[i])
                    ticks += QStringLiteral("M%1.5,%2v7").arg(kLeft + int(c)).arg(top);
            if (!ticks.isEmpty())
                s += QStringLiteral("<path class=\"crossings\" d=\"%1\" stroke=\"#000\" stroke-width=\"1\"/>\n").arg(ticks);
        }
        s += QStringLiteral("</g>\n");
    }

    // Time axis.
    s += QStringLiteral("<g class=\"axis\">\n<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\" stroke=\"#000\"/>\n")
             .arg(kLeft)
             .arg(lanesBottom)
             .arg(kLeft + columns);
    const double step = tickStep(seconds);
    for (int n = 0; n * step <= seconds + 1e-9; ++n) {
        const double t = n * step;
        const double x = kLeft + t / secondsPerPixel;
        s += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%1\" y2=\"%3\" stroke=\"#000\"/>"
                            "<text x=\"%1\" y=\"%4\" text-anchor=\"middle\">%5</text>\n")
                 .arg(num(x))
                 .arg(lanesBottom)
                 .arg(lanesBottom + 5)
                 .arg(lanesBottom + 19)
                 .arg(timeLabel(t, step));
    }
    s += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"end\" fill=\"#555\">time in seconds</text>\n</g>\n")
             .arg(kLeft + columns)
             .arg(lanesBottom + 35);
    s += QStringLiteral("</svg>\n");
    return s.toUtf8();
}

} // namespace Cli
