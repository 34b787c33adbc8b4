#pragma once

#include <QSize>
#include <QWidget>

#include "views/frequencyaxis.h"

// A thin scale under the spectrum view: ticks at round frequencies standing on the bars
// of the same bins (the view and the ruler share their width and their bin layout), with
// labels that never overlap.
class FrequencyRuler : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMajorTick = 5;
    static constexpr int kMinorTick = 3;

    // count: bins of the spectrum the ruler stands under.
    FrequencyRuler(QWidget *parent, int count);

    void setLogarithmic(bool on);
    bool logarithmic() const { return m_log; }
    // The ticks at the ruler's current width and font.
    QVector<RulerTick> ticks() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_count;
    bool m_log = false;
};
