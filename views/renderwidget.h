#pragma once

#include <QWidget>

// Spectrum view (minimal interface; the live views fill it in).
class RenderWidget : public QWidget
{
    Q_OBJECT
public:
    RenderWidget(QWidget *parent, const unsigned char *samples, int count, int fullScale);
};
