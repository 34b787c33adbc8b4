#include "views/renderdmxwidget.h"

RenderDMXWidget::RenderDMXWidget(QWidget *parent, const unsigned char *, int, int) : QWidget(parent) {}
