/*
 * Turns a preview into a timeline picture. PreviewTimeline::add gathers frames in order into
 * columns, each holding every stream's lowest and highest DMX level and crossing count plus the
 * summed loudest bin of each spectrum row; svg then renders those columns as one SVG document. The
 * column width in frames is chosen from the expected frame count and doubled by folding when far
 * more frames arrive. svg draws a lane per stream with its level band and crossing ticks, a
 * spectrogram embedded as a PNG data URL, a time axis and a colour key, and spectrogramColour
 * gives the image and the key the same colour scale.
 */
#include "cli/previewsvg.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

#include "cli/pngimage.h"
#include "cli/transfers.h"

namespace Cli {

namespace {

// The initial frames per column gives at most this many columns for the expected length; the
// columns grow to twice this before fold halves them.
constexpr int kColumns = 1200;     // at least this many before two are folded into one
// A song with fewer columns is stretched, each column drawn plotWidth/columns pixels wide.
constexpr int kMinPlotWidth = 720; // a short song's columns are widened to this
constexpr int kLeft = 220;         // lane titles and scales
constexpr int kRight = 30;
constexpr int kTop = 92;           // under the title and the legend
constexpr int kLaneHeight = 64;
constexpr int kLaneGap = 10;
constexpr int kSpectrumGap = 16;
constexpr int kAxisHeight = 44;
constexpr int kKeyHeight = 46;
constexpr int kTickMax = 12;       // the tallest crossing tick, pixels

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
    // Picks the first step giving at most ten intervals: 185 s fails at 15 (12.3) and takes 30,
    // for ticks 0:00 to 3:00. Past ten hours the step is 7200.
    static const double steps[] = {0.1, 0.2, 0.5, 1, 2, 5, 10, 15, 30, 60, 120, 300, 600, 900, 1800, 3600};
    for (double s : steps)
        if (seconds / s <= 10)
            return s;
    return 7200;
}

// m:ss, or m:ss.s where the ticks are closer than a second; h:mm:ss from an hour on.
QString clockLabel(double seconds, double step)
{
    // Works in tenths so the label's fraction matches its rounding: 75.26 s with step 0.5 is 753
    // tenths, 1:15.3, and 3725 s is 1:02:05.
    const qint64 tenths = qRound64(seconds * 10);
    const qint64 whole = tenths / 10;
    QString text = whole >= 3600 ? QStringLiteral("%1:%2:%3")
                                       .arg(whole / 3600)
                                       .arg(whole / 60 % 60, 2, 10, QLatin1Char('0'))
                                       .arg(whole % 60, 2, 10, QLatin1Char('0'))
                                 : QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
    if (step < 1)
        text += QLatin1Char('.') + QString::number(tenths % 10);
    return text;
}

// A colour of the scale: dark violet through red and orange to pale yellow.
struct Anchor
{
    // at is the position on the 0-1 scale where this colour is exact.
    double at;
    int r, g, b;
};
// Six anchors make five segments of 0.2 each; the first colour is also the spectrogram's
// background fill.
const Anchor kScale[] = {{0.00, 0, 0, 4},     {0.20, 40, 11, 84},    {0.40, 101, 21, 110},
                         {0.60, 187, 55, 84}, {0.80, 249, 142, 9},   {1.00, 252, 255, 164}};

} // namespace

void spectrogramColour(double db, quint8 rgb[3])
{
    // Maps kFloorDb to 0 and 0 dBFS to 1, clamping anything outside; a non-finite level, such as
    // minus infinity, takes the darkest colour.
    const double x = std::isfinite(db) ? std::clamp((db - PreviewTimeline::kFloorDb) / -PreviewTimeline::kFloorDb, 0.0, 1.0) : 0.0;
    int i = 0;
    // Stops at the segment holding x and never passes the last pair, so b is always in the table:
    // x of 0.5 lands in 0.4-0.6 with t of 0.5, giving 144, 38, 97.
    while (i + 2 < int(std::size(kScale)) && x > kScale[i + 1].at)
        ++i;
    const Anchor &a = kScale[i];
    const Anchor &b = kScale[i + 1];
    const double t = (x - a.at) / (b.at - a.at);
    rgb[0] = quint8(std::lround(a.r + (b.r - a.r) * t));
    rgb[1] = quint8(std::lround(a.g + (b.g - a.g) * t));
    rgb[2] = quint8(std::lround(a.b + (b.b - a.b) * t));
}

