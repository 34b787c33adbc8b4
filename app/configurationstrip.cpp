#include "app/configurationstrip.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {
constexpr int kCells = 16;
constexpr int kNarrowestCell = 8;
// The mark's colour: amber, readable on light and dark backgrounds.
const QColor kMarkColour(224, 128, 0);
} // namespace

ConfigurationStrip::ConfigurationStrip(QWidget *parent)
    : QWidget(parent), m_marked(kCells, false)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

int ConfigurationStrip::count() const
{
    return int(m_marked.size());
}

void ConfigurationStrip::setState(int current, const QList<bool> &marked)
{
    if (current == m_current && marked == m_marked)
        return;
    m_current = current;
    m_marked = marked;
    update();
}

QSize ConfigurationStrip::sizeHint() const
{
    const int cell = fontMetrics().horizontalAdvance(QStringLiteral("16")) + 8;
    return {cell * kCells, fontMetrics().height() + 6};
}

QSize ConfigurationStrip::minimumSizeHint() const
{
    return {kNarrowestCell * kCells, fontMetrics().height() + 6};
}

QRectF ConfigurationStrip::cellRect(int n) const
{
    // As wide as the space allows, up to the size hint's cells; left-aligned.
    const qreal cell = qMin<qreal>(qreal(width()) / count(), qreal(sizeHint().width()) / kCells);
    return {n * cell, 0.0, cell, qreal(height())};
}

int ConfigurationStrip::cellAt(const QPoint &p) const
{
    for (int n = 0; n < count(); ++n)
        if (cellRect(n).contains(p))
            return n;
    return -1;
}

bool ConfigurationStrip::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int n = cellAt(help->pos());
        const QString tip = n >= 0 && m_tipOf ? m_tipOf(n) : QString();
        if (!tip.isEmpty())
            QToolTip::showText(help->globalPos(), tip, this, cellRect(n).toAlignedRect());
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void ConfigurationStrip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPalette &pal = palette();
    const bool numbersFit = cellRect(0).width() >= fontMetrics().horizontalAdvance(QStringLiteral("16")) + 4;
    for (int n = 0; n < count(); ++n) {
        const QRectF r = cellRect(n).adjusted(1, 1, -1, -1);
        if (n == m_current) {
            p.setPen(QPen(pal.color(QPalette::WindowText), 1.0));
            p.setBrush(pal.color(QPalette::Base));
            p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        }
        const bool marked = isMarked(n);
        if (numbersFit) {
            QFont f = font();
            f.setBold(marked);
            p.setFont(f);
            p.setPen(marked ? pal.color(QPalette::WindowText) : pal.color(QPalette::PlaceholderText));
            p.drawText(r.adjusted(0, 0, 0, -3), Qt::AlignCenter, QString::number(n + 1));
        }
        if (marked) {
            // A dot under the number (in the middle when there is no room for numbers).
            const qreal d = qMax<qreal>(3.0, r.width() / 5);
            const QPointF c = numbersFit ? QPointF(r.center().x(), r.bottom() - d / 2 - 0.5) : r.center();
            p.setPen(Qt::NoPen);
            p.setBrush(kMarkColour);
            p.drawEllipse(c, d / 2, d / 2);
        }
    }
}

void ConfigurationStrip::mousePressEvent(QMouseEvent *event)
{
    const int n = cellAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && n >= 0)
        emit chosen(n);
    else
        QWidget::mousePressEvent(event);
}
