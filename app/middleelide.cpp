/*
 * Draws a QLabel's text cut in the middle while text() keeps the whole string. apply installs an
 * event filter that repaints the label with the shortened text when it does not fit, and answers
 * tooltip events with the full text. shownText decides what is drawn: Qt's middle elision of the
 * whole text, or, after cutOnly, cutPart's elision of one substring. The paint and tooltip
 * handlers both call shownText, so they agree on whether the text is cut. The watcher is a child
 * of the label, and that is how the static shownText finds it.
 */
#include "app/middleelide.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace {

QRect textRect(const QLabel *label)
{
    const int m = label->margin();
    return label->contentsRect().adjusted(m, m, -m, -m);
}

} // namespace

MiddleElide::MiddleElide(QLabel *label) : QObject(label), m_label(label) {}

MiddleElide *MiddleElide::apply(QLabel *label, int minimumWidth)
{
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    // An explicit minimum overrides the text's width: the layout may give the label less
    // than its text needs, never more than the window has.
    label->setMinimumWidth(minimumWidth);
    QSizePolicy policy = label->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Preferred);
    label->setSizePolicy(policy);
    auto *elide = new MiddleElide(label);
    elide->m_minimumWidth = minimumWidth;
    label->installEventFilter(elide);
    label->update();
    return elide;
}

void MiddleElide::cutOnly(const QString &part)
{
    m_partOnly = true;
    m_part = part;
    // What may not be cut sets the label's minimum: the text without the part, and an
    // ellipsis in the part's place.
    const QString text = m_label->text();
    const int at = part.isEmpty() ? -1 : int(text.indexOf(part));
    const QString kept = at < 0 ? text : text.left(at) + QChar(0x2026) + text.mid(at + part.size());
    // frame is the label's width outside its text area. Example: a label 200 wide with a text area
    // of 190 gives a frame of 10, so the minimum becomes the kept text's advance plus 12, unless
    // apply's minimum is larger.
    const int frame = m_label->width() - textRect(m_label).width();
    const int needed = m_label->fontMetrics().horizontalAdvance(kept) + qMax(0, frame) + 2;
    m_label->setMinimumWidth(qMax(m_minimumWidth, needed));
    m_label->update();
}

QString MiddleElide::cutPart(const QFontMetrics &metrics, const QString &text, const QString &part, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const int at = part.isEmpty() ? -1 : int(text.indexOf(part));
    if (at < 0)
        return text;
    const QString before = text.left(at);
    const QString after = text.mid(at + part.size());
    // room is what is left for the part once the fixed text is placed. If elision leaves nothing,
    // a lone ellipsis still marks the cut, so the result may be wider than width.
    const int room = width - metrics.horizontalAdvance(before) - metrics.horizontalAdvance(after);
    QString cut = metrics.elidedText(part, Qt::ElideMiddle, qMax(0, room));
    if (cut.isEmpty())
        cut = QChar(0x2026);
    return before + cut + after;
}

QString MiddleElide::shownText(const QLabel *label)
{
    const int width = textRect(label).width();
    // A label without a direct-child watcher still gets plain middle elision here.
    const auto *self = label->findChild<MiddleElide *>(QString(), Qt::FindDirectChildrenOnly);
    if (self && self->m_partOnly)
        return cutPart(label->fontMetrics(), label->text(), self->m_part, width);
    return label->fontMetrics().elidedText(label->text(), Qt::ElideMiddle, width);
}

QString MiddleElide::toolTipText(const QLabel *label)
{
    const QString own = label->toolTip();
    if (shownText(label) == label->text())
        return own;
    if (own.isEmpty() || own == label->text())
        return label->text();
    return label->text() + QLatin1Char('\n') + own;
}

bool MiddleElide::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_label)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint: {
        const QString shown = shownText(m_label);
        if (shown == m_label->text())
            break; // it fits: the label draws itself
        QPainter painter(m_label);
        const Qt::Alignment align = QStyle::visualAlignment(m_label->layoutDirection(), m_label->alignment());
        m_label->style()->drawItemText(&painter, textRect(m_label), int(align), m_label->palette(),
                                       m_label->isEnabled(), shown, m_label->foregroundRole());
        // Returning true keeps QLabel's own paint, which would draw the whole text over this.
        return true;
    }
    case QEvent::ToolTip: {
        const QString tip = toolTipText(m_label);
        if (tip.isEmpty()) {
            QToolTip::hideText();
            // The event is consumed either way, so QLabel never shows its own tooltip next to this
            // one.
            event->ignore();
        } else {
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), tip, m_label);
        }
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
