/*
 * Wraps the platform's Windows style and gives windows a fixed light grey background, both in the
 * palette the style hands out and on each top-level widget it polishes.
 */
#include "app/arthurstyle.h"

#include <QPalette>
#include <QStyleFactory>
#include <QWidget>

namespace {
const QColor kWindowGrey(241, 241, 241);
}

ArthurStyle::ArthurStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

void ArthurStyle::polish(QPalette &palette)
{
    QProxyStyle::polish(palette);
    palette.setColor(QPalette::Window, kWindowGrey);
}

void ArthurStyle::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    if (widget->isWindow()) {
        QPalette pal = widget->palette();
        pal.setColor(QPalette::Window, kWindowGrey);
        widget->setPalette(pal);
    }
}
