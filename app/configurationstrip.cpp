/*
 * Draws the configuration cells and turns hovers and clicks into tooltips and choices. setState
 * stores the current index and the marks and repaints only when either differs. Every layout
 * question (rows, cellRect, numbersFit, cellAt) is worked out afresh from the present size and
 * font, so nothing goes stale on a resize. Painting, tooltips and hit testing all go through
 * cellRect, so they agree on where each cell lies. The cell count is the length of the marks list,
 * which starts as sixteen None marks.
 */
#include "app/configurationstrip.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {
// kCells sizes the first marks list and the size hints; count() follows whatever list setState was
// last given.
constexpr int kCells = 16;
// The mark's colour: amber, readable on light and dark backgrounds.
const QColor kMarkColour(224, 128, 0);
} // namespace

ConfigurationStrip::ConfigurationStrip(QWidget *parent)
    : QWidget(parent), m_marks(kCells, Mark::None)
{
    // Fixed vertically: the height wanted is always the two rows of the size hints.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

int ConfigurationStrip::count() const
{
    return int(m_marks.size());
}

void ConfigurationStrip::setState(int current, const QList<Mark> &marks)
{
    // An unchanged state costs no repaint, however often the window refreshes.
    if (current == m_current && marks == m_marks)
        return;
    m_current = current;
    m_marks = marks;
    update();
}

int ConfigurationStrip::narrowestCell() const
{
    // Room for the widest number, bold as a marked one is drawn.
    QFont bold = font();
    bold.setBold(true);
    // Two digits of the bold font plus 4 px of padding.
    return QFontMetrics(bold).horizontalAdvance(QStringLiteral("16")) + 4;
}

int ConfigurationStrip::widestCell() const
{
    return narrowestCell() + 6;
}

int ConfigurationStrip::rowHeight() const
{
    return fontMetrics().height() + 6;
}

QSize ConfigurationStrip::sizeHint() const
{
    return {widestCell() * kCells, 2 * rowHeight()};
}

QSize ConfigurationStrip::minimumSizeHint() const
{
    // The narrowest cells in two rows of eight.
    return {narrowestCell() * kCells / 2, 2 * rowHeight()};
}

int ConfigurationStrip::rows() const
{
    // One row only when every cell fits across at its narrowest width; with a narrowest cell of 20
    // px, 320 px or more gives one row, 319 px gives two.
    return width() >= narrowestCell() * count() ? 1 : 2;
}

bool ConfigurationStrip::numbersFit() const
{
    const QRectF r = cellRect(0);
    // The half-pixel allowance lets a cell that the division left just short of the narrowest
    // width still show its number; the height check covers a strip squeezed below its row height.
    return r.width() >= narrowestCell() - 0.5 && r.height() >= fontMetrics().height();
}

QRectF ConfigurationStrip::cellRect(int n) const
{
    // As wide as the space allows, up to the widest cell; left-aligned, the rows in the
    // middle of the height.
    const int perRow = rows() == 1 ? count() : (count() + 1) / 2;
    // At 400 px in one row the cells take 400 / 16 = 25 px; when the widest cell is 26 px and the
    // strip is 600 px, they stop at 26 and the rest of the row stays empty.
    const qreal cell = qMin<qreal>(qreal(width()) / perRow, widestCell());
    const qreal h = qMin<qreal>(rowHeight(), qreal(height()) / rows());
    const qreal top = (height() - h * rows()) / 2;
    // In two rows perRow is (16 + 1) / 2 = 8, so cell 9 lies in column 1 of row 1.
    return {(n % perRow) * cell, top + (n / perRow) * h, cell, h};
}

int ConfigurationStrip::cellAt(const QPoint &p) const
{
    // -1 for a point outside every cell, such as the space right of the last one.
    for (int n = 0; n < count(); ++n)
        if (cellRect(n).contains(p))
            return n;
    return -1;
}

bool ConfigurationStrip::event(QEvent *event)
{
    // Both branches return true, so QWidget never shows a tooltip of its own; the cell's rectangle
    // hides the tip once the pointer leaves that cell.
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
    const bool withNumbers = numbersFit();
    for (int n = 0; n < count(); ++n) {
        // The one-pixel inset leaves a gap between neighbours; the frame's extra half pixel keeps
        // its 1 px pen inside the cell.
        const QRectF r = cellRect(n).adjusted(1, 1, -1, -1);
        if (n == m_current) {
            p.setPen(QPen(pal.color(QPalette::WindowText), 1.0));
            p.setBrush(pal.color(QPalette::Base));
            p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        }
        const bool marked = isMarked(n);
        if (withNumbers) {
            QFont f = font();
            f.setBold(marked);
            p.setFont(f);
            p.setPen(marked ? pal.color(QPalette::WindowText) : pal.color(QPalette::PlaceholderText));
            // The text's box is 3 px shorter at the bottom, leaving room for the mark.
            p.drawText(r.adjusted(0, 0, 0, -3), Qt::AlignCenter, QString::number(n + 1));
        }
        if (marked) {
            // The mark under the number (in the middle when there is no room for numbers).
            const qreal d = qMax<qreal>(4.0, r.width() / 5);
            const QPointF c = withNumbers ? QPointF(r.center().x(), r.bottom() - d / 2 - 0.5) : r.center();
            switch (mark(n)) {
            case Mark::Differs:
                p.setPen(Qt::NoPen);
                p.setBrush(kMarkColour);
                p.drawEllipse(c, d / 2, d / 2);
                break;
            case Mark::NotKnown:
                p.setPen(QPen(pal.color(QPalette::PlaceholderText), 1.2));
                p.setBrush(Qt::NoBrush);
                // The ring's radius is cut by half its pen width, so its outer edge matches the
                // filled dot.
                p.drawEllipse(c, d / 2 - 0.6, d / 2 - 0.6);
                break;
            case Mark::NotTakenUp: {
                // The triangle's apex is h above the centre and its base 0.8 h below it.
                const qreal h = d * 0.6;
                const QPointF points[] = {{c.x(), c.y() - h}, {c.x() + h, c.y() + h * 0.8}, {c.x() - h, c.y() + h * 0.8}};
                p.setPen(Qt::NoPen);
                p.setBrush(kMarkColour.darker(130));
                p.drawPolygon(points, 3);
                break;
            }
            case Mark::None:
                break;
            }
        }
    }
}

void ConfigurationStrip::mousePressEvent(QMouseEvent *event)
{
    const int n = cellAt(event->position().toPoint());
    // Other buttons, and clicks between or outside the cells, go on to QWidget.
    if (event->button() == Qt::LeftButton && n >= 0)
        emit chosen(n);
    else
        QWidget::mousePressEvent(event);
}
