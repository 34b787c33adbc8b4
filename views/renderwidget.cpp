#include "views/renderwidget.h"

RenderWidget::RenderWidget(QWidget *parent, const unsigned char *, int, int) : QWidget(parent) {}
