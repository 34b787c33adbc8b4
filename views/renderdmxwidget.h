#pragma once

#include <QWidget>

// DMX level view (minimal interface; the live views fill it in).
class RenderDMXWidget : public QWidget
{
    Q_OBJECT
public:
    RenderDMXWidget(QWidget *parent, const unsigned char *levels, int count, int fullScale);
};
