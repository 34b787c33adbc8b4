#pragma once

#include <QString>
#include <QVector>

#include <functional>

// Where the spectrum's bins lie across a view of a given width. Linear: every bin takes
// the same pitch, and bin i starts at the running sum of i pitches (the very positions
// the bar graph has always used). Logarithmic: bin b >= 1 takes the stretch between the
// logarithms of its lower and upper frequency, and bin 0, which has no logarithm, takes
// the width of bin 1, so the axis runs from 0 to the width over log2(2 * count) equal
// octave-wide stretches.
class FrequencyAxis
{
public:
    FrequencyAxis() = default;
    FrequencyAxis(int count, double width, bool logarithmic);

    int count() const { return m_count; }
    double width() const { return m_width; }
    bool logarithmic() const { return m_log; }

    // Left edge of bin i's slot (i = count gives the right end of the axis).
    double left(int bin) const;
    // Width of bin i's slot; in the linear layout the one pitch every bin has.
    double pitch(int bin) const;
    // The bin whose slot holds x; positions left of the axis give 0, right of it count - 1.
    int binAt(double x) const;

private:
    int m_count = 0;
    double m_width = 0.0;
    bool m_log = false;
    double m_pitch = 0.0;
    QVector<double> m_left; // count + 1 edges
};

// One mark of the frequency ruler: the bin it stands on, its pixel column, and its label
// (empty for a minor tick).
struct RulerTick
{
    int bin = 0;
    int x = 0;
    QString label;

    bool operator==(const RulerTick &o) const { return bin == o.bin && x == o.x && label == o.label; }
};

namespace RulerTicks {

// Gap in pixels kept between two neighbouring labels.
inline constexpr int kLabelGap = 6;

// Label of a frequency in hertz as the ruler writes it: "500", "1k", "1.5k".
QString label(quint32 hertz);

// The ruler's ticks for an axis: labelled ticks at round frequencies that fall on whole
// bins on the linear axis (multiples of 125 Hz), at 20, 50, 100, 200, 500 Hz, 1, 2 and
// 5 kHz where they lie on the logarithmic one; as dense as their labels allow without
// overlapping, each label centred on its tick but kept inside the axis; and unlabelled
// minor ticks between when there is room. textWidth gives a label's width in pixels.
QVector<RulerTick> ticks(const FrequencyAxis &axis, const std::function<int(const QString &)> &textWidth);

// The rectangle's left edge of a label centred on x and held within 0..axisWidth.
int labelLeft(int x, int labelWidth, int axisWidth);

} // namespace RulerTicks
