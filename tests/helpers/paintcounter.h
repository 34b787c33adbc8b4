#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace TestUi {

// Counts the paint events of the widgets it watches. Header-only: the benchmarks use it too.
class PaintCounter : public QObject
{
public:
    void watch(QWidget *w) { w->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace TestUi