PreviewTimeline::PreviewTimeline(qint64 expectedFrames, const CfgRecord &record, const QString &title)
    : m_record(record)
    , m_title(title)
{
    // Rounds up: 18000 expected frames give 15 per column and 1200 columns, and 0 expected frames
    // still gives 1.
    m_framesPerColumn = std::max<qint64>(1, (expectedFrames + kColumns - 1) / kColumns);
}

// Far more frames than expected: every two columns become one.
void PreviewTimeline::fold()
{
    // Works in place from the front: pair i is written to slot i, which is never later than the
    // pair's own slots, so no unread column is overwritten. a is copied because at i 0 it is the
    // same column as to.
    for (std::size_t i = 0; i < m_columns.size() / 2; ++i) {
        Column &to = m_columns[i];
        const Column a = m_columns[2 * i];
        const Column &b = m_columns[2 * i + 1];
        for (int s = 0; s < StreamModel::kStreams; ++s) {
            to.low[s] = std::min(a.low[s], b.low[s]);
            to.high[s] = std::max(a.high[s], b.high[s]);
            // Column counts saturate at 0xFFFF; the run's totals are kept separately in
            // m_crossings.
            to.crossings[s] = quint16(std::min(0xFFFF, a.crossings[s] + b.crossings[s]));
        }
        for (int r = 0; r < kSpectrumRows; ++r)
            to.spectrum[r] = a.spectrum[r] + b.spectrum[r];
        to.frames = a.frames + b.frames;
    }
    // fold runs only when add needs a new column with 2 * kColumns already present, an even count,
    // since add appends one column at a time; so no column is left out.
    m_columns.resize(m_columns.size() / 2);
    // Every old column held a full m_framesPerColumn frames, so doubling keeps m_frames /
    // m_framesPerColumn pointing just past the merged columns: 36000 frames at 15 a column is
    // column 2400 before and 1200 after.
    m_framesPerColumn *= 2;
}

void PreviewTimeline::add(const Analysis::PreviewFrame &frame)
{
    // Frames come in order, so this index is either the last column or one past it.
    std::size_t column = std::size_t(m_frames / m_framesPerColumn);
    if (column >= m_columns.size()) {
        if (m_columns.size() >= std::size_t(2 * kColumns)) {
            fold();
            column = std::size_t(m_frames / m_framesPerColumn);
        }
    }
    // A new column starts with low 255 and high 0, so the first frame sets both.
    if (column >= m_columns.size()) {
        Column c;
        for (int s = 0; s < StreamModel::kStreams; ++s) {
            c.low[s] = 255;
            c.high[s] = 0;
            c.crossings[s] = 0;
        }
        std::fill(std::begin(c.spectrum), std::end(c.spectrum), 0.0f);
        c.frames = 0;
        m_columns.push_back(c);
    }
    Column &c = m_columns.back();
    for (int s = 0; s < StreamModel::kStreams; ++s) {
        const quint8 v = frame.streams.dmx[s];
        c.low[s] = std::min(c.low[s], v);
        c.high[s] = std::max(c.high[s], v);
        const bool above = frame.streams.above[s];
        // Only a rise counts, judged against the state m_above kept from the previous frame.
        if (above && !m_above[s]) {
            c.crossings[s] = quint16(std::min(0xFFFF, c.crossings[s] + 1));
            ++m_crossings[s];
        }
        m_above[s] = above;
    }
    // Each row takes the loudest of binsPerRow consecutive bins, with row 0 holding the lowest
    // frequencies; the value is summed into the column for a later mean.
    constexpr int binsPerRow = Analysis::kBins / kSpectrumRows;
    for (int r = 0; r < kSpectrumRows; ++r) {
        const quint16 *bins = frame.spectrum + r * binsPerRow;
        c.spectrum[r] += float(*std::max_element(bins, bins + binsPerRow));
    }
    ++c.frames;
    ++m_frames;
}

// The spectrogram as a PNG data URL: a pixel per column and row, 8 kHz at the top. Each
// pixel is the mean over its column's frames of the row's loudest bin, in dBFS.
QString PreviewTimeline::spectrogramImage() const
{
    const int width = int(m_columns.size());
    QByteArray rgb(qsizetype(width) * kSpectrumRows * 3, '\0');
    for (int c = 0; c < width; ++c) {
        const Column &column = m_columns[std::size_t(c)];
        for (int r = 0; r < kSpectrumRows; ++r) {
            // A column with no frames is given level 0.
            const double mean = column.frames ? double(column.spectrum[r]) / column.frames : 0.0;
            quint8 colour[3];
            spectrogramColour(Analysis::levelToDbfs(mean), colour);
            // Rows are flipped so row 0, the lowest frequencies, becomes the bottom pixel row;
            // pixels are three bytes each, row after row.
            const qsizetype at = (qsizetype(kSpectrumRows - 1 - r) * width + c) * 3;
            rgb[at] = char(colour[0]);
            rgb[at + 1] = char(colour[1]);
            rgb[at + 2] = char(colour[2]);
        }
    }
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(encodePng(width, kSpectrumRows, rgb).toBase64());
}

QByteArray PreviewTimeline::svg() const
{
    // At least one column, so an empty timeline still divides by a nonzero count.
    const int columns = std::max<int>(1, int(m_columns.size()));
    const int plotWidth = std::max(columns, kMinPlotWidth);
    // 300 columns widen to 720 pixels, 2.4 each; 2000 columns keep one pixel each.
    const double xScale = double(plotWidth) / columns;
    const double seconds = double(m_frames) / Analysis::kFramesPerSecond;
    const double secondsPerColumn = double(m_framesPerColumn) / Analysis::kFramesPerSecond;
    const int width = kLeft + plotWidth + kRight;
    // With eight streams, lanes of 64 with 10 between: 92 + 8 * 74 - 10 gives 674.
    const int lanesBottom = kTop + StreamModel::kStreams * (kLaneHeight + kLaneGap) - kLaneGap;
    const int spectrumTop = lanesBottom + kSpectrumGap;
    const int spectrumBottom = spectrumTop + kSpectrumRows;
    const int keyTop = spectrumBottom + kAxisHeight;
    const int height = keyTop + kKeyHeight;
    // Maps a column position, fractional ones included, to its pixel x.
    const auto x = [&](double column) { return kLeft + column * xScale; };

    // The busiest column for any stream sets the reference for every tick's height and is named in
    // the legend.
    int mostCrossings = 0;
    for (const Column &c : m_columns)
        for (int s = 0; s < StreamModel::kStreams; ++s)
            mostCrossings = std::max<int>(mostCrossings, c.crossings[s]);

    QString s;
    s += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    s += QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\" "
                        "font-family=\"sans-serif\" font-size=\"12\">\n")
             .arg(width)
             .arg(height);
    s += QStringLiteral("<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n");
    s += QStringLiteral("<text x=\"10\" y=\"24\" font-size=\"15\">%1</text>\n").arg(escaped(m_title));

    // The legend: every mark the lanes use.
    s += QStringLiteral("<g class=\"legend\" font-size=\"11\" fill=\"#333\">\n");
    // The legend names the unit a column covers: one frame, or for example 0.15 s at 15 frames a
    // column.
    s += QStringLiteral("<rect x=\"10\" y=\"40\" width=\"18\" height=\"10\" fill=\"#888\" fill-opacity=\"0.3\"/>"
                        "<rect x=\"10\" y=\"43\" width=\"18\" height=\"4\" fill=\"#888\"/>"
                        "<text x=\"34\" y=\"49\">DMX level (0-255, scale at each lane's left): the strong band from the lowest "
                        "to the highest level in each %1, the light fill up to the highest</text>\n")
             .arg(m_framesPerColumn == 1 ? QStringLiteral("frame (10 ms)")
                                         : QStringLiteral("column (%1 s)").arg(secondsPerColumn, 0, 'g', 3));
    s += QStringLiteral("<path d=\"M12.5,58v10M17.5,58v5M22.5,58v3\" stroke=\"#000\"/>"
                        "<text x=\"34\" y=\"67\">Threshold crossings (the band rising over the threshold): a tick's height is "
                        "the number in its column, the tallest %1</text>\n")
             .arg(mostCrossings);
    s += QStringLiteral("<rect x=\"10\" y=\"74\" width=\"18\" height=\"10\" fill=\"#bb3754\"/>"
                        "<text x=\"34\" y=\"83\">Spectrum under the lanes: frequency up, time across, colour the level "
                        "(key at the bottom)</text>\n</g>\n");

    for (int i = 0; i < StreamModel::kStreams; ++i) {
        const StreamRecord &r = m_record.streams[i];
        const int top = kTop + i * (kLaneHeight + kLaneGap);
        const int bottom = top + kLaneHeight;
        const QString colour = QLatin1String(kStreamColours[i]);
        QList<int> channels;
        // A channel belongs to stream i when its patch entry equals i.
        for (int k = 0; k < CfgRecord::kPatchEntries; ++k)
            if (m_record.patch[k] == quint16(i))
                channels << k + 1;
        QString patched = channels.isEmpty() ? QStringLiteral("not patched") : QStringLiteral("DMX ") + rangesText(channels);
        const QString fullPatch = patched;
        // Cut to 21 characters plus an ellipsis for the lane's title line; the full list stays in
        // the group's title tooltip.
        if (patched.size() > 22)
            patched = patched.left(21) + QChar(0x2026);
        // A threshold with no finite dBFS level is shown as any sound in the lane's text.
        const double thresholdDb = Analysis::levelToDbfs(quint16(r.thr));
        s += QStringLiteral("<g class=\"stream\" id=\"stream%1\">\n").arg(i + 1);
        s += QStringLiteral("<title>Stream %1: %2</title>\n").arg(i + 1).arg(escaped(fullPatch));
        s += QStringLiteral("<rect class=\"lane\" x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"#f2f2f2\"/>\n")
                 .arg(kLeft).arg(top).arg(plotWidth).arg(kLaneHeight);
        s += QStringLiteral("<rect x=\"10\" y=\"%1\" width=\"10\" height=\"10\" fill=\"%2\" stroke=\"#444\"/>\n")
                 .arg(top + 4).arg(colour);
        s += QStringLiteral("<text x=\"26\" y=\"%1\" font-weight=\"bold\">Stream %2 \u2192 %3</text>\n")
                 .arg(top + 13).arg(i + 1).arg(escaped(patched));
        s += QStringLiteral("<text x=\"26\" y=\"%1\" font-size=\"10\" fill=\"#555\">%2-%3 Hz</text>\n")
                 .arg(top + 28)
                 .arg(CfgSet::binToHertz(r.f_left))
                 .arg(CfgSet::binToHertz(r.f_right));
        s += QStringLiteral("<text x=\"26\" y=\"%1\" font-size=\"10\" fill=\"#555\">threshold %2 (%3)</text>\n")
                 .arg(top + 41)
                 .arg(quint16(r.thr))
                 .arg(std::isfinite(thresholdDb) ? QStringLiteral("%1 dBFS").arg(thresholdDb, 0, 'f', 1)
                                                 : QStringLiteral("any sound"));
        s += QStringLiteral("<text x=\"26\" y=\"%1\" font-size=\"10\" fill=\"#555\">%2 crossings</text>\n")
                 .arg(top + 54)
                 .arg(m_crossings[i]);
        // The DMX scale: 0, 128 and 255, with a faint line at the middle.
        const double scale = double(kLaneHeight - 2) / 255.0;
        s += QStringLiteral("<g class=\"dmxscale\" font-size=\"9\" fill=\"#555\" text-anchor=\"end\">");
        for (int level : {0, 128, 255}) {
            // Level 255 sits 62 px above the lane bottom, inside its 64 px, and 128 sits at about
            // 31.
            const double y = bottom - level * scale;
            s += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\" stroke=\"#777\"/>"
                                "<text x=\"%4\" y=\"%5\">%6</text>")
                     .arg(kLeft - 4).arg(num(y)).arg(kLeft).arg(kLeft - 6).arg(num(y + 3)).arg(level);
        }
        s += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\" stroke=\"#ddd\"/></g>\n")
                 .arg(kLeft).arg(num(bottom - 128 * scale)).arg(kLeft + plotWidth);
        if (!m_columns.empty()) {
            // Under the highest level of each column, a light fill: what the stream reached.
            QString reach = QStringLiteral("M%1,%2").arg(kLeft).arg(bottom);
            // Each column adds a flat step at its high from its left to its right edge, so the
            // fill follows the column maxima as a staircase.
            for (std::size_t c = 0; c < m_columns.size(); ++c)
                reach += QStringLiteral(" L%1,%2 L%3,%2").arg(num(x(double(c)))).arg(num(bottom - m_columns[c].high[i] * scale))
                             .arg(num(x(double(c) + 1)));
            reach += QStringLiteral(" L%1,%2 Z").arg(num(x(double(m_columns.size())))).arg(bottom);
            s += QStringLiteral("<path class=\"reach\" d=\"%1\" fill=\"%2\" fill-opacity=\"0.3\"/>\n").arg(reach, colour);
            // The level band: the highest level of each column over the lowest, filled.
            QString path = QStringLiteral("M%1,%2").arg(kLeft).arg(bottom);
            // The polygon's upper edge runs through each column's high at its left edge and the
            // last high at the right end. The lower edge returns through each column's low at its
            // right edge.
            for (std::size_t c = 0; c < m_columns.size(); ++c)
                path += QStringLiteral(" L%1,%2").arg(num(x(double(c)))).arg(num(bottom - m_columns[c].high[i] * scale));
            path += QStringLiteral(" L%1,%2").arg(num(x(double(m_columns.size())))).arg(num(bottom - m_columns.back().high[i] * scale));
            for (std::size_t c = m_columns.size(); c-- > 0;)
                path += QStringLiteral(" L%1,%2").arg(num(x(double(c) + 1))).arg(num(bottom - m_columns[c].low[i] * scale));
            path += QStringLiteral(" L%1,%2 Z").arg(kLeft).arg(bottom);
            s += QStringLiteral("<path class=\"level\" d=\"%1\" fill=\"%2\" fill-opacity=\"0.85\" stroke=\"%2\" "
                                "stroke-width=\"0.5\"/>\n")
                     .arg(path, colour);
            // Threshold crossings: a dark tick over the lane, as tall as the column's count
            // is against the busiest column's, so an hour's ticks still tell apart.
            QString ticks;
            // A tick rises from the lane top at the column's middle, 2 to kTickMax pixels long:
            // with the busiest column at 10, one crossing is 3 px and ten are 12.
            for (std::size_t c = 0; c < m_columns.size(); ++c)
                if (const int n = m_columns[c].crossings[i])
                    ticks += QStringLiteral("M%1,%2v%3").arg(num(x(double(c) + 0.5))).arg(top)
                                 .arg(num(2.0 + double(kTickMax - 2) * n / std::max(1, mostCrossings)));
            if (!ticks.isEmpty())
                s += QStringLiteral("<path class=\"crossings\" d=\"%1\" stroke=\"#000\" stroke-width=\"1\"/>\n").arg(ticks);
        }
        s += QStringLiteral("</g>\n");
    }

    // The spectrogram with its frequency scale.
    s += QStringLiteral("<g class=\"spectrum\">\n<text x=\"10\" y=\"%1\" font-weight=\"bold\">Spectrum</text>\n"
                        "<text x=\"10\" y=\"%2\" font-size=\"10\" fill=\"#555\">0-8 kHz, the mean level in</text>\n"
                        "<text x=\"10\" y=\"%3\" font-size=\"10\" fill=\"#555\">each column of 62.5 Hz rows</text>\n")
             .arg(spectrumTop + 13).arg(spectrumTop + 28).arg(spectrumTop + 41);
    s += QStringLiteral("<rect class=\"spectrogram\" x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"#000004\"/>\n")
             .arg(kLeft).arg(spectrumTop).arg(plotWidth).arg(kSpectrumRows);
    // Drawn only when there are columns. Its width x(size) - kLeft equals plotWidth, and the
    // stretch and pixelated rendering keep each column a sharp block.
    if (!m_columns.empty())
        s += QStringLiteral("<image x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" preserveAspectRatio=\"none\" "
                            "image-rendering=\"pixelated\" style=\"image-rendering:pixelated\" href=\"%5\"/>\n")
                 .arg(kLeft).arg(spectrumTop).arg(num(x(double(m_columns.size())) - kLeft)).arg(kSpectrumRows)
                 .arg(spectrogramImage());
    s += QStringLiteral("<g font-size=\"9\" fill=\"#555\" text-anchor=\"end\">");
    for (int kHz = 0; kHz <= 8; kHz += 2) {
        // 0 kHz sits at the bottom and 8 kHz at the top of the rows, with a label every 2 kHz.
        const double y = spectrumBottom - kHz * 1000.0 / 8000.0 * kSpectrumRows;
        s += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\" stroke=\"#777\"/><text x=\"%4\" y=\"%5\">%6 kHz</text>")
                 .arg(kLeft - 4).arg(num(y)).arg(kLeft).arg(kLeft - 6).arg(num(y + 3)).arg(kHz);
    }
    s += QStringLiteral("</g>\n</g>\n");

    // Time axis, in minutes and seconds.
    s += QStringLiteral("<g class=\"axis\">\n<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\" stroke=\"#000\"/>\n")
             .arg(kLeft)
             .arg(spectrumBottom)
             .arg(kLeft + plotWidth);
    const double step = tickStep(seconds);
    // The small tolerance keeps a tick that lands exactly on the end despite rounding, for example
    // 3.0 s at step 0.1.
    for (int n = 0; n * step <= seconds + 1e-9; ++n) {
        const double t = n * step;
        // Seconds become a column position through secondsPerColumn, which follows folding: at 15
        // frames a column, 30 s is column 200.
        const double tx = x(t / secondsPerColumn);
        s += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%1\" y2=\"%3\" stroke=\"#000\"/>"
                            "<text x=\"%1\" y=\"%4\" text-anchor=\"middle\">%5</text>\n")
                 .arg(num(tx))
                 .arg(spectrumBottom)
                 .arg(spectrumBottom + 5)
                 .arg(spectrumBottom + 19)
                 .arg(clockLabel(t, step));
    }
    s += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"end\" fill=\"#555\">time (m:ss)</text>\n</g>\n")
             .arg(kLeft + plotWidth)
             .arg(spectrumBottom + 35);

    // The spectrogram's key: its colours against dBFS (of a sine on a bin).
    constexpr int keySteps = 40;
    constexpr int keyStepWidth = 6;
    const int keyLeft = kLeft + 340;
    s += QStringLiteral("<g class=\"key\">\n<text x=\"%1\" y=\"%2\" font-size=\"11\">Spectrum level, dBFS of a sine "
                        "(full scale reads 0):</text>\n")
             .arg(kLeft).arg(keyTop + 10);
    for (int k = 0; k < keySteps; ++k) {
        quint8 colour[3];
        // Each swatch samples the middle of its slice, from just above kFloorDb at the left to
        // just below 0 dBFS at the right.
        spectrogramColour(kFloorDb * (1.0 - (k + 0.5) / keySteps), colour);
        s += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"12\" fill=\"#%4%5%6\"/>")
                 .arg(keyLeft + k * keyStepWidth).arg(keyTop)
                 .arg(keyStepWidth)
                 .arg(int(colour[0]), 2, 16, QLatin1Char('0')).arg(int(colour[1]), 2, 16, QLatin1Char('0')).arg(int(colour[2]), 2, 16, QLatin1Char('0'));
    }
    s += QLatin1Char('\n');
    for (int db = int(kFloorDb); db <= 0; db += 20) {
        // Labels go every 20 dB from kFloorDb, placed on the same 240-pixel span that the 40
        // swatches of 6 pixels fill.
        const double kx = keyLeft + (db - kFloorDb) / -kFloorDb * keySteps * keyStepWidth;
        s += QStringLiteral("<text x=\"%1\" y=\"%2\" font-size=\"10\" text-anchor=\"middle\">%3</text>")
                 .arg(num(kx)).arg(keyTop + 26).arg(db);
    }
    s += QStringLiteral("\n</g>\n</svg>\n");
    return s.toUtf8();
}

} // namespace Cli
